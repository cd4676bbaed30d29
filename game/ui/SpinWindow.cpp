/*
 * Draws a prize first and then turns the wheel to match it, so the animation never decides the
 * result. A press leads through the rewarded advertisement to StartSpin, which stores the drawn
 * row's Index in spinIndex and starts the tween; OnSpinComplete pays that same index. The running
 * tween doubles as the busy flag that blocks both buttons. Without a wheel, or with reduced
 * motion, the payment follows at once.
 */
#include "game/ui/SpinWindow.h"

#include "game/core/Send.h"
#include "game/core/SettingsMgr.h"
#include "game/core/ToolMgr.h"
#include "game/core/UiSprites.h"
#include "game/core/Util.h"
#include "game/features/AdPlacement.h"
#include "game/features/SpinMgr.h"
#include "game/model/CurrencyMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <string>

// ---- Segments -----------------------------------------------------------------------------------------

SpinView::SpinView(eng::GameObject& go)
    : itemGO(&go), imgIcon(Util::GetChildControl<eng::ui::Image>(&go, "Image")),
      txtCount(Util::GetChildControl<eng::ui::Text>(&go, "Text")) {}

void SpinView::SetData(const SpinInfo& info, float _angle) {
  // Only the address is kept, so the row must stay in place in the spin table while this view can
  // be read; each RefreshList points the views at the rows again.
  spinInfo = &info;
  angle = _angle;
  itemGO->transform().setLocalEulerAngles({0.0f, 0.0f, angle});
  const double value = info.GetRewardValue();
  switch (info.refSpin->RewardType) {
    case RewardType::Diamond:
      Util::SetSprite(imgIcon, UiSprites::Diamond, UiSprites::Atlas, false);
      if (txtCount) txtCount->setText(eng::text::toString(value));
      break;
    case RewardType::Coin:
      Util::SetSprite(imgIcon, UiSprites::Coin, UiSprites::Atlas, false);
      if (txtCount) txtCount->setText(ToolMgr::Instance().ACNum(value, false, 3));
      break;
    case RewardType::Item: break;
  }
  Util::SetExpandActive(itemGO, true);
}

void SpinView::Clear() { Util::SetExpandActive(itemGO, false); }

// ---- Window -------------------------------------------------------------------------------------------

const ClickListener<SpinWindow> SpinWindow::kListeners[] = {
    {&SpinWindow::btnSpin, &SpinWindow::OnSpinClick},
    {&SpinWindow::btnClose, &SpinWindow::OnCloseClick},
};

void SpinWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  btnSpin = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnHire");
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnClose");
  eng::GameObject* wheel = root->find("Root/BG/spinBg");
  if (!wheel) {
    eng::log::error("SpinWindow: no wheel Root/BG/spinBg; a spin pays its prize without turning");
    return;
  }
  spinParent = &wheel->transform();
  // Child order is the segment order: RefreshList pairs child i with row i of the table.
  for (eng::Transform* segment : spinParent->children()) viewList.emplace_back(segment->gameObject());
}

void SpinWindow::InitMsg() { AddClickListeners(this, kListeners); }
void SpinWindow::ClearMsg() { RemoveClickListeners(this, kListeners); }

void SpinWindow::RefreshList() {
  const std::vector<SpinInfo>& rows = SpinMgr::Instance().infoList;
  if (rows.size() != viewList.size())
    eng::log::error("SpinWindow: the wheel has " + std::to_string(viewList.size()) + " segments for " +
                    std::to_string(rows.size()) + " prizes");
  // With 8 rows the step is -45, so segment 2 sits at -90 degrees. An empty table takes 0 to avoid
  // dividing by zero.
  const float step = rows.empty() ? 0.0f : -360.0f / static_cast<float>(rows.size());
  for (std::size_t i = 0; i < viewList.size(); ++i) {
    if (i < rows.size()) viewList[i].SetData(rows[i], step * static_cast<float>(i));
    else viewList[i].Clear();
  }
}

float SpinWindow::WheelAngle() const { return spinParent ? spinParent->localEulerAngles().z : 0.0f; }

void SpinWindow::OnSpinClick() {
  if (IsTurning()) return;
  // A table with nothing to draw would have the player watch the advertisement for nothing.
  if (SpinMgr::Instance().SpinRefusal() == Refusal::NothingToGrant) {
    eng::log::error("SpinWindow: the spin table has no prize to draw");
    return;
  }
  // StartSpin runs from the advertisement's callback, not from the press itself, so nothing is
  // drawn until then.
  TryShowRewardAD("Spin", [this] { StartSpin(); });
}

void SpinWindow::StartSpin() {
  spinIndex = SpinMgr::Instance().GetSpinIndex();
  if (!spinParent) {
    OnSpinComplete();
    return;
  }
  float target = 0.0f;
  // The draw gives a row's Index, which need not be its position, so the segment is found by
  // comparing. The wheel must cancel the segment's own angle: one at -90 needs the wheel at 90.
  // With no match the target stays 0, and the prize is still paid by its index.
  for (const SpinView& view : viewList)
    if (view.Info() && view.Info()->refSpin->Index == spinIndex) target = -view.Angle();
  if (SettingsMgr::Instance().ReducedMotion()) {
    // No turn: the drawn segment is under the pointer at once, and the prize is paid.
    const eng::Vec3 angles = spinParent->localEulerAngles();
    spinParent->setLocalEulerAngles({angles.x, angles.y, target});
    OnSpinComplete();
    return;
  }
  // The tween rotates by an amount, not to an angle, so the present rotation is taken off first.
  // From 45 to a target of 90 the turn is 45 + 1080 = 1125 degrees; from 270 to 90 it is -180 +
  // 1080 = 900, so the wheel still turns the same way.
  const float turn = target - WheelAngle() + EXTRA_TURNS;
  tweener = eng::tw::rotateLocalBy(*spinParent, {0.0f, 0.0f, turn}, SPIN_TIME).unscaled().onComplete([this] {
    OnSpinComplete();
  });
}

void SpinWindow::OnSpinComplete() {
  // Dropping the tween makes IsTurning false, which lets the spin and close buttons work again
  // even when the payment below is refused.
  tweener = {};
  const SpinInfo* info = SpinMgr::Instance().GetSpinInfo(spinIndex);
  // The row is read only after the payment has succeeded; a refused one flies no icons.
  if (!SpinMgr::Instance().PayReward(spinIndex)) return;
  const bool diamond = info->refSpin->RewardType == RewardType::Diamond;
  const int icons = diamond ? static_cast<int>(info->GetRewardValue()) : FLY_COIN_COUNT;
  Send::SendMsg(SendType::ShowFlyCoin, {std::any(diamond ? CurrencyType::Diamond : CurrencyType::Cash),
                                        std::any(transform().position()), std::any(icons)});
}

void SpinWindow::OnCloseClick() {
  if (IsTurning()) return;
  CloseWindow();
}
