// The screen of the simulated advertising network: a full-screen window of the system layer over the whole
// game while an advertisement plays, with its countdown. "Skip" leaves early and pays nothing; the close
// button appears once the advertisement has played to its end, and closing then pays a rewarded one.
// Interstitials show the same way, without a reward.
#pragma once

#include "game/services/SimAdNetwork.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

namespace eng::ui {
class Button;
class Text;
} // namespace eng::ui

class SimAdWindow final : public BaseWindowWrapper<SimAdWindow> {
public:
  using BaseWindowWrapper::BaseWindowWrapper;

  // Makes this window the network's screen.
  static void Install(VexaGames::SimAdNetwork& network);
  // Opens the window over an advertisement that has just opened; false when it cannot be shown.
  static bool Present(VexaGames::AdKind kind);

protected:
  void InitCtrl() override;
  void OnPreOpen() override;
  void RefreshTexts() override { OnPreOpen(); }  // the title, the skip button and the time
  void InitMsg() override;
  void ClearMsg() override;
  // Closing the window any other way closes the advertisement with it, as leaving it does.
  void OnPreClose() override;
  void onUpdate() override;

private:
  void Refresh();
  void OnBtnCloseClick();

  static const ClickListener<SimAdWindow> kListeners[];

  eng::ui::Text* txtTitle = nullptr;
  eng::ui::Text* txtTime = nullptr;
  eng::ui::Button* btnClose = nullptr;
  eng::ui::Button* btnSkip = nullptr;
  eng::ui::Text* txtSkip = nullptr;
  VexaGames::AdKind kind = VexaGames::AdKind::Interstitial;
};
