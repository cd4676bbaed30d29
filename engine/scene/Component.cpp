/*
 * Runs a component's life: joining an object, create, enable and disable hooks, routines, and the
 * table that weak references check. attach comes first, since it sets the owner and the serial.
 * Later changes of the enabled flag or of the owner's activity go through runCreateAndEnable and
 * runDisable, whose flags keep onEnable and onDisable alternating.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"

#include <vector>

namespace eng {
namespace {

// The serial of the live component in each slot (0: free); slots are reused, serials never are, so a weak
// reference checks its component in one look.
struct LiveTable {
  std::vector<std::uint64_t> serials{0};  // slot 0 is never handed out
  std::vector<std::uint32_t> free;
};

LiveTable& liveTable() {
  static LiveTable* table = new LiveTable;  // never freed: scenes held in statics end after it would
  return *table;
}

std::uint64_t nextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

// Runs twice for a retired component, the second time from its destructor. If serial 7 left slot 3
// and serial 9 took it, the late call for 7 finds 9 and leaves it alone. A component never
// attached has slot 0, which must not reach the free list.
void leaveLiveTable(std::uint32_t slot, std::uint64_t serial) {
  LiveTable& table = liveTable();
  if (slot == 0 || table.serials[slot] != serial) return;
  table.serials[slot] = 0;
  table.free.push_back(slot);
}

} // namespace

Component::~Component() { leaveLiveTable(liveSlot_, serial_); }

bool Component::isLive(std::uint32_t slot, std::uint64_t serial) {
  const std::vector<std::uint64_t>& serials = liveTable().serials;
  // Free slots hold 0, so an empty reference with serial 0 would otherwise match one.
  return serial != 0 && slot < serials.size() && serials[slot] == serial;
}

void Component::retire() {
  destroyed_ = true;
  leaveLiveTable(liveSlot_, serial_);
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::attach(GameObject& owner, Cloner cloner) {
  gameObject_ = &owner;
  cloner_ = cloner;
  serial_ = nextSerial();
  LiveTable& table = liveTable();
  if (table.free.empty()) {
    liveSlot_ = static_cast<std::uint32_t>(table.serials.size());
    table.serials.push_back(serial_);
  } else {
    liveSlot_ = table.free.back();
    table.free.pop_back();
    table.serials[liveSlot_] = serial_;
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (gameObject_) ++gameObject_->componentsVersion_;
  // With the object inactive only the flag changes; the hooks wait until activation reads it.
  if (!gameObject_ || !gameObject_->scene().live() || !gameObject_->activeInHierarchy()) return;
  if (enabled) runCreateAndEnable();
  else runDisable();
}

void Component::runCreateAndEnable() {
  if (destroyed_ || !gameObject_->scene().live() || !gameObject_->activeInHierarchy()) return;
  if (!created_) {
    // Set before the hook, so that a nested call from onCreate does not run it again.
    created_ = true;
    Scene::guarded("onCreate", *this, [this] { onCreate(); });
    if (destroyed_) return;  // a duplicate singleton removes itself here
  }
  // Checked afresh because onCreate may have disabled the component, hidden its object or already
  // led to onEnable.
  if (enabled_ && !enableCalled_ && gameObject_->activeInHierarchy()) {
    enableCalled_ = true;
    // A component that has had onStart goes back to the frame walks; one still queued for it is
    // not queued twice.
    if (started_) gameObject_->scene().rejoinFrameWalks(*this);
    else if (!waitsForStart_) gameObject_->scene().queueStart(*this);
    Scene::guarded("onEnable", *this, [this] { onEnable(); });
  }
}

void Component::runDisable() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  Scene::guarded("onDisable", *this, [this] { onDisable(); });
}

RoutineHandle Component::startRoutine(Routine routine, std::string name) {
  // A disabled component may still start routines; only an inactive object refuses, and the caller
  // then gets an empty handle.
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
  // The flag spares components that never started a routine the search by owner.
  if (startedRoutines_) routines().stopOwnedBy(this);
}

void Component::load(const Json&) {}
void Component::remap(const CloneMap&) {}
void Component::drivenObjects(std::vector<const GameObject*>&) const {}

} // namespace eng
