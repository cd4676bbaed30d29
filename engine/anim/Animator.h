// Animation state machines: states that play keyframed clips (local position, rotation, scale, active
// flags, interface colour, alpha and anchored position of the object or its descendants), transitions on
// triggers, bools or the end of a clip, a speed factor, and named events at clip times handed to the
// object's AnimationEventReceiver components. Controllers are JSON (see assets/README.md).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng::anim {

enum class Property { Position, Rotation, Scale, Active, Color, Alpha, AnchoredPosition };

struct Key {
  float time = 0.0f;
  Vec4 value{0.0f};
};

struct Curve {
  std::string path;  // relative to the animated object; empty: the object itself
  Property property = Property::Position;
  std::vector<Key> keys;  // by time
  Vec4 sample(float time) const;
};

struct ClipEvent {
  float time = 0.0f;
  std::string name;
};

struct Clip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<ClipEvent> events;  // by time
};

struct Condition {
  enum class Kind { Trigger, BoolTrue, BoolFalse };
  Kind kind = Kind::Trigger;
  std::string parameter;
};

struct Transition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<Condition> conditions;
  float exitTime = -1.0f;  // normalized time the state must reach; below zero: none
};

struct State {
  std::string name;
  int clip = -1;
  float speed = 1.0f;
};

struct Controller {
  std::vector<Clip> clips;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string defaultState;

  const State* findState(std::string_view name) const;
  // Null (logged) when the JSON is not a controller.
  static std::shared_ptr<const Controller> parse(const nlohmann::json& doc, std::string_view source);
  // "<name>.json" under the asset root, read once and shared.
  static std::shared_ptr<const Controller> load(std::string_view name);
};

class AnimationEventReceiver {
public:
  virtual ~AnimationEventReceiver() = default;
  virtual void onAnimationEvent(std::string_view name) = 0;
};

class Animator final : public Component {
public:
  void setController(std::shared_ptr<const Controller> controller);
  const Controller* controller() const { return controller_.get(); }

  // Restarts the state from normalizedTime even when it is playing; nothing on an inactive object.
  void play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  // Every animated property back to its value before animation; the default state from its start.
  void rewind();

  void setTrigger(std::string_view name) { triggers_.insert(std::string(name)); }
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const { return bools_.count(std::string(name)) > 0; }

  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }
  bool inState(std::string_view name, int layer = 0) const;
  std::string_view currentState() const;
  float normalizedTime(int layer = 0) const;  // grows past 1 on looping clips

  void advance(float seconds);
  static void stepAll(float scaledDelta);  // the Animate phase: every enabled animator

  void load(const Json& fields) override;
  void remap(const CloneMap&) override { bound_ = false; }
  void drivenObjects(std::vector<const GameObject*>& out) const override;

protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  struct Binding {
    std::uint64_t objectId = 0;
    Vec4 defaultValue{0.0f};
    GameObject* target = nullptr;  // found while the scene's destructions stood at foundAt
    std::uint64_t foundAt = ~std::uint64_t{0};
  };
  void bind();
  void enter(const State* state, float time);
  void applyPose();
  void fireEvents(float from, float to);
  bool tryTransition();
  const Clip* clip() const;
  GameObject* bound(std::size_t curve);

  std::shared_ptr<const Controller> controller_;
  std::vector<std::vector<Binding>> bindings_;  // per clip, per curve
  bool bound_ = false;
  const State* state_ = nullptr;
  float time_ = 0.0f;
  bool finished_ = false;  // a clip that does not loop has reached its end
  bool firstStep_ = true;
  std::uint64_t entries_ = 0;  // counts state entries, so that an event handler's play() ends the old run
  float speed_ = 1.0f;
  std::set<std::string, std::less<>> triggers_;
  std::set<std::string, std::less<>> bools_;
  // Where this animator stands among the enabled ones; a copy starts outside the list.
  struct EnabledSlot {
    EnabledSlot() = default;
    EnabledSlot(const EnabledSlot&) {}
    EnabledSlot& operator=(const EnabledSlot&) { return *this; }
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t at = kNone;
  };
  EnabledSlot enabled_;
  void leaveEnabled();
};

// Names "Animator" for templates (fields in assets/README.md).
void registerComponents();

} // namespace eng::anim
