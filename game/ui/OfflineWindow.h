// Welcome back: after at least a minute away with income, the offline manager opens this window with the
// seconds away. Beside what the factories earned meanwhile, it offers a bonus of the full income over that
// time: twice for a rewarded advertisement ("Offline"), three times for 50 diamonds. Closing adds nothing.
#pragma once

#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

#include <cstdint>

namespace eng::ui {
class Button;
class Text;
} // namespace eng::ui

class OfflineWindow final : public BaseWindowWrapper<OfflineWindow> {
public:
  static constexpr int diamondCost = 50;

  using BaseWindowWrapper::BaseWindowWrapper;

  // Opens the window when the income over the seconds away is worth anything.
  void OpenWindow(std::int64_t seconds);

  double Reward() const { return reward; }

protected:
  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnBtnADClick();
  void OnBtnDiamondClick();
  void OnBtnCloseClick();
  // Adds the bonus times mul to the cash, the coins flying from the window.
  void Collect(int mul);

  static const ClickListener<OfflineWindow> kListeners[];

  eng::ui::Button* btnClose = nullptr;
  eng::ui::Text* txtCount = nullptr;
  eng::ui::Button* btnAD = nullptr;
  eng::ui::Button* btnDiamond = nullptr;
  eng::ui::Text* txtCost = nullptr;
  double reward = 0.0;
};
