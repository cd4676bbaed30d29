/*
 * Forwards the "IceDown" animation event to the owning floor view; other events, or no owner, do
 * nothing.
 */
#include "game/scene/IceMachineAnimCallback.h"

#include "game/scene/FloorView.h"

void IceMachineAnimCallback::IceDown() {
  if (floorView) floorView->IceAnimCallback();
}

void IceMachineAnimCallback::onAnimationEvent(std::string_view name) {
  if (name == "IceDown") IceDown();
}
