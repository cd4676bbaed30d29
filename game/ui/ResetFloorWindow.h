// A floor's prestige: its stage now and the next one, the profit the next stage adds and its rank medal.
// Reset starts over at level 1 at the next stage, after a rewarded advertisement ("Prestige"); the button
// takes no press while the floor cannot be reset.
#pragma once

#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

class FloorInfo;

namespace eng::ui {
class Button;
class Image;
class Text;
} // namespace eng::ui

class ResetFloorWindow final : public BaseWindowWrapper<ResetFloorWindow> {
public:
  using BaseWindowWrapper::BaseWindowWrapper;

  // Called right after the window opens from the floor's prestige button; without a floor the window
  // stays as it was.
  void SetData(FloorInfo* floor);
  void Refresh();  // reads the floor again

  const FloorInfo* Floor() const { return floorInfo; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }
  void RefreshTexts() override { Refresh(); }
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnBtnResetClick();
  void OnBtnCloseClick();
  void SuccessAD();

  static const ClickListener<ResetFloorWindow> kListeners[];

  eng::ui::Text* txtCurStage = nullptr;
  eng::ui::Text* txtNextStage = nullptr;
  eng::ui::Text* txtProfit = nullptr;
  eng::ui::Image* imgIcon = nullptr;
  eng::ui::Button* btnClose = nullptr;
  eng::ui::Button* btnReset = nullptr;
  FloorInfo* floorInfo = nullptr;
};
