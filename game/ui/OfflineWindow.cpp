/*
 * Turns the seconds away into a cash bonus and pays a multiple of it for an advertisement or
 * diamonds. OpenWindow stores the reward before it shows the window, and Collect reads that stored
 * amount later, so the sum paid is the sum shown times the multiplier. Both paying paths end with
 * Collect and then CloseWindow.
 */
#include "game/ui/OfflineWindow.h"

#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/features/AdPlacement.h"
#include "game/features/MsgTip.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/WindowMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <string>

const ClickListener<OfflineWindow> OfflineWindow::kListeners[] = {
    {&OfflineWindow::btnClose, &OfflineWindow::OnBtnCloseClick},
    {&OfflineWindow::btnAD, &OfflineWindow::OnBtnADClick},
    {&OfflineWindow::btnDiamond, &OfflineWindow::OnBtnDiamondClick},
};

void OfflineWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnClose");
  txtCount = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/missionsBg/txtCount");
  btnAD = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnAD");
  btnDiamond = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnDiamond");
  txtCost = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/btnDiamond/txtCount");
}

void OfflineWindow::OpenWindow(std::int64_t seconds) {
  const double value = FactoryMgr::Instance().FactorysPerSecondIncome * static_cast<double>(seconds);
  // The negated comparison turns away NaN as well as zero and negative income.
  if (!(value > 0.0)) return;
  reward = value;
  // At 200 a second and 90 seconds away this shows 18000, the amount before the factor 2 or 3.
  if (txtCount) txtCount->setText(ToolMgr::Instance().ACNum(reward, false, 3));
  if (txtCost) txtCost->setText(std::to_string(diamondCost));
  WindowMgr::Instance().OpenWindow<OfflineWindow>();
}

void OfflineWindow::InitMsg() { AddClickListeners(this, kListeners); }
void OfflineWindow::ClearMsg() { RemoveClickListeners(this, kListeners); }

void OfflineWindow::OnBtnADClick() {
  // The callback captures this, so the window object must still exist when it runs.
  TryShowRewardAD("Offline", [this] {
    Collect(2);
    CloseWindow();
  });
}

void OfflineWindow::OnBtnDiamondClick() {
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  // Checked before the charge: with 49 diamonds the tip appears and the window stays open, with
  // exactly 50 the bonus is bought and 0 remain.
  if (wallet.Diamond() < diamondCost) {
    MsgTip::ShowTip("Not much diamonds");
    return;
  }
  wallet.AddDiamond(-diamondCost);
  Collect(3);
  CloseWindow();
}

void OfflineWindow::OnBtnCloseClick() { CloseWindow(); }

void OfflineWindow::Collect(int mul) {
  CurrencyMgr::Instance().AddCoin(reward * mul);
  Send::SendMsg(SendType::ShowFlyCoin, {std::any(CurrencyType::Cash), std::any(transform().position()), std::any(20)});
}
