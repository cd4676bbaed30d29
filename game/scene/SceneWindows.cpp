/*
 * Forwards the scene's window requests to a replaceable set of callbacks. An unset callback gives
 * a default: zero open windows, a logged warning, or no action.
 */
#include "game/scene/SceneWindows.h"

#include "engine/core/Log.h"

namespace SceneWindows {

namespace {

// Built on first use, so it does not depend on static initialisation order.
Answers& answers() {
  static Answers a;
  return a;
}

} // namespace

void Set(Answers a) { answers() = std::move(a); }

std::size_t OpenCount() { return answers().openCount ? answers().openCount() : 0; }

void OpenResetFloor(FloorInfo& floor) {
  if (answers().openResetFloor) answers().openResetFloor(floor);
  else eng::log::warning("no window can be opened for the floor's prestige");
}

void OpenNewFloor(FloorInfo& floor) {
  if (answers().openNewFloor) answers().openNewFloor(floor);
}

void ShowNewWorld(bool shown) {
  if (answers().showNewWorld) answers().showNewWorld(shown);
}

} // namespace SceneWindows
