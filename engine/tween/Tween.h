// Tweens: a property of an object moved from its value at the start to a target over some seconds.
// Every tween lives in one list advanced in creation order during the Animate phase, so where two
// tweens drive the same property the newest one wins each frame. A tween whose object is destroyed
// dies with it (its completion does not run).
//
//   eng::tw::moveLocal(t, {0, 0, 0}, 0.25f).onComplete([this] { arrive(); });
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace eng {
class GameObject;
class Transform;
}

namespace eng::tw {

enum class PathType { Linear, CatmullRom };
enum class LoopType { Restart, Yoyo };

namespace detail {

// What the list advances. Times are in seconds; loops of -1 repeat for ever.
class TweenCore {
public:
  virtual ~TweenCore() = default;
  virtual void capture() {}               // reads the start values, when the tween first advances
  virtual void seek(float localTime) = 0; // applies the value at localTime in [0, duration]
  virtual bool alive() const { return true; }
  virtual bool playsBackwards() const { return true; }  // can loop back and forth

  float duration = 0.0f;
  float delay = 0.0f;
  float elapsed = 0.0f;  // seconds advanced, delay included
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int loops = 1;
  int loop = 0;  // the loop being played
  bool unscaled = false;
  bool paused = false;
  bool started = false;
  bool finished = false;
  bool inSequence = false;  // advanced by its sequence, not by the list
  const GameObject* target = nullptr;
  std::function<void()> onComplete;
};

} // namespace detail

// A handle on a tween. An empty handle is valid and does nothing; handles stay safe after the tween ends.
class Tween {
public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  Tween& ease(Ease ease);
  Tween& unscaled(bool unscaled = true);
  Tween& delay(float seconds);
  // -1: for ever. A sequence always loops by starting over; each loop restarts its steps from where
  // their objects are then.
  Tween& loops(int count, LoopType type = LoopType::Restart);
  Tween& onComplete(std::function<void()> callback);

  // Stops the tween. With complete, the end value is applied and the completion runs now.
  void kill(bool complete = false);
  void pause();
  void play();

  bool active() const;   // not yet finished or killed
  bool playing() const;  // active and not paused
  explicit operator bool() const { return core_ != nullptr; }
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

private:
  std::shared_ptr<detail::TweenCore> core_;
};

// ---- Tweens of scene objects ------------------------------------------------------------------------
Tween moveWorld(Transform& t, Vec3 to, float duration);
Tween moveLocal(Transform& t, Vec3 to, float duration);
Tween moveLocalX(Transform& t, float to, float duration);
Tween scale(Transform& t, Vec3 to, float duration);
Tween scale(Transform& t, float uniform, float duration);
Tween rotateLocalTo(Transform& t, Vec3 eulerDegrees, float duration);  // the shortest way round
Tween rotateLocalBy(Transform& t, Vec3 deltaDegrees, float duration);  // adds to the angles, beyond 360°
// Through the waypoints from where the object is when the tween starts, at even speed along the path
// (lengths measured with samplesPerSegment samples per segment). The object's orientation is kept.
Tween pathWorld(Transform& t, std::span<const Vec3> waypoints, float duration, PathType type,
                int samplesPerSegment = 10);
// A number from one value to another, handed to set every frame. owner, when given, ends it with itself.
Tween value(float from, float to, float duration, std::function<void(float)> set, const GameObject* owner = nullptr);

// A tween of anything: capture reads the start, set applies eased progress in [0, 1], alive tells whether
// the target is still there. The UI's tweens are made with it.
Tween custom(const GameObject* target, float duration, std::function<void()> capture,
             std::function<void(float)> set, std::function<bool()> alive);

// Steps played one after the other as one entry in the list.
class Sequence {
public:
  Sequence& append(Tween tween);
  Sequence& appendCallback(std::function<void()> callback);
  Sequence& appendInterval(float seconds);
  Tween handle() const { return handle_; }  // kill, pause, loops, onComplete as for a tween

private:
  friend Sequence sequence(const GameObject* owner);
  Tween handle_;
};
Sequence sequence(const GameObject* owner = nullptr);

// ---- The list -----------------------------------------------------------------------------------------
// Advances every tween by the frame's scaled or unscaled time. Tweens started during the step first
// advance on the next step.
void step(float scaledDelta, float unscaledDelta);
void stepFrame();  // with this frame's times from eng::Time
void killTweensOf(const GameObject& target, bool complete = false);
void killAll();  // tests and scene changes; no completions run
std::size_t activeCount();

} // namespace eng::tw
