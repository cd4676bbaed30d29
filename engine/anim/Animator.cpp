/*
 * Parses JSON controllers into shared, read-only clips, states and transitions, and plays them on
 * scene objects. stepAll walks one list of enabled animators; each advance moves the clock, fires
 * the events it crossed, writes the sampled pose and then looks for a transition. bind has to run
 * before a pose is written, because it turns curve paths into object ids and saves the values that
 * rewind puts back. Each state start raises entries_, and code that calls event handlers compares
 * that counter to learn whether the run it was serving has ended.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace eng::anim {
namespace {

constexpr int kMaxLoopsPerStep = 1000;  // a stalled frame at high speed must not spin for ever

// The enabled animators in the order they were enabled; one that leaves leaves a hole, closed after the
// next step, so that enabling and disabling cost the same however many there are.
struct EnabledAnimators {
  // Null marks a hole. Each animator keeps its own index here in enabled_.at, so entries may move
  // only where those indices are rewritten too.
  std::vector<Animator*> list;
  bool holes = false;
};

EnabledAnimators& enabledAnimators() {
  static EnabledAnimators animators;
  return animators;
}

// Leaves out untouched when the name is unknown; names match exactly, case included.
bool propertyFromName(const std::string& name, Property& out) {
  static const std::map<std::string, Property, std::less<>> names = {
      {"position", Property::Position}, {"rotation", Property::Rotation}, {"scale", Property::Scale},
      {"active", Property::Active},     {"color", Property::Color},       {"alpha", Property::Alpha},
      {"anchoredPosition", Property::AnchoredPosition}};
  const auto it = names.find(name);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

// Packs every kind of key into four floats. Numbers and booleans go into x; an array overwrites
// (0, 0, 0, 1) from the left, so the colour [1, 0.5, 0] becomes (1, 0.5, 0, 1), opaque without
// saying so.
Vec4 keyValue(const Json& v) {
  if (v.is_number()) return Vec4(v.get<float>(), 0, 0, 0);
  if (v.is_boolean()) return Vec4(v.get<bool>() ? 1.0f : 0.0f, 0, 0, 0);
  Vec4 out(0.0f, 0.0f, 0.0f, 1.0f);
  if (v.is_array())
    for (std::size_t i = 0; i < std::min<std::size_t>(v.size(), 4); ++i)
      if (v[i].is_number()) out[static_cast<int>(i)] = v[i].get<float>();
  return out;
}

// Uses the same component layout as keyValue, so a value read here can go back through
// writeProperty unchanged. bind saves its defaults this way.
Vec4 readProperty(GameObject& go, Property p) {
  Transform& t = go.transform();
  switch (p) {
    case Property::Position: return Vec4(t.localPosition(), 0);
    case Property::Rotation: return Vec4(t.localEulerAngles(), 0);
    case Property::Scale: return Vec4(t.localScale(), 0);
    case Property::Active: return Vec4(go.activeSelf() ? 1.0f : 0.0f, 0, 0, 0);
    case Property::Color:
    case Property::Alpha:
      if (const ui::Graphic* g = go.getComponent<ui::Graphic>()) {
        const Color c = g->color();
        return p == Property::Alpha ? Vec4(c.a, 0, 0, 0) : Vec4(c.r, c.g, c.b, c.a);
      }
      return Vec4(1.0f);
    case Property::AnchoredPosition:
      if (const ui::UiTransform* r = go.getComponent<ui::UiTransform>()) return Vec4(r->anchoredPosition(), 0, 0);
      return Vec4(0.0f);
  }
  return Vec4(0.0f);
}

// A property whose component is absent is skipped silently. Color writes alpha as well, so where a
// clip has both a colour and an alpha curve for one object, the later curve decides the alpha.
void writeProperty(GameObject& go, Property p, const Vec4& v) {
  Transform& t = go.transform();
  switch (p) {
    case Property::Position: t.setLocalPosition(Vec3(v)); return;
    case Property::Rotation: t.setLocalEulerAngles(Vec3(v)); return;
    case Property::Scale: t.setLocalScale(Vec3(v)); return;
    case Property::Active: go.setActive(v.x > 0.5f); return;
    case Property::Color:
      if (ui::Graphic* g = go.getComponent<ui::Graphic>()) g->setColor(Color{v.x, v.y, v.z, v.w});
      return;
    case Property::Alpha:
      if (ui::Graphic* g = go.getComponent<ui::Graphic>()) g->setAlpha(v.x);
      return;
    case Property::AnchoredPosition:
      if (ui::UiTransform* r = go.getComponent<ui::UiTransform>()) r->setAnchoredPosition(Vec2(v));
      return;
  }
}

} // namespace

// Holds the first value before the first key and the last value after the last one; a curve
// without keys gives zeros.
Vec4 Curve::sample(float time) const {
  if (keys.empty()) return Vec4(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above leave time strictly between the first and last key, so next is neither begin
  // nor end and next - 1 exists. Where inner keys share a time, a is the last of them, which makes
  // the value jump there.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  if (property == Property::Active) return a.value;  // flags switch, they do not blend
  // Keys of 10 at time 0 and 20 at time 2, sampled at 0.5, mix by 0.25 and give 12.5.
  const float span = b.time - a.time;
  return span > 0 ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
}

// The first of several states with the same name wins. The pointer leads into the states vector,
// so it lasts only as long as the controller and an unchanged vector.
const State* Controller::findState(std::string_view name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// Only a document that is not an object or has no states is refused; smaller mistakes are logged
// or replaced by defaults and the rest is kept. Clips are read first because states refer to them
// by index.
std::shared_ptr<const Controller> Controller::parse(const Json& doc, std::string_view source) {
  const auto fail = [&](const std::string& what) {
    log::error("animation controller " + std::string(source) + ": " + what);
    return nullptr;
  };
  if (!doc.is_object()) return fail("not a JSON object");
  auto c = std::make_shared<Controller>();
  std::map<std::string, int, std::less<>> clipIndex;
  if (const auto clips = doc.find("clips"); clips != doc.end() && clips->is_object()) {
    for (const auto& [name, body] : clips->items()) {
      Clip clip;
      clip.name = name;
      // A negative length becomes 0, which the playing code treats as a clip that is over at once.
      clip.length = std::max(json::getFloat(body, "length", 1.0f), 0.0f);
      clip.loop = json::getBool(body, "loop", false);
      if (const auto curves = body.find("curves"); curves != body.end() && curves->is_array())
        for (const Json& cj : *curves) {
          Curve curve;
          curve.path = json::getString(cj, "path", "");
          if (!propertyFromName(json::getString(cj, "property", ""), curve.property)) {
            log::warning("animation controller " + std::string(source) + ": clip '" + name + "' has an unknown property '" +
                         json::getString(cj, "property", "") + "'");
            continue;
          }
          // Entries without "v" are dropped; a missing "t" means time 0.
          if (const auto keys = cj.find("keys"); keys != cj.end() && keys->is_array())
            for (const Json& k : *keys)
              if (k.is_object() && k.contains("v")) curve.keys.push_back({json::getFloat(k, "t", 0.0f), keyValue(k["v"])});
          // Curve::sample searches by time and needs this order. The sort is stable so that keys
          // at one time keep their order in the JSON, which decides what a jump goes from and to.
          std::stable_sort(curve.keys.begin(), curve.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
          clip.curves.push_back(std::move(curve));
        }
      // Event times are held within the clip, since a clip that does not loop stops at its length:
      // an event at 5 in a clip of length 2 fires at 2.
      if (const auto events = body.find("events"); events != body.end() && events->is_array())
        for (const Json& e : *events)
          clip.events.push_back({std::clamp(json::getFloat(e, "time", 0.0f), 0.0f, clip.length), json::getString(e, "name", "")});
      std::stable_sort(clip.events.begin(), clip.events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
      clipIndex[name] = static_cast<int>(c->clips.size());
      c->clips.push_back(std::move(clip));
    }
  }
  if (const auto states = doc.find("states"); states != doc.end() && states->is_array())
    for (const Json& s : *states) {
      State state;
      state.name = json::getString(s, "name", "");
      const std::string clipName = json::getString(s, "clip", "");
      const auto it = clipIndex.find(clipName);
      // An empty clip name is a legitimate state with nothing to play and gets no warning. Both
      // cases end with clip -1, and the state can still be entered and left.
      if (!clipName.empty() && it == clipIndex.end())
        log::warning("animation controller " + std::string(source) + ": state '" + state.name + "' names a missing clip '" + clipName + "'");
      state.clip = it == clipIndex.end() ? -1 : it->second;
      state.speed = json::getFloat(s, "speed", 1.0f);
      c->states.push_back(std::move(state));
    }
  // The front() calls below rely on there being at least one state.
  if (c->states.empty()) return fail("no states");
  if (const auto ts = doc.find("transitions"); ts != doc.end() && ts->is_array())
    for (const Json& t : *ts) {
      Transition tr;
      tr.from = json::getString(t, "from", "");
      // tryTransition reads an empty source as "from any state", and so does a transition that
      // gives no "from". A state that is itself named "any" therefore cannot be singled out as a
      // source.
      if (tr.from == "any") tr.from.clear();
      tr.to = json::getString(t, "to", "");
      tr.exitTime = json::getFloat(t, "exitTime", -1.0f);
      if (const std::string trig = json::getString(t, "trigger", ""); !trig.empty()) tr.conditions.push_back({Condition::Kind::Trigger, trig});
      // Each bool must match at the moment of the check; a value that is not a boolean counts as
      // false.
      if (const auto bools = t.find("bools"); bools != t.end() && bools->is_object())
        for (const auto& [name, value] : bools->items())
          tr.conditions.push_back({value.is_boolean() && value.get<bool>() ? Condition::Kind::BoolTrue : Condition::Kind::BoolFalse, name});
      if (tr.conditions.empty() && tr.exitTime < 0) tr.exitTime = 1.0f;  // with nothing to wait for: at the clip's end
      // Dropping these here means that the target lookup in tryTransition finds a state. The
      // source is not checked: a misspelled one simply never matches.
      if (!c->findState(tr.to)) {
        log::warning("animation controller " + std::string(source) + ": a transition goes to a missing state '" + tr.to + "'");
        continue;
      }
      c->transitions.push_back(std::move(tr));
    }
  // A missing or unknown default falls back to the first state, so looking up defaultState in a
  // parsed controller succeeds.
  c->defaultState = json::getString(doc, "defaultState", c->states.front().name);
  if (!c->findState(c->defaultState)) c->defaultState = c->states.front().name;
  return c;
}

// Only successes are cached, so a missing or broken file is read and logged again at each call.
std::shared_ptr<const Controller> Controller::load(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const Controller>, std::less<>> cache;
  if (const auto it = cache.find(name); it != cache.end()) return it->second;
  const auto text = assets::readText(name, ".json");
  if (!text) {
    log::error("animation controller " + std::string(name) + " is missing");
    return nullptr;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value.
  const Json doc = Json::parse(*text, nullptr, false);
  auto c = doc.is_discarded() ? nullptr : parse(doc, name);
  if (doc.is_discarded()) log::error("animation controller " + std::string(name) + ": not valid JSON");
  if (c) cache[std::string(name)] = c;
  return c;
}

// ---- Animator ---------------------------------------------------------------------------------------

void Animator::setController(std::shared_ptr<const Controller> controller) {
  // state_ points into the old controller, which may be freed here, so it is cleared before
  // anything reads it. Properties the old controller moved stay where they are, and the new
  // bindings take those values as their defaults. A disabled animator waits for onEnable to start.
  controller_ = std::move(controller);
  bound_ = false;
  state_ = nullptr;
  if (isActiveAndEnabled()) rewind();
}

// Works once until bound_ is cleared. Defaults for all clips are read in one go, before any pose
// is written, so two clips that animate the same property save the same original value.
void Animator::bind() {
  if (bound_ || !controller_) return;
  bound_ = true;
  bindings_.assign(controller_->clips.size(), {});
  for (std::size_t i = 0; i < controller_->clips.size(); ++i)
    for (const Curve& curve : controller_->clips[i].curves) {
      GameObject* target = curve.path.empty() ? &gameObject() : gameObject().find(curve.path);
      Binding b;
      if (target) {
        b.objectId = target->id();
        b.defaultValue = readProperty(*target, curve.property);
      }
      // A curve without a target still gets an entry, with id 0, because bindings_ is indexed in
      // step with clips and curves.
      bindings_[i].push_back(b);
    }
}

// Looks the paths up afresh instead of using bindings_, so it works before bind. An object driven
// by several curves is listed once for each.
void Animator::drivenObjects(std::vector<const GameObject*>& out) const {
  if (!controller_) return;
  for (const Clip& c : controller_->clips)
    for (const Curve& curve : c.curves)
      if (const GameObject* target = curve.path.empty() ? &gameObject() : gameObject().find(curve.path))
        out.push_back(target);
}

const Clip* Animator::clip() const {
  if (!controller_ || !state_ || state_->clip < 0) return nullptr;
  return &controller_->clips[static_cast<std::size_t>(state_->clip)];
}

// Needs a current state that has a clip; applyPose checks this through clip().
GameObject* Animator::bound(std::size_t curve) {
  auto& list = bindings_[static_cast<std::size_t>(state_->clip)];
  if (curve >= list.size() || !list[curve].objectId) return nullptr;
  Binding& b = list[curve];
  const Scene& scene = gameObject().scene();
  // Looks the object up again only after something in the scene was destroyed, so a pointer to a
  // dead object is not reused. foundAt starts at the largest value, which forces the first lookup.
  // A failed lookup is remembered as well.
  if (b.foundAt != scene.destructions()) {
    b.target = scene.findObject(b.objectId);
    b.foundAt = scene.destructions();
  }
  return b.target;
}

// Writes the pose at once, so the new state shows without waiting for the next step. Triggers and
// bools are left as they are.
void Animator::enter(const State* state, float time) {
  state_ = state;
  time_ = time;
  finished_ = false;
  firstStep_ = true;
  ++entries_;
  applyPose();
}

void Animator::applyPose() {
  const Clip* c = clip();
  if (!c) return;
  // time_ itself is not wrapped: at time 5, a looping clip of length 2 is sampled at 1 while
  // normalizedTime gives 2.5. The length test keeps fmod from dividing by zero.
  const float t = c->loop && c->length > 0 ? std::fmod(time_, c->length) : std::min(time_, c->length);
  for (std::size_t i = 0; i < c->curves.size(); ++i)
    if (GameObject* target = bound(i)) writeProperty(*target, c->curves[i].property, c->curves[i].sample(t));
}

void Animator::play(std::string_view state, int, float normalizedTime) {
  if (!gameObject().activeInHierarchy() || !controller_) return;
  const State* s = controller_->findState(state);
  if (!s) {
    log::warning("animator on '" + gameObject().name() + "' has no state '" + std::string(state) + "'");
    return;
  }
  // Must come before enter, whose applyPose indexes bindings_.
  bind();
  const Clip* c = s->clip >= 0 ? &controller_->clips[static_cast<std::size_t>(s->clip)] : nullptr;
  // Half of a clip of length 4 starts at time 2; events before that point do not fire.
  enter(s, c ? normalizedTime * c->length : 0.0f);
}

// Restores the curves of all clips, not just the current one, because earlier states may have left
// their mark. It writes no pose of the default state, so the original values stand until the next
// step. Triggers are dropped, bools kept.
void Animator::rewind() {
  if (!controller_) return;
  bind();
  for (std::size_t i = 0; i < controller_->clips.size(); ++i)
    for (std::size_t k = 0; k < controller_->clips[i].curves.size(); ++k) {
      const Binding& b = bindings_[i][k];
      // An id of 0 had no target when bound, and an object destroyed since is not found; both are
      // skipped.
      if (GameObject* target = b.objectId ? gameObject().scene().findObject(b.objectId) : nullptr)
        writeProperty(*target, controller_->clips[i].curves[k].property, b.defaultValue);
    }
  triggers_.clear();
  state_ = controller_->findState(controller_->defaultState);
  time_ = 0.0f;
  finished_ = false;
  firstStep_ = true;
  ++entries_;
}

void Animator::resetTrigger(std::string_view name) {
  const auto it = triggers_.find(name);
  if (it != triggers_.end()) triggers_.erase(it);
}

// Only true names are stored, so a bool that was never set reads as false and meets a BoolFalse
// condition.
void Animator::setBool(std::string_view name, bool value) {
  if (value) bools_.insert(std::string(name));
  else if (const auto it = bools_.find(name); it != bools_.end()) bools_.erase(it);
}

bool Animator::inState(std::string_view name, int) const { return state_ && state_->name == name; }

std::string_view Animator::currentState() const { return state_ ? std::string_view(state_->name) : std::string_view(); }

// A state with nothing to play is over as soon as it starts.
float Animator::normalizedTime(int) const {
  // The value 1 lets such a state pass an exit time of up to 1 at its first check.
  const Clip* c = clip();
  return c && c->length > 0 ? time_ / c->length : 1.0f;
}

void Animator::fireEvents(float from, float to) {
  const Clip* c = clip();
  if (!c || c->events.empty()) return;
  const std::uint64_t entry = entries_;
  const auto deliver = [&](const std::string& name) {
    // Receivers are gathered before the first call, since a handler may add or remove components
    // while the list is being walked. One destroyed by an earlier handler is skipped.
    std::vector<Component*> receivers;
    for (const auto& comp : gameObject().components())
      if (comp->isActiveAndEnabled() && dynamic_cast<AnimationEventReceiver*>(comp.get())) receivers.push_back(comp.get());
    for (Component* r : receivers)
      if (!r->destroyed()) dynamic_cast<AnimationEventReceiver*>(r)->onAnimationEvent(name);
    return entries_ == entry && !destroyed();  // a handler may have restarted or removed us
  };
  // (from, to], and from itself on the first step of a run so that events at time 0 fire too
  const bool fromIncluded = firstStep_;
  // Cleared before any handler runs: a handler that calls play() sets it again, and clearing it
  // afterwards would lose the new run's events at its start time.
  firstStep_ = false;
  // Steps meet without overlap: an event at 1.0 fires in the step from 0.9 to 1.0 and not again in
  // the one from 1.0 to 1.1.
  const auto crossed = [&](float at) { return (at > from || (fromIncluded && at == from)) && at <= to; };
  if (!c->loop || c->length <= 0) {
    for (const ClipEvent& e : c->events)
      if (crossed(e.time))
        if (!deliver(e.name)) return;
    return;
  }
  // Starts a loop early because an event at the clip's end belongs to the loop before: with length
  // 2, an event at 2 in loop 0 falls on time 2, where floor already gives loop 1. For a step from
  // 3 to 7, loops 0 to 3 are scanned, and an event at 0.5 fires at 4.5 and 6.5.
  const int firstLoop = std::max(static_cast<int>(std::floor(from / c->length)) - 1, 0);
  const int lastLoop = std::min(static_cast<int>(std::floor(to / c->length)), firstLoop + kMaxLoopsPerStep);
  for (int loop = firstLoop; loop <= lastLoop; ++loop)
    for (const ClipEvent& e : c->events) {
      const float at = e.time + static_cast<float>(loop) * c->length;
      if (crossed(at))
        if (!deliver(e.name)) return;
    }
}

// Takes the first transition that fits, so their order in the controller is their priority, and at
// most one is taken per call.
bool Animator::tryTransition() {
  const float normalized = normalizedTime();
  for (const Transition& t : controller_->transitions) {
    if (!t.from.empty() && t.from != state_->name) continue;
    // Without this, an any-state transition on a bool would restart its own target at every step
    // while the bool holds.
    if (t.from.empty() && t.to == state_->name) continue;
    if (t.exitTime >= 0 && normalized < t.exitTime) continue;
    bool met = true;
    for (const Condition& c : t.conditions) {
      if (c.kind == Condition::Kind::Trigger) met = met && triggers_.count(c.parameter) > 0;
      else met = met && getBool(c.parameter) == (c.kind == Condition::Kind::BoolTrue);
    }
    if (!met) continue;
    // Triggers are used up only once every condition is met; a transition that fails on another
    // condition leaves them set for a later step.
    for (const Condition& c : t.conditions)
      if (c.kind == Condition::Kind::Trigger) resetTrigger(c.parameter);
    enter(controller_->findState(t.to), 0.0f);
    return true;
  }
  return false;
}

void Animator::advance(float seconds) {
  if (!controller_ || !state_ || !isActiveAndEnabled()) return;
  bind();
  const Clip* c = clip();
  // A finished clip is no longer written, which leaves its objects free for other code to move,
  // but transitions are still checked below.
  if (c && !finished_) {
    const float from = time_;
    time_ += seconds * speed_ * state_->speed;
    const std::uint64_t entry = entries_;
    fireEvents(from, time_);
    // The time and pose now belong to a run the handler started, so the old step must not touch
    // them.
    if (entries_ != entry || destroyed()) return;
    // Comes after the events so that those at the clip's end have fired. Cutting time_ to the
    // length makes normalizedTime exactly 1, which an exit time of 1 needs.
    if (!c->loop && time_ >= c->length) {
      time_ = c->length;
      finished_ = true;
    }
    applyPose();
  }
  tryTransition();
}

// Animators enabled during the loop land beyond n and are first stepped in the next call. Access
// is by index because adding to the list may move its storage.
void Animator::stepAll(float scaledDelta) {
  EnabledAnimators& enabled = enabledAnimators();
  const std::size_t n = enabled.list.size();  // event handlers may enable or disable animators meanwhile
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = enabled.list[i]) a->advance(scaledDelta);
  if (!enabled.holes) return;
  // Closing the holes shifts the later entries, so every stored index is renumbered straight
  // after; the stepping order stays the same.
  std::erase(enabled.list, nullptr);
  for (std::size_t i = 0; i < enabled.list.size(); ++i) enabled.list[i]->enabled_.at = i;
  enabled.holes = false;
}

// Reached from both onDisable and onDestroy, so a second call finds kNone and does nothing. The
// list is not shortened here because stepAll may be walking it.
void Animator::leaveEnabled() {
  if (enabled_.at == EnabledSlot::kNone) return;
  EnabledAnimators& enabled = enabledAnimators();
  enabled.list[enabled_.at] = nullptr;
  enabled_.at = EnabledSlot::kNone;
  enabled.holes = true;
}

void Animator::onEnable() {
  if (enabled_.at == EnabledSlot::kNone) {
    EnabledAnimators& enabled = enabledAnimators();
    enabled_.at = enabled.list.size();
    enabled.list.push_back(this);
  }
  // a pooled object that comes back starts over from the default state
  if (controller_) {
    bind();
    // Unlike rewind, this does not restore properties that the default state's clip leaves alone,
    // and triggers set earlier remain.
    enter(controller_->findState(controller_->defaultState), 0.0f);
  }
}

void Animator::onDisable() { leaveEnabled(); }
void Animator::onDestroy() { leaveEnabled(); }

void Animator::load(const Json& f) {
  speed_ = json::getFloat(f, "speed", speed_);
  const auto it = f.find("controller");
  if (it == f.end()) return;
  if (it->is_string()) controller_ = Controller::load(it->get<std::string>());
  else controller_ = Controller::parse(*it, "inline");
  // Makes the next bind resolve the new controller's paths. Without a "controller" field the
  // present one and its bindings stay.
  bound_ = false;
}

void registerComponents() { ComponentRegistry::instance().add<Animator>("Animator"); }

} // namespace eng::anim
