// The windows a tip icon of the HUD opens: a guide (its "GO" opens the feature it points to), a news item
// (never offered) and a cash gift (collected as it is, or ten times after a rewarded advertisement).
// Closing any of them hands the tip back to its group, which frees its place in the strip.
//
//   TipInfoWindow<T>   the controls every tip window shares and the hand-back on closing
//   TipGuideWindow     a guide tip; "GO" for research, the shop and the wheel, "OK" for the others
//   TipNewsWindow      a news tip's title and text
//   TipGiftWindow      a cash gift; its OK button shows 2 s after the first opening
#pragma once

#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

#include "engine/scene/Routine.h"

namespace eng::ui {
class Button;
class Image;
class Text;
} // namespace eng::ui

class TipInfo;
class TipGiftInfo;
class TipGuideInfo;
class TipNewsInfo;

template <class T>
class TipInfoWindow : public BaseWindowWrapper<T> {
public:
  TipInfoWindow() = default;
  TipInfoWindow(const TipInfoWindow& other) : BaseWindowWrapper<T>(other) {}

  TipInfo* Tip() const { return tipInfo; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }
  void RefreshTexts() override { Refresh(); }
  void InitMsg() override;
  void ClearMsg() override;
  // Hands the tip back to its group and forgets it.
  void OnPreClose() override;

  virtual void OnCloseClick() {}
  virtual void OnOKClick() {}
  virtual void Refresh() {}

  eng::ui::Button* btnClose = nullptr;
  eng::ui::Button* btnOK = nullptr;
  eng::ui::Text* txtTitle = nullptr;
  eng::ui::Text* txtBtn = nullptr;
  eng::ui::Image* imgIcon = nullptr;
  TipInfo* tipInfo = nullptr;

private:
  // Through these two the concrete window's own OnCloseClick and OnOKClick run.
  void CloseClicked() { OnCloseClick(); }
  void OKClicked() { OnOKClick(); }

  static const ClickListener<TipInfoWindow> kListeners[];
};

class TipGuideWindow final : public TipInfoWindow<TipGuideWindow> {
public:
  using TipInfoWindow::TipInfoWindow;

  // Takes the tip before the window opens; anything but a guide tip is logged.
  void SetData(TipInfo* tip);
  TipGuideInfo* Guide() const { return tipGuideInfo; }

protected:
  void InitCtrl() override;
  void OnPreClose() override;
  void OnCloseClick() override { CloseWindow(); }
  // Opens the wheel, the shop or the research window for those guides, then closes.
  void OnOKClick() override;
  void Refresh() override;

private:
  TipGuideInfo* tipGuideInfo = nullptr;
  eng::ui::Text* txtDesc = nullptr;
};

class TipNewsWindow final : public TipInfoWindow<TipNewsWindow> {
public:
  using TipInfoWindow::TipInfoWindow;

  // Takes the tip before the window opens; anything but a news tip is logged.
  void SetData(TipInfo* tip);

protected:
  void InitCtrl() override;
  void OnPreClose() override;
  void OnCloseClick() override { CloseWindow(); }
  void OnOKClick() override { CloseWindow(); }
  void Refresh() override;

private:
  TipNewsInfo* tipNewsInfo = nullptr;
  eng::ui::Text* txtNewsTitle = nullptr;
  eng::ui::Text* txtNewsDesc = nullptr;
};

class TipGiftWindow final : public TipInfoWindow<TipGiftWindow> {
public:
  static constexpr float adMul = 10.0f;
  static constexpr float OK_DELAY = 2.0f;  // seconds before the plain collect button shows, the first time

  using TipInfoWindow::TipInfoWindow;

  // Takes the gift, values it and opens the window; anything but a gift tip is logged and nothing opens.
  void OpenWindow(TipInfo* tip);
  // Pays the gift times mul (the coins fly from the advertisement button) and closes.
  void CollectReward(float mul);

  double Reward() const { return reward; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void OnPreClose() override;
  void OnCloseClick() override { CloseWindow(); }
  void OnOKClick() override { CollectReward(1.0f); }
  void Refresh() override;

private:
  // Ten times the gift after a rewarded advertisement "TipGift"; without one ready the player is told.
  void OnADClick();

  static const ClickListener<TipGiftWindow> kListeners[];

  TipGiftInfo* tipGiftInfo = nullptr;
  eng::ui::Text* txtDesc = nullptr;
  eng::ui::Text* txtRewardCount = nullptr;
  eng::ui::Button* btnAD = nullptr;
  eng::ui::Text* txtAdMul = nullptr;
  eng::ui::Text* txtADReward = nullptr;
  double reward = 0.0;
  eng::RoutineHandle delayRoutine;
};
