// The settings window, opened from the HUD's gear or with Esc: each row shows a setting and changes it at
// once through the settings manager (the language through the language table); the save's export and
// import, the statistics window and the list of keyboard shortcuts sit below the rows.
#pragma once

#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

namespace eng::ui {
class Button;
class Text;
} // namespace eng::ui

class SettingsWindow final : public BaseWindowWrapper<SettingsWindow> {
public:
  SettingsWindow() = default;
  SettingsWindow(const SettingsWindow& other) : BaseWindowWrapper(other) {}

  // Every row's value as the settings hold it.
  void Refresh();

protected:
  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }
  void RefreshTexts() override { Refresh(); }
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnCloseClick();
  void OnExportClick();
  void OnImportClick();
  void OnEffectsDown();
  void OnEffectsUp();
  void OnMusicDown();
  void OnMusicUp();
  void OnMuteClick();
  void OnNotationClick();   // suffixes, scientific, engineering, round again
  void OnScaleDown();
  void OnScaleUp();
  void OnMotionClick();
  void OnFrameCapClick();   // 30, 60, the display's rate, round again
  void OnRenderScaleClick();  // the factory at 100, 75, 50 % of the window, round again
  void OnLanguageClick();   // English and Chinese in turn
  void OnStatsClick();

  static const ClickListener<SettingsWindow> kListeners[];

  eng::ui::Button* btnClose = nullptr;
  eng::ui::Button* btnEffectsDown = nullptr;
  eng::ui::Button* btnEffectsUp = nullptr;
  eng::ui::Text* txtEffects = nullptr;
  eng::ui::Button* btnMusicDown = nullptr;
  eng::ui::Button* btnMusicUp = nullptr;
  eng::ui::Text* txtMusic = nullptr;
  eng::ui::Button* btnMute = nullptr;
  eng::ui::Text* txtMute = nullptr;
  eng::ui::Button* btnNotation = nullptr;
  eng::ui::Text* txtNotation = nullptr;
  eng::ui::Button* btnScaleDown = nullptr;
  eng::ui::Button* btnScaleUp = nullptr;
  eng::ui::Text* txtScale = nullptr;
  eng::ui::Button* btnMotion = nullptr;
  eng::ui::Text* txtMotion = nullptr;
  eng::ui::Button* btnFrameCap = nullptr;
  eng::ui::Text* txtFrameCap = nullptr;
  eng::ui::Button* btnRenderScale = nullptr;
  eng::ui::Text* txtRenderScale = nullptr;
  eng::ui::Button* btnLanguage = nullptr;
  eng::ui::Text* txtLanguage = nullptr;
  eng::ui::Button* btnExport = nullptr;
  eng::ui::Button* btnImport = nullptr;
  eng::ui::Button* btnStats = nullptr;
  eng::ui::Text* txtKeys = nullptr;
};
