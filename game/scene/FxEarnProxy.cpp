/*
 * Shows a gain for a fixed time, then returns the object to the pool and reports to its floor.
 * SetData starts the timer, and ClearData ends the showing, with the state letting through only
 * the first call.
 */
#include "game/scene/FxEarnProxy.h"

#include "game/core/ObjectPool.h"
#include "game/core/ToolMgr.h"
#include "game/model/BoostMgr.h"
#include "game/scene/FloorView.h"

#include "engine/anim/Animator.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"

void FxEarnProxy::onCreate() {
  animEarn = gameObject().getComponent<eng::anim::Animator>();
  txtEarn = gameObject().findComponent<eng::render::TextMesh>("Text (TMP)");
}

void FxEarnProxy::SetData(double gain, FloorView* owner) {
  floorView = owner;
  state = ItemState::InUse;
  if (animEarn) animEarn->rewind();
  if (txtEarn) {
    txtEarn->text = "+" + ToolMgr::Instance().ACNumToRound(gain, 3);
    const float mul = BoostMgr::Instance().GetTotalMul();
    if (mul > 1.0f) txtEarn->text += "\nx" + eng::text::toString(mul);
  }
  gameObject().setActive(true);
  // A timer left from an earlier gain would hide the new one too soon.
  stopRoutine(delay);
  delay = startRoutine(Delay(), "Delay");
}

eng::Routine FxEarnProxy::Delay() {
  co_await eng::WaitSeconds{SHOW_SECONDS};
  ClearData();
}

void FxEarnProxy::ClearData() {
  if (state != ItemState::InUse) return;
  // State and owner are reset before HideEarn runs, so a call back into ClearData from there
  // returns at once.
  state = ItemState::None;
  stopRoutine(delay);
  delay = {};
  ObjectPool::Instance().Recycle(&gameObject(), false);
  FloorView* owner = floorView;
  floorView = nullptr;
  if (owner) owner->HideEarn(this);
}

const std::string& FxEarnProxy::Text() const {
  static const std::string none;
  return txtEarn ? txtEarn->text : none;
}
