// The HUD's counters of cash and diamonds, their add buttons (both open the shop), the close button that a
// window without one of its own borrows (the shop), and the coins and diamonds that fly to the counters
// when a reward is paid. Drawn above the shop, whose only way out is this close button.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

#include "engine/core/Math.h"

#include <string>

namespace eng::ui {
class Button;
class Image;
class Text;
} // namespace eng::ui

class TopDataWindow final : public BaseWindowWrapper<TopDataWindow> {
public:
  static constexpr float FLY_RADIUS = 0.75f;  // how far each icon bursts out before it flies
  static constexpr float FLY_SIZE = 1.0f;

  TopDataWindow() = default;
  TopDataWindow(const TopDataWindow& other) : BaseWindowWrapper(other) {}

  // Both counters in the short form of amounts.
  void RefreshCurrency();
  // count icons of the currency ("coin_02", "diamond_11") burst out at startPos, a world position, and fly
  // to its counter; the counters change only when the currency itself does.
  void ShowFlyEffect(CurrencyType type, eng::Vec3 startPos, int count);

  const std::string& CloseWindowName() const { return closeWindowName; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override { RefreshCurrency(); }
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnCurrencyChange(MsgArgs& args);
  void OnShowTopClose(MsgArgs& args);  // [0] string: the window the close button closes
  void OnShowFlyCoin(MsgArgs& args);   // [0] CurrencyType, [1] Vec3 start, [2] int count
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
