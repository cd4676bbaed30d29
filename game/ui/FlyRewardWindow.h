// The flying reward's card: free cash, a speed boost (five minutes) or auto-collect (ten minutes), taken by
// watching a rewarded advertisement ("fly"). Closing it grants nothing.
#pragma once

#include "game/ui/BaseWindow.h"
#include "game/ui/FlyRewardType.h"
#include "game/ui/UiListeners.h"

#include "engine/tween/Tween.h"

namespace eng {
class Transform;
} // namespace eng
namespace eng::ui {
class Button;
class Image;
class Text;
} // namespace eng::ui

class FlyRewardWindow final : public BaseWindowWrapper<FlyRewardWindow> {
public:
  using BaseWindowWrapper::BaseWindowWrapper;

  // Fills the card for the kind (reward is the cash of a Coin reward) and opens it.
  void OpenWindow(FlyRewardType type, double reward);

  FlyRewardType CurRewardType() const { return curRewardType; }
  double Reward() const { return reward; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override;  // the card at scale 0
  void OnOpen() override;     // and popping up to 1 in 0.3 s
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshTexts() override { ShowReward(); }

private:
  void ShowReward();  // the title, the text or amount and the picture of the reward offered
  void OnBtnRewardClick();
  void OnBtnCloseClick();
  // The advertisement has paid: the boost or auto-collect starts, or the cash is added.
  void SuccessAD();

  static const ClickListener<FlyRewardWindow> kListeners[];

  eng::Transform* bg = nullptr;
  eng::ui::Button* btnClose = nullptr;
  eng::ui::Text* txtTitle = nullptr;
  eng::ui::Image* imgIcon = nullptr;
  eng::ui::Text* txtDesc = nullptr;
  eng::ui::Text* txtReward = nullptr;
  eng::ui::Button* btnCollect = nullptr;
  eng::ui::Button* btnBoost = nullptr;
  eng::ui::Button* btnAutoCollect = nullptr;
  eng::tw::Tween popTW;
  double reward = 0.0;
  FlyRewardType curRewardType = FlyRewardType::Coin;
};
