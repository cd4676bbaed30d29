/*
 * Shows the prestige stage of a floor and runs its reset. SetData stores a borrowed floor pointer,
 * and Refresh turns it into the texts, the medal and the state of the button. A press on reset
 * leads through the advertisement to SuccessAD, which upgrades the floor and closes the window.
 */
#include "game/ui/ResetFloorWindow.h"

#include "game/core/UiSprites.h"
#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/features/AdPlacement.h"
#include "game/model/FloorInfo.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

const ClickListener<ResetFloorWindow> ResetFloorWindow::kListeners[] = {
    {&ResetFloorWindow::btnReset, &ResetFloorWindow::OnBtnResetClick},
    {&ResetFloorWindow::btnClose, &ResetFloorWindow::OnBtnCloseClick},
};

void ResetFloorWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  txtCurStage = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/txtCurStage");
  txtNextStage = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/BG/txtNextStage");
  txtProfit = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/BG/txtProfit");
  imgIcon = Util::GetChildControl<eng::ui::Image>(root, "Root/BG/BG/imgIcon");
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnClose");
  btnReset = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/Buttons/btnAD");
}

void ResetFloorWindow::InitMsg() { AddClickListeners(this, kListeners); }
void ResetFloorWindow::ClearMsg() { RemoveClickListeners(this, kListeners); }

void ResetFloorWindow::SetData(FloorInfo* floor) {
  if (!floor) {
    eng::log::error("FloorInfo is null!");
    return;
  }
  floorInfo = floor;
  Refresh();
}

void ResetFloorWindow::Refresh() {
  // OnPreOpen comes here before the first SetData, when there is no floor to read yet.
  if (!floorInfo) return;
  // Only the first text is about stage s: with s at 2 it names stage 2, while the medal, the next
  // stage and the profit are those of stage 3.
  const int s = floorInfo->PrestigeLv();
  Util::SetSprite(imgIcon, UiSprites::RankMedal(s + 1), UiSprites::Atlas, false);
  Util::SetTextFormat(txtCurStage, RefLanguage::GetValue("Stage {0} - {1}"), {s, RefLanguage::GetValue("MAX")});
  Util::SetTextFormat(txtNextStage, RefLanguage::GetValue("Stage {0}"), {s + 1});
  // The profit is treated as a multiplier, so 1 comes off to leave the gain: 1.5 becomes 0.5 and
  // reads 50%.
  const double profit = floorInfo->GetPrestigeProfit(s + 1) - 1.0;
  Util::SetTextFormat(txtProfit, RefLanguage::GetValue("Profit + {0}"), {eng::text::toString(profit, "0%")});
  // The button state is as old as the last Refresh, which is why SuccessAD asks for the refusal
  // again.
  if (btnReset) btnReset->setInteractable(floorInfo->PrestigeRefusal() == Refusal::None);
}

void ResetFloorWindow::OnBtnResetClick() {
  if (!floorInfo) {
    eng::log::error("FloorInfo is null!");
    return;
  }
  TryShowRewardAD("Prestige", [this] { SuccessAD(); });
}

// Runs as the advertisement's callback. The window closes even when the floor can no longer be
// reset.
void ResetFloorWindow::SuccessAD() {
  // The window offers a reset only while the floor can take one; a paid advertisement changes nothing else.
  if (floorInfo && floorInfo->PrestigeRefusal() == Refusal::None) floorInfo->PrestigeUpgrade();
  CloseWindow();
}

void ResetFloorWindow::OnBtnCloseClick() { CloseWindow(); }
