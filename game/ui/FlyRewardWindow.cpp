/*
 * Fills a card for one of three reward kinds, opens it and pays out once the advertisement
 * succeeds. OpenWindow stores the kind and amount, which ShowReward reads for the texts and
 * SuccessAD reads for the payout. A click on a reward button just starts the advertisement; the
 * grant waits for its callback. Boost and auto-collect are handed on as messages, while cash is
 * added here.
 */
#include "game/ui/FlyRewardWindow.h"

#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/core/UiSprites.h"
#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/features/AdPlacement.h"
#include "game/model/CurrencyMgr.h"
#include "game/ui/WindowMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

// The three reward buttons share one handler, which needs no argument because curRewardType
// already tells the kind. InitMsg and ClearMsg use this same table, so what is added is also what
// is removed.
const ClickListener<FlyRewardWindow> FlyRewardWindow::kListeners[] = {
    {&FlyRewardWindow::btnCollect, &FlyRewardWindow::OnBtnRewardClick},
    {&FlyRewardWindow::btnBoost, &FlyRewardWindow::OnBtnRewardClick},
    {&FlyRewardWindow::btnAutoCollect, &FlyRewardWindow::OnBtnRewardClick},
    {&FlyRewardWindow::btnClose, &FlyRewardWindow::OnBtnCloseClick},
};

void FlyRewardWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  if (eng::GameObject* card = root->find("Root/BG")) bg = &card->transform();
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnClose");
  txtTitle = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/title");
  imgIcon = Util::GetChildControl<eng::ui::Image>(root, "Root/BG/BG/imgIcon");
  txtDesc = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/Text (1)");
  txtReward = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/BG/txtCount");
  btnCollect = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnCollect");
  btnBoost = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnBoost");
  btnAutoCollect = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnAutoCollect");
}

// The kind and amount are stored first because ShowReward reads them from the members, also when
// RefreshTexts calls it later. A Coin reward shows the amount and hides the description; the other
// two kinds do the reverse.
void FlyRewardWindow::OpenWindow(FlyRewardType type, double value) {
  curRewardType = type;
  reward = value;
  const bool coin = type == FlyRewardType::Coin;
  if (txtReward) Util::SetExpandActive(&txtReward->gameObject(), coin);
  if (txtDesc) Util::SetExpandActive(&txtDesc->gameObject(), !coin);
  ShowReward();
  const struct {
    eng::ui::Button* button;
    FlyRewardType type;
  } buttons[] = {{btnCollect, FlyRewardType::Coin},
                 {btnBoost, FlyRewardType::Boost},
                 {btnAutoCollect, FlyRewardType::AutoCollect}};
  // Just the button of the offered kind stays shown: for Boost, btnBoost is turned on and the
  // other two off.
  for (const auto& b : buttons)
    if (b.button) Util::SetExpandActive(&b.button->gameObject(), b.type == type);
  WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::ShowReward() {
  switch (curRewardType) {
    case FlyRewardType::Boost:
      if (txtTitle) txtTitle->setText(RefLanguage::GetValue("Boost"));
      if (txtDesc) txtDesc->setText(RefLanguage::GetValue("SPEED UP YOUR PRODUCTION FOR 5 MIN!"));
      Util::SetSprite(imgIcon, UiSprites::RewardBoost, UiSprites::Atlas, false);
      break;
    case FlyRewardType::AutoCollect:
      if (txtTitle) txtTitle->setText(RefLanguage::GetValue("Auto Collect"));
      if (txtDesc) txtDesc->setText(RefLanguage::GetValue("AUTO COLLECT IN ALL FACTORIES FOR 10 MIN!"));
      Util::SetSprite(imgIcon, UiSprites::RewardAutoCollect, UiSprites::Atlas, false);
      break;
    case FlyRewardType::Coin:
      if (txtTitle) txtTitle->setText(RefLanguage::GetValue("Free Cash"));
      if (txtReward) txtReward->setText(ToolMgr::Instance().ACNum(reward, false, 3));
      Util::SetSprite(imgIcon, UiSprites::RewardCash, UiSprites::Atlas, false);
      break;
  }
}

// A pop still running from an earlier opening is killed first, or it could go on scaling the card
// after the reset to 0.
void FlyRewardWindow::OnPreOpen() {
  popTW.kill();
  if (bg) bg->setLocalScale(eng::Vec3(0.0f));
}

void FlyRewardWindow::OnOpen() {
  if (bg) popTW = eng::tw::scale(*bg, 1.0f, 0.3f).unscaled();
}

void FlyRewardWindow::InitMsg() { AddClickListeners(this, kListeners); }
void FlyRewardWindow::ClearMsg() { RemoveClickListeners(this, kListeners); }

// Nothing is granted at the click: SuccessAD runs as the callback and works from this window's
// members, so the window object must still exist by then.
void FlyRewardWindow::OnBtnRewardClick() { TryShowRewardAD("fly", [this] { SuccessAD(); }); }

void FlyRewardWindow::SuccessAD() {
  switch (curRewardType) {
    case FlyRewardType::Boost: Send::SendMsg(SendType::OpenBoost); break;
    case FlyRewardType::AutoCollect: Send::SendMsg(SendType::OpenAutoCollect); break;
    case FlyRewardType::Coin:
      CurrencyMgr::Instance().AddCoin(reward);
      // The coins fly from the button, so its position is read before the window closes. Without
      // the button the cash is still added and just the flight is skipped.
      if (btnCollect)
        Send::SendMsg(SendType::ShowFlyCoin,
                      {std::any(CurrencyType::Cash), std::any(btnCollect->transform().position()), std::any(15)});
      break;
  }
  CloseWindow();
}

void FlyRewardWindow::OnBtnCloseClick() { CloseWindow(); }
