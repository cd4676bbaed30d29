#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"

#include <unordered_map>

namespace eng {
namespace {

std::unordered_map<std::uint64_t, Component*>& liveComponents() {
  static std::unordered_map<std::uint64_t, Component*> map;
  return map;
}

std::uint64_t nextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

} // namespace

Component::~Component() {
  if (serial_) liveComponents().erase(serial_);
}

Component* Component::findLive(std::uint64_t serial) {
  const auto& map = liveComponents();
  const auto it = map.find(serial);
  return it == map.end() ? nullptr : it->second;
}

void Component::retire() {
  destroyed_ = true;
  liveComponents().erase(serial_);
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::attach(GameObject& owner, Cloner cloner) {
  gameObject_ = &owner;
  cloner_ = cloner;
  serial_ = nextSerial();
  liveComponents()[serial_] = this;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (gameObject_) ++gameObject_->componentsVersion_;
  if (!gameObject_ || !gameObject_->scene().live() || !gameObject_->activeInHierarchy()) return;
  if (enabled) runCreateAndEnable();
  else runDisable();
}

void Component::runCreateAndEnable() {
  if (destroyed_ || !gameObject_->scene().live() || !gameObject_->activeInHierarchy()) return;
  if (!created_) {
    created_ = true;
    Scene::guarded("onCreate", *this, [this] { onCreate(); });
    if (destroyed_) return;  // a duplicate singleton removes itself here
  }
  if (enabled_ && !enableCalled_ && gameObject_->activeInHierarchy()) {
    enableCalled_ = true;
    if (!started_ && !waitsForStart_) gameObject_->scene().queueStart(*this);
    Scene::guarded("onEnable", *this, [this] { onEnable(); });
  }
}

void Component::runDisable() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  Scene::guarded("onDisable", *this, [this] { onDisable(); });
}

RoutineHandle Component::startRoutine(Routine routine, std::string name) {
  if (!isActiveAndEnabled() && !(gameObject_ && gameObject_->activeInHierarchy())) {
    log::error("routine '" + name + "' not started: object '" + (gameObject_ ? gameObject_->name() : std::string()) +
               "' is inactive");
    return {};
  }
  startedRoutines_ = true;
  return routines().start(std::move(routine), this, std::move(name));
}

void Component::stopRoutine(const RoutineHandle& handle) { routines().stop(handle); }
void Component::stopRoutine(std::string_view name) { routines().stopNamed(this, name); }
void Component::stopAllRoutines() {
  if (startedRoutines_) routines().stopOwnedBy(this);
}

void Component::load(const Json&) {}
void Component::remap(const CloneMap&) {}
void Component::drivenObjects(std::vector<const GameObject*>&) const {}

} // namespace eng
