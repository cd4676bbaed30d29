// The HUD's counters of cash and diamonds, their add buttons (both open the shop), the close button that a
// window without one of its own borrows (the shop). Drawn above the shop, whose only way out is this close
// button.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

#include <string>

namespace eng::ui {
class Button;
class Image;
class Text;
} // namespace eng::ui

class TopDataWindow final : public BaseWindowWrapper<TopDataWindow> {
public:
  TopDataWindow() = default;
  TopDataWindow(const TopDataWindow& other) : BaseWindowWrapper(other) {}

  // Both counters in the short form of amounts.
  void RefreshCurrency();

  const std::string& CloseWindowName() const { return closeWindowName; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override { RefreshCurrency(); }
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnCurrencyChange(MsgArgs& args);
  void OnShowTopClose(MsgArgs& args);  // [0] string: the window the close button closes
  void OnBtnAddClick();
  // Closes the remembered window, once; the name stays remembered and the button hides.
  void OnBtnCloseClick();

  static const ClickListener<TopDataWindow> kListeners[];
  MsgSubscriptions m_msgs;

  eng::ui::Text* txtCurrency = nullptr;
  eng::ui::Text* txtDiamond = nullptr;
  eng::ui::Image* imgCoin = nullptr;
  eng::ui::Image* imgDiamond = nullptr;
  eng::ui::Button* btnAddMoney = nullptr;
  eng::ui::Button* btnAddDiamond = nullptr;
  eng::ui::Button* btnClose = nullptr;
  std::string closeWindowName;
};
