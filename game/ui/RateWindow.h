// The rating prompt, asked once when floor 1 reaches level 15 before floor 2 is built. "Yes" hands over to
// the rating request (recorded locally on the desktop), "no" only closes; its texts are the template's.
#pragma once

#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

namespace eng::ui {
class Button;
} // namespace eng::ui

class RateWindow final : public BaseWindowWrapper<RateWindow> {
public:
  RateWindow() = default;
  RateWindow(const RateWindow& other) : BaseWindowWrapper(other) {}

protected:
  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnYesClick();
  void OnNoClick();

  static const ClickListener<RateWindow> kListeners[];

  eng::ui::Button* btnYes = nullptr;
  eng::ui::Button* btnNo = nullptr;
};
