/*
 * Runs timed changes of transforms, paths, plain values and sequences from one global list. A
 * factory builds a core, enters it in the list and in the link component of its target, and
 * returns a handle whose setters write straight into that core. A step adds to the elapsed time,
 * applyAt splits that into a loop and a time within it, and seek turns the latter into a value.
 * Ending a tween marks it finished; its entry leaves the list later, in a step's tidy pass or in
 * killAll. Tweens in a sequence are driven by the sequence instead.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng::tw {
namespace {

using detail::TweenCore;

// Sits on every object that has a tween, so that a tween can tell when its object is gone, and lists the
// object's tweens while they are in the list, so that killing them reads no other tween. A copy of the
// object starts with none.
class TweenLink final : public Component {
public:
  TweenLink() = default;
  // Leaves tweens empty on purpose: the cores in the other link act on the original object, and
  // killing the copy's tweens must not reach them.
  TweenLink(const TweenLink& other) : Component(other) {}
  std::vector<std::shared_ptr<TweenCore>> tweens;  // in creation order
};

// The cast is needed because the first tween on an object adds the component to it. No object
// gives an empty reference.
WeakRef<TweenLink> linkOf(const GameObject* object) {
  if (!object) return {};
  return WeakRef<TweenLink>(&const_cast<GameObject*>(object)->getOrAddComponent<TweenLink>());
}

// A tween made of callbacks. capture and alive may be empty, and an empty alive means it runs
// until it ends; set is called unchecked and so must be given.
class PropertyTween final : public TweenCore {
public:
  PropertyTween(std::function<void()> capture, std::function<void(float)> set, std::function<bool()> alive)
      : capture_(std::move(capture)), set_(std::move(set)), alive_(std::move(alive)) {}
  void capture() override {
    if (capture_) capture_();
  }
  void seek(float localTime) override {
    // A zero duration counts as full progress, so the end value is set at once and nothing divides
    // by zero.
    set_(evaluate(ease, duration > 0.0f ? localTime / duration : 1.0f));
  }
  bool alive() const override { return !alive_ || alive_(); }

private:
  std::function<void()> capture_;
  std::function<void(float)> set_;
  std::function<bool()> alive_;
};

// The delay counts once, not per loop: delay 0.5, duration 2 and three loops make 6.5 s. Endless
// tweens get infinity, which no elapsed time reaches.
float totalLength(const TweenCore& c) {
  return c.loops < 0 ? INFINITY : c.delay + c.duration * static_cast<float>(std::max(c.loops, 1));
}

// Applies the tween at `time` seconds since it started (delay included), loops unrolled.
void applyAt(TweenCore& c, float time) {
  float t = time - c.delay;
  // Still in the delay: nothing is captured yet, so the start value is the one found when the
  // delay is over.
  if (t < 0.0f) return;
  if (!c.started) {
    c.started = true;
    c.capture();
  }
  if (c.duration <= 0.0f) {
    c.seek(0.0f);
    return;
  }
  const float end = totalLength(c) - c.delay;
  int loop = 0;
  float local = t;
  // At or past the end the last loop is held at its full duration; plain division would give one
  // loop too many. Two loops of 1 s at t = 2 give loop 1, local 1, not loop 2, local 0.
  if (t >= end) {
    loop = std::max(c.loops, 1) - 1;
    local = c.duration;
  } else {
    loop = static_cast<int>(t / c.duration);
    local = t - static_cast<float>(loop) * c.duration;
  }
  // Odd loops run backwards, so a yoyo with an even loop count ends at its start value.
  if (c.loopType == LoopType::Yoyo && loop % 2 == 1) local = c.duration - local;
  // Set before seek, because a sequence compares it with the loops it has already played.
  c.loop = loop;
  c.seek(local);
}

// Plays steps end to end on its own clock. Steps before next_ are done in this loop, and at most
// one step is partly applied at a time. Its tweens are applied directly, without advance, so their
// own paused and unscaled flags have no effect here.
class SequenceCore final : public TweenCore {
public:
  struct Step {
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    float start = 0.0f;
    float length = 0.0f;
  };

  explicit SequenceCore(WeakRef<TweenLink> owner, bool hasOwner) : owner_(owner), hasOwner_(hasOwner) {
    ease = Ease::Linear;
  }

  // duration grows with each step and is the length of one loop: steps of 1 s and 0.5 s start at 0
  // and 1 and make it 1.5.
  void add(Step s) {
    s.start = duration;
    duration += s.length;
    steps_.push_back(std::move(s));
  }

  // Runs again when an enclosing sequence restarts this one, so the loop count must go back to
  // zero with the steps.
  void capture() override {
    restart();
    loopSeen_ = 0;
  }

  // With steps of 1 s and 2 s, a frame that goes from 2.5 s to 0.4 s in the next loop first
  // finishes the second step, then restarts, then applies the first step at 0.4 s. Callbacks in a
  // skipped stretch therefore still run, in order.
  void seek(float localTime) override {
    while (loopSeen_ < loop) {  // a new loop: what the frame jumped over still ends first
      finishUpTo(duration);
      restart();
      ++loopSeen_;
    }
    finishUpTo(localTime);
    if (next_ < steps_.size()) {
      Step& s = steps_[next_];
      if (s.tween && s.tween->alive()) applyAt(*s.tween, localTime - s.start);
    }
  }

  // The flag tells a sequence without an owner, which may run on, from one whose owner has gone.
  bool alive() const override { return !hasOwner_ || owner_.alive(); }
  bool playsBackwards() const override { return false; }

private:
  // next_ moves on before the step is finished, so a step's callback that leads back into this
  // sequence does not run the same step again.
  void finishUpTo(float time) {
    while (next_ < steps_.size() && steps_[next_].start + steps_[next_].length <= time) finishStep(steps_[next_++]);
  }

  void restart() {
    next_ = 0;
    // Clearing started makes each tween capture its start value anew in the next loop, from
    // wherever its target is by then.
    for (Step& s : steps_)
      if (s.tween) s.tween->started = false;
  }

  static void finishStep(Step& s) {
    if (s.callback) s.callback();
    if (!s.tween || !s.tween->alive()) return;
    // Applied at the full length, so a step lands on its end even when one frame jumped over all
    // of it.
    applyAt(*s.tween, s.length);
    // The callback is called in place, not moved out as in complete(), because it has to fire
    // again in each loop of the sequence.
    if (s.tween->onComplete) s.tween->onComplete();
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int loopSeen_ = 0;
  WeakRef<TweenLink> owner_;
  bool hasOwner_;
};

// Every tween in creation order, with the link of its object beside it: pooled objects have their tweens
// killed by the hundred a second among thousands.
struct TweenList {
  std::vector<std::shared_ptr<TweenCore>> cores;
  std::vector<WeakRef<TweenLink>> links;
  int stepping = 0;  // while a step walks the list, nothing leaves it but through the step
};

TweenList& tweenList() {
  static TweenList list;
  return list;
}

// link: the target's, when the tween found it already.
Tween enlist(std::shared_ptr<TweenCore> core, WeakRef<TweenLink> link = {}) {
  TweenList& list = tweenList();
  // Without a living target the tween is in the global list alone, and killTweensOf cannot find
  // it.
  if (core->target && !core->target->destroyed()) {
    if (!link) link = linkOf(core->target);
    link->tweens.push_back(core);
  } else {
    link = {};
  }
  list.cores.push_back(core);
  list.links.push_back(link);
  return Tween(std::move(core));
}

// Does nothing when the object has gone, since its own list went with it.
void unlink(const WeakRef<TweenLink>& link, const TweenCore* core) {
  TweenLink* l = link.get();
  if (!l) return;
  const auto it = std::find_if(l->tweens.begin(), l->tweens.end(), [core](const auto& c) { return c.get() == core; });
  if (it != l->tweens.end()) l->tweens.erase(it);
}

void complete(TweenCore& c) {
  // Set before the callback runs, so a kill from inside it returns at once and the handle already
  // reads as inactive.
  c.finished = true;
  if (!c.onComplete) return;
  const auto callback = std::move(c.onComplete);  // runs once, even if it starts tweens of its own
  c.onComplete = nullptr;
  callback();
}

void advance(TweenCore& c, float dt) {
  if (c.finished || c.paused) return;
  // Must come before applyAt: transform and path tweens hold a plain pointer that is valid only
  // while the link lives. A tween whose target has gone ends without its completion callback.
  if (!c.alive()) {
    c.finished = true;
    return;
  }
  c.elapsed += dt;
  applyAt(c, c.elapsed);
  if (c.elapsed >= totalLength(c)) complete(c);
}

// One property of a transform, from where it is when the tween first advances: one allocation a tween, as
// pooled products start several of them a second each.
class TransformTween final : public TweenCore {
public:
  enum class Kind { WorldPosition, LocalPosition, LocalX, LocalScale, LocalRotation, LocalAnglesBy };

  TransformTween(Transform& t, Kind kind, Vec3 to, Quat toRotation, WeakRef<TweenLink> link)
      : transform_(&t), kind_(kind), to_(to), toRotation_(toRotation), link_(link) {}

  // Reads only the value its kind changes; seek then blends from this fixed start and not from the
  // last frame's result, so errors do not add up.
  void capture() override {
    const Transform& t = *transform_;
    switch (kind_) {
    case Kind::WorldPosition: from_ = t.position(); break;
    case Kind::LocalPosition: from_ = t.localPosition(); break;
    case Kind::LocalX: from_.x = t.localPosition().x; break;
    case Kind::LocalScale: from_ = t.localScale(); break;
    case Kind::LocalRotation: fromRotation_ = t.localRotation(); break;
    case Kind::LocalAnglesBy: from_ = t.localEulerAngles(); break;
    }
  }

  void seek(float localTime) override {
    const float p = evaluate(ease, duration > 0.0f ? localTime / duration : 1.0f);
    Transform& t = *transform_;
    switch (kind_) {
    case Kind::WorldPosition: t.setPosition(glm::mix(from_, to_, p)); break;
    case Kind::LocalPosition: t.setLocalPosition(glm::mix(from_, to_, p)); break;
    case Kind::LocalX: {
      // The position is read afresh and only x replaced, so another tween or the game may move y
      // and z meanwhile.
      Vec3 pos = t.localPosition();
      pos.x = from_.x + (to_.x - from_.x) * p;
      t.setLocalPosition(pos);
      break;
    }
    case Kind::LocalScale: t.setLocalScale(glm::mix(from_, to_, p)); break;
    // slerp takes the shorter arc, so a turn from 0 to 350 degrees goes back by 10. LocalAnglesBy
    // below adds angles instead and passes through the whole turn.
    case Kind::LocalRotation: t.setLocalRotation(glm::slerp(fromRotation_, toRotation_, p)); break;
    case Kind::LocalAnglesBy: t.setLocalEulerAngles(from_ + to_ * p); break;
    }
  }

  bool alive() const override { return link_.alive(); }

private:
  // Not owned; to be used only after alive() has said yes.
  Transform* transform_;
  Kind kind_;
  Vec3 from_{0.0f};
  Vec3 to_;  // LocalAnglesBy: the angles added
  Quat fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Quat toRotation_;
  WeakRef<TweenLink> link_;
};

Tween transformTween(Transform& t, TransformTween::Kind kind, Vec3 to, float duration,
                     Quat toRotation = Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
  const WeakRef<TweenLink> link = linkOf(&t.gameObject());
  auto core = std::make_shared<TransformTween>(t, kind, to, toRotation, link);
  core->duration = std::max(duration, 0.0f);
  core->target = &t.gameObject();
  return enlist(std::move(core), link);
}

// Arc-length table of a path through points, each segment sampled `samples` times.
class PathTween final : public TweenCore {
public:
  PathTween(Transform& t, std::vector<Vec3> waypoints, PathType type, int samples, WeakRef<TweenLink> link)
      : transform_(&t), waypoints_(std::move(waypoints)), type_(type), samples_(std::max(samples, 1)), link_(link) {}

  // The path starts at the object's position at this moment, followed by the given waypoints.
  // lengths_ gets one entry for the start and samples_ more per segment, never decreasing, which
  // the binary search in seek relies on.
  void capture() override {
    points_.clear();
    points_.push_back(transform_->position());
    points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
    // cumulative length at every sample; sample k of segment s is at parameter k / samples
    lengths_.assign(1, 0.0f);
    Vec3 previous = points_.front();
    for (std::size_t s = 0; s + 1 < points_.size(); ++s)
      for (int k = 1; k <= samples_; ++k) {
        const Vec3 p = pointOn(s, static_cast<float>(k) / static_cast<float>(samples_));
        lengths_.push_back(lengths_.back() + glm::length(p - previous));
        previous = p;
      }
  }

  // Progress is a share of the length, not of the segments, so with a linear ease the object keeps
  // an even speed however unevenly the waypoints lie. No waypoints means no movement.
  void seek(float localTime) override {
    if (points_.size() < 2) return;
    const float progress = evaluate(ease, duration > 0.0f ? localTime / duration : 1.0f);
    const float total = lengths_.back();
    // Landing on the last point directly avoids rounding and keeps wanted below the total, so the
    // search below finds an entry and sample + 1 exists.
    if (total <= 0.0f || progress >= 1.0f) {
      transform_->setPosition(points_.back());
      return;
    }
    const float wanted = progress * total;
    // Finds the stretch that holds the wanted length: with lengths 0, 4, 10 and wanted 7, sample
    // is 1 and within is 0.5.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), wanted);
    const std::size_t sample = static_cast<std::size_t>(std::distance(lengths_.begin(), it)) - 1;
    const float span = lengths_[sample + 1] - lengths_[sample];
    const float within = span > 0.0f ? (wanted - lengths_[sample]) / span : 0.0f;
    // Undoes the table's numbering: with 10 samples a segment, sample 23 lies in segment 2, at
    // parameter (3 + within) / 10.
    const std::size_t segment = sample / static_cast<std::size_t>(samples_);
    const float k = static_cast<float>(sample % static_cast<std::size_t>(samples_)) + within;
    transform_->setPosition(pointOn(segment, k / static_cast<float>(samples_)));
  }

  bool alive() const override { return link_.alive(); }

private:
  // The curved type is a Catmull-Rom spline: it passes through p1 at u = 0 and p2 at u = 1, and
  // the outer two points only shape the tangents.
  Vec3 pointOn(std::size_t segment, float u) const {
    const Vec3& p1 = points_[segment];
    const Vec3& p2 = points_[segment + 1];
    if (type_ == PathType::Linear) return glm::mix(p1, p2, u);
    // the end tangents come from doubling the end points
    const Vec3& p0 = segment == 0 ? p1 : points_[segment - 1];
    const Vec3& p3 = segment + 2 < points_.size() ? points_[segment + 2] : p2;
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
  }

  Transform* transform_;
  std::vector<Vec3> waypoints_;
  PathType type_;
  int samples_;
  WeakRef<TweenLink> link_;
  std::vector<Vec3> points_;
  std::vector<float> lengths_;
};

} // namespace

// ---- Handle -------------------------------------------------------------------------------------------

Tween& Tween::ease(Ease e) {
  if (core_) core_->ease = e;
  return *this;
}

Tween& Tween::unscaled(bool u) {
  if (core_) core_->unscaled = u;
  return *this;
}

Tween& Tween::delay(float seconds) {
  if (core_) core_->delay = std::max(seconds, 0.0f);
  return *this;
}

// Any negative count means endless, and 0 counts as one loop. Cores that cannot play backwards,
// such as sequences, fall back to Restart whatever type is asked for.
Tween& Tween::loops(int count, LoopType type) {
  if (core_) {
    core_->loops = count < 0 ? -1 : std::max(count, 1);
    core_->loopType = core_->playsBackwards() ? type : LoopType::Restart;
  }
  return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

// A plain kill leaves the target as it is and drops the callback; so does a completing kill once
// the target has gone. Otherwise the tween is applied once more, capturing its start if it had not
// begun, and then completed. The list entry stays until a later tidy.
void Tween::kill(bool completeIt) {
  if (!core_ || core_->finished) return;
  if (!completeIt || !core_->alive()) {
    core_->finished = true;
    core_->onComplete = nullptr;
    return;
  }
  // an endless tween completes at the end of its current loop
  const float end = core_->loops < 0 ? core_->delay + core_->duration : totalLength(*core_);
  applyAt(*core_, end);
  complete(*core_);
}

void Tween::pause() {
  if (core_) core_->paused = true;
}

void Tween::play() {
  if (core_) core_->paused = false;
}

// A paused tween still counts as active; playing() tells the two apart.
bool Tween::active() const { return core_ && !core_->finished; }
bool Tween::playing() const { return active() && !core_->paused; }

// ---- Factories ----------------------------------------------------------------------------------------

Tween custom(const GameObject* target, float duration, std::function<void()> capture, std::function<void(float)> set,
             std::function<bool()> alive) {
  auto core = std::make_shared<PropertyTween>(std::move(capture), std::move(set), std::move(alive));
  core->duration = std::max(duration, 0.0f);
  // The target only files the tween for killTweensOf. Whether it may go on running is asked of
  // alive alone.
  core->target = target;
  return enlist(std::move(core));
}

Tween moveWorld(Transform& t, Vec3 to, float duration) {
  return transformTween(t, TransformTween::Kind::WorldPosition, to, duration);
}

Tween moveLocal(Transform& t, Vec3 to, float duration) {
  return transformTween(t, TransformTween::Kind::LocalPosition, to, duration);
}

Tween moveLocalX(Transform& t, float to, float duration) {
  // Only x is read for this kind; the zeros do not move the object.
  return transformTween(t, TransformTween::Kind::LocalX, Vec3(to, 0.0f, 0.0f), duration);
}

Tween scale(Transform& t, Vec3 to, float duration) {
  return transformTween(t, TransformTween::Kind::LocalScale, to, duration);
}

Tween scale(Transform& t, float uniform, float duration) { return scale(t, Vec3(uniform), duration); }

Tween rotateLocalTo(Transform& t, Vec3 eulerDegrees, float duration) {
  return transformTween(t, TransformTween::Kind::LocalRotation, Vec3(0.0f), duration, quatFromEuler(eulerDegrees));
}

Tween rotateLocalBy(Transform& t, Vec3 deltaDegrees, float duration) {
  return transformTween(t, TransformTween::Kind::LocalAnglesBy, deltaDegrees, duration);
}

Tween pathWorld(Transform& t, std::span<const Vec3> waypoints, float duration, PathType type, int samplesPerSegment) {
  const WeakRef<TweenLink> link = linkOf(&t.gameObject());
  // The waypoints are copied, so the caller's array need not outlive this call.
  auto core = std::make_shared<PathTween>(t, std::vector<Vec3>(waypoints.begin(), waypoints.end()), type,
                                          samplesPerSegment, link);
  core->duration = std::max(duration, 0.0f);
  core->target = &t.gameObject();
  return enlist(std::move(core), link);
}

Tween value(float from, float to, float duration, std::function<void(float)> set, const GameObject* owner) {
  const WeakRef<TweenLink> link = linkOf(owner);
  std::function<bool()> alive;
  // Holds the weak link and not the owner pointer, so the check stays valid after the owner is
  // destroyed. Without an owner the tween runs to its end.
  if (owner) alive = [link] { return link.alive(); };
  return custom(owner, duration, nullptr, [from, to, set = std::move(set)](float p) { set(from + (to - from) * p); },
                std::move(alive));
}

Sequence& Sequence::append(Tween tween) {
  if (!tween.core() || tween.core()->inSequence) {
    log::warning("a tween can join only one sequence");
    return *this;
  }
  // From here the sequence's reference keeps the tween alive: step skips it and drops it from the
  // global list and from its object's link.
  tween.core()->inSequence = true;
  auto& core = static_cast<SequenceCore&>(*handle_.core());
  // The length is fixed now, so delay and loops must be set on the tween before it is appended;
  // later changes would not move the steps behind it.
  core.add({tween.core(), nullptr, 0.0f, totalLength(*tween.core())});
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
  // A step of no length is finished as soon as the sequence's time reaches its start, which is
  // when the callback runs.
  static_cast<SequenceCore&>(*handle_.core()).add({nullptr, std::move(callback), 0.0f, 0.0f});
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  static_cast<SequenceCore&>(*handle_.core()).add({nullptr, nullptr, 0.0f, std::max(seconds, 0.0f)});
  return *this;
}

Sequence sequence(const GameObject* owner) {
  const WeakRef<TweenLink> link = linkOf(owner);
  auto core = std::make_shared<SequenceCore>(link, owner != nullptr);
  core->target = owner;
  Sequence s;
  s.handle_ = enlist(std::move(core), link);
  return s;
}

// ---- The list -----------------------------------------------------------------------------------------

void step(float scaledDelta, float unscaledDelta) {
  // Two passes: advance what was there at the start, then close the gaps. The first goes by index
  // because a callback may add tweens and make the vector reallocate.
  TweenList& list = tweenList();
  const std::size_t count = list.cores.size();  // tweens started by callbacks wait for the next step
  {
    // A depth and not a flag, as a callback may call step itself; the destructor lowers it even
    // when a callback throws.
    struct Stepping {
      int& depth;
      explicit Stepping(int& d) : depth(d) { ++depth; }
      ~Stepping() { --depth; }
    } stepping(list.stepping);
    for (std::size_t i = 0; i < count; ++i) {
      TweenCore* c = list.cores[i].get();  // a callback may grow the list, but takes none out of it
      if (c->inSequence) continue;
      advance(*c, c->unscaled ? unscaledDelta : scaledDelta);
    }
  }
  if (list.stepping > 0) return;  // a step run from a completion: the outer one tidies the list
  // Keeps creation order. With entries 1 and 3 of five finished, 2 moves to slot 1, 4 to slot 2,
  // and both vectors shrink to three.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.cores.size(); ++i) {
    if (list.cores[i]->finished || list.cores[i]->inSequence) {
      unlink(list.links[i], list.cores[i].get());
      continue;
    }
    if (kept != i) {
      list.cores[kept] = std::move(list.cores[i]);
      list.links[kept] = list.links[i];
    }
    ++kept;
  }
  list.cores.resize(kept);
  list.links.resize(kept);
}

void stepFrame() { step(Time::delta(), Time::unscaledDelta()); }

// Looks only at the target's own link, not the global list. Tweens inside a sequence are passed
// over: they end with their sequence, which is listed under its own owner.
void killTweensOf(const GameObject& target, bool completeIt) {
  const TweenLink* link = target.getComponent<TweenLink>();
  if (!link || link->tweens.empty()) return;
  if (!completeIt) {
    // No completion runs, so nothing can change the link's list meanwhile.
    for (const auto& c : link->tweens)
      if (!c->inSequence) Tween(c).kill();
    return;
  }
  // Completions may start or kill tweens: the target's are held aside first.
  std::vector<std::shared_ptr<TweenCore>> mine;
  for (const auto& c : link->tweens)
    if (!c->inSequence) mine.push_back(c);
  for (const auto& c : mine) Tween(c).kill(true);
}

// Ends everything without running a completion. During a step the list must stay intact, because
// the step still holds a plain pointer to the core whose callback led here.
void killAll() {
  TweenList& list = tweenList();
  for (const auto& c : list.cores) {
    c->finished = true;
    c->onComplete = nullptr;
  }
  if (list.stepping > 0) return;  // killed from a completion: the step under way lets them go
  for (std::size_t i = 0; i < list.cores.size(); ++i) unlink(list.links[i], list.cores[i].get());
  list.cores.clear();
  list.links.clear();
}

std::size_t activeCount() {
  // The list's size would be too high: finished tweens and members of sequences stay in it until
  // the next tidy. A sequence counts as one.
  const auto& cores = tweenList().cores;
  return static_cast<std::size_t>(
      std::count_if(cores.begin(), cores.end(), [](const auto& c) { return !c->finished && !c->inSequence; }));
}

} // namespace eng::tw
