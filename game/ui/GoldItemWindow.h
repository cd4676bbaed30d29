// The treasure chest a gift tip brings: selling it pays its reward at once (the coins fly from the window)
// and asks for an interstitial advertisement. The gift's place in the tip strip frees as the window closes.
#pragma once

#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

class TipGiftInfo;

namespace eng::ui {
class Button;
class Image;
class Text;
} // namespace eng::ui

class GoldItemWindow final : public BaseWindowWrapper<GoldItemWindow> {
public:
  using BaseWindowWrapper::BaseWindowWrapper;

  // Takes the gift and the factory it was found in, values it and opens the window.
  void OpenWindow(TipGiftInfo* gift, int factoryID);
  void Refresh();

  double Reward() const { return reward; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }
  void RefreshTexts() override { Refresh(); }
  void InitMsg() override;
  void ClearMsg() override;
  void OnPreClose() override;

private:
  void OnBtnSellClick();

  static const ClickListener<GoldItemWindow> kListeners[];

  eng::ui::Button* btnSell = nullptr;
  eng::ui::Text* txtTitle = nullptr;
  eng::ui::Text* txtDesc = nullptr;
  eng::ui::Text* txtCount = nullptr;
  eng::ui::Image* imgIcon = nullptr;
  TipGiftInfo* tipGiftInfo = nullptr;
  int factoryID = 0;
  double reward = 0.0;
};
