/*
 * Binds the rows to small handlers that read a value from SettingsMgr, write the changed one back
 * and call Refresh. Refresh reads everything again, so a row shows what the manager holds and not
 * what the handler asked for; the window keeps no copy of a setting. The language goes another
 * way: it is saved under its own key and applied by SwitchLanguage. Export, import and statistics
 * are handed on to other classes.
 */
#include "game/ui/SettingsWindow.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveTransfer.h"
#include "game/core/SettingsMgr.h"
#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/features/MsgTip.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/WindowMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

// Takes a number that is a percentage already. A float goes to the overload further down, which
// multiplies by 100 first; the argument's type alone picks between them.
std::string PercentText(int percent) { return std::to_string(percent) + "%"; }

// The choice after current in a setting's round of choices (the first when current is not among them).
template <std::size_t N>
int NextChoice(const int (&choices)[N], int current) {
  // In a round of 100, 75, 50 with current at 50, at is 2 and (2 + 1) % 3 is 0, so the next choice
  // is 100 again.
  const auto at = static_cast<std::size_t>(std::find(std::begin(choices), std::end(choices), current) - choices);
  return choices[(at + 1) % N];
}
// Repeated steps can leave a float slightly off: 0.6999 gives 69.99, which rounds to 70 where a
// plain cast would cut it to 69.
std::string PercentText(float volume) { return PercentText(static_cast<int>(std::lround(volume * 100.0f))); }
std::string OnOff(bool on) { return RefLanguage::GetValue(on ? "On" : "Off"); }

// The two exponent forms are shown by an example, the same in every language.
std::string NotationText(Notation notation) {
  // Without a default, a compiler can warn when a Notation is added and not handled here; what
  // does not return inside the switch gets the translated word below.
  switch (notation) {
  case Notation::Scientific:
    return "1.5e6";
  case Notation::Engineering:
    return "123.4e12";
  case Notation::Suffix:
    break;
  }
  return RefLanguage::GetValue("Suffixes");
}

// Passes over missing controls and unchanged texts, so Refresh can go through all rows after one
// click while setText is called only where a value differs.
void SetText(eng::ui::Text* text, std::string_view value) {
  if (text && text->text() != value) text->setText(std::string(value));
}

// "Space  collect", one shortcut a line: the key as printed on it, what it does in the player's language.
std::string ShortcutLines() {
  std::string lines;
  for (const Shortcut& shortcut : Shortcuts())
    lines += std::string(shortcut.name) + "   " + RefLanguage::GetValue(shortcut.what) + "\n";
  // Every line ends with a break, so the last one comes off. The test is needed because pop_back
  // on an empty string is undefined.
  if (!lines.empty()) lines.pop_back();
  return lines;
}

} // namespace

// The same table attaches and detaches the listeners, so a new button needs a field, a lookup in
// InitCtrl and an entry here.
const ClickListener<SettingsWindow> SettingsWindow::kListeners[] = {
    {&SettingsWindow::btnClose, &SettingsWindow::OnCloseClick},
    {&SettingsWindow::btnEffectsDown, &SettingsWindow::OnEffectsDown},
    {&SettingsWindow::btnEffectsUp, &SettingsWindow::OnEffectsUp},
    {&SettingsWindow::btnMusicDown, &SettingsWindow::OnMusicDown},
    {&SettingsWindow::btnMusicUp, &SettingsWindow::OnMusicUp},
    {&SettingsWindow::btnMute, &SettingsWindow::OnMuteClick},
    {&SettingsWindow::btnNotation, &SettingsWindow::OnNotationClick},
    {&SettingsWindow::btnScaleDown, &SettingsWindow::OnScaleDown},
    {&SettingsWindow::btnScaleUp, &SettingsWindow::OnScaleUp},
    {&SettingsWindow::btnMotion, &SettingsWindow::OnMotionClick},
    {&SettingsWindow::btnFrameCap, &SettingsWindow::OnFrameCapClick},
    {&SettingsWindow::btnRenderScale, &SettingsWindow::OnRenderScaleClick},
    {&SettingsWindow::btnLanguage, &SettingsWindow::OnLanguageClick},
    {&SettingsWindow::btnStats, &SettingsWindow::OnStatsClick},
    {&SettingsWindow::btnExport, &SettingsWindow::OnExportClick},
    {&SettingsWindow::btnImport, &SettingsWindow::OnImportClick},
};

void SettingsWindow::InitCtrl() {
  // The paths below start at Root/BG, not at the window's root; the two lambdas differ only in the
  // type of control they ask for.
  const eng::GameObject* bg = gameObject().find("Root/BG");
  const auto button = [bg](const char* path) { return Util::GetChildControl<eng::ui::Button>(bg, path); };
  const auto text = [bg](const char* path) { return Util::GetChildControl<eng::ui::Text>(bg, path); };
  btnClose = button("btnClose");
  btnEffectsDown = button("Effects/btnMinus");
  btnEffectsUp = button("Effects/btnPlus");
  txtEffects = text("Effects/Value");
  btnMusicDown = button("Music/btnMinus");
  btnMusicUp = button("Music/btnPlus");
  txtMusic = text("Music/Value");
  btnMute = button("Mute/btnValue");
  txtMute = text("Mute/btnValue/Text");
  btnNotation = button("Notation/btnValue");
  txtNotation = text("Notation/btnValue/Text");
  btnScaleDown = button("Scale/btnMinus");
  btnScaleUp = button("Scale/btnPlus");
  txtScale = text("Scale/Value");
  btnMotion = button("Motion/btnValue");
  txtMotion = text("Motion/btnValue/Text");
  btnFrameCap = button("FrameCap/btnValue");
  txtFrameCap = text("FrameCap/btnValue/Text");
  btnRenderScale = button("RenderScale/btnValue");
  txtRenderScale = text("RenderScale/btnValue/Text");
  btnLanguage = button("Language/btnValue");
  txtLanguage = text("Language/btnValue/Text");
  btnExport = button("Buttons/btnExport");
  btnImport = button("Buttons/btnImport");
  btnStats = button("Buttons/btnStats");
  txtKeys = text("Keys/Text");
}

void SettingsWindow::InitMsg() { AddClickListeners(this, kListeners); }
void SettingsWindow::ClearMsg() { RemoveClickListeners(this, kListeners); }

// Translated words such as "On" are looked up anew on each call, which is why RefreshTexts needs
// nothing more than this.
void SettingsWindow::Refresh() {
  const SettingsMgr& s = SettingsMgr::Instance();
  SetText(txtEffects, PercentText(s.EffectsVolume()));
  SetText(txtMusic, PercentText(s.MusicVolume()));
  SetText(txtMute, OnOff(s.Muted()));
  SetText(txtNotation, NotationText(s.GetNotation()));
  SetText(txtScale, PercentText(s.InterfaceScale()));
  SetText(txtMotion, OnOff(s.ReducedMotion()));
  // A cap of 0 or less means no fixed number and shows the word for the display; 60 is put into
  // the pattern and reads "60 fps".
  SetText(txtFrameCap, s.FrameCap() > 0 ? RefLanguage::GetValueParam("{0} fps", {s.FrameCap()})
                                         : RefLanguage::GetValue("Display"));
  SetText(txtRenderScale, PercentText(s.RenderScale()));
  // Each language is named in its own words, so that a player can find theirs.
  SetText(txtLanguage, RefLanguage::CurLang() == SystemLanguage::English ? "English" : "中文");
  SetText(txtKeys, ShortcutLines());
}

void SettingsWindow::OnCloseClick() { CloseWindow(); }

// Either answer is the player's line: where the save went, why an import was refused, or that it loads.
// A path is an argument of the line, never part of its format, so braces in it show as they are.
void SettingsWindow::OnExportClick() { MsgTip::ShowLine(SaveTransfer::ExportSave().line); }
void SettingsWindow::OnImportClick() { MsgTip::ShowLine(SaveTransfer::ImportSave().line); }

void SettingsWindow::OnEffectsDown() {
  SettingsMgr& s = SettingsMgr::Instance();
  // Steps from the stored volume, not from the rounded percentage on screen. This handler applies
  // no limits of its own.
  s.SetEffectsVolume(s.EffectsVolume() - SettingsMgr::kVolumeStep);
  Refresh();
}

void SettingsWindow::OnEffectsUp() {
  SettingsMgr& s = SettingsMgr::Instance();
  s.SetEffectsVolume(s.EffectsVolume() + SettingsMgr::kVolumeStep);
  Refresh();
}

void SettingsWindow::OnMusicDown() {
  SettingsMgr& s = SettingsMgr::Instance();
  s.SetMusicVolume(s.MusicVolume() - SettingsMgr::kVolumeStep);
  Refresh();
}

void SettingsWindow::OnMusicUp() {
  SettingsMgr& s = SettingsMgr::Instance();
  s.SetMusicVolume(s.MusicVolume() + SettingsMgr::kVolumeStep);
  Refresh();
}

void SettingsWindow::OnMuteClick() {
  SettingsMgr& s = SettingsMgr::Instance();
  // Flips the manager's present value, so the press inverts the true state even if it was changed
  // elsewhere since the last Refresh.
  s.SetMuted(!s.Muted());
  Refresh();
}

void SettingsWindow::OnNotationClick() {
  SettingsMgr& s = SettingsMgr::Instance();
  // The 3 is the number of notations, and the cast relies on their values running 0, 1, 2: from 2
  // the next is (2 + 1) % 3 = 0. A new notation has to raise it.
  s.SetNotation(static_cast<Notation>((static_cast<int>(s.GetNotation()) + 1) % 3));
  Refresh();
}

void SettingsWindow::OnScaleDown() {
  SettingsMgr& s = SettingsMgr::Instance();
  // The interface scale moves by a fixed step in two directions, unlike the render scale, which
  // goes round a list.
  s.SetInterfaceScale(s.InterfaceScale() - SettingsMgr::kInterfaceScaleStep);
  Refresh();
}

void SettingsWindow::OnScaleUp() {
  SettingsMgr& s = SettingsMgr::Instance();
  s.SetInterfaceScale(s.InterfaceScale() + SettingsMgr::kInterfaceScaleStep);
  Refresh();
}

void SettingsWindow::OnMotionClick() {
  SettingsMgr& s = SettingsMgr::Instance();
  s.SetReducedMotion(!s.ReducedMotion());
  Refresh();
}

void SettingsWindow::OnFrameCapClick() {
  SettingsMgr& s = SettingsMgr::Instance();
  // With the round 30, 60, display rate, a cap of 30 becomes 60, and the last entry leads back to
  // 30.
  s.SetFrameCap(NextChoice(SettingsMgr::kFrameCaps, s.FrameCap()));
  Refresh();
}

void SettingsWindow::OnRenderScaleClick() {
  SettingsMgr& s = SettingsMgr::Instance();
  // From 75 at index 1 the next press gives 50 at index 2, and the one after that returns to 100.
  s.SetRenderScale(NextChoice(SettingsMgr::kRenderScales, s.RenderScale()));
  Refresh();
}

void SettingsWindow::OnLanguageClick() {
  // Any current language other than English leads to English, so this is a switch between two; a
  // third language would need a round like NextChoice.
  const SystemLanguage next =
      RefLanguage::CurLang() == SystemLanguage::English ? SystemLanguage::ChineseSimplified : SystemLanguage::English;
  // Kept for the next start, as the other settings are.
  LocalSave::SetString(SaveKeys::Language, LanguageCode(next));
  // Comes after the save, so the stored code is already the new one while the switch runs.
  SwitchLanguage(next);
}

// The window is opened by name, which spares this file its class; the string has to match the name
// that WindowMgr knows.
void SettingsWindow::OnStatsClick() { WindowMgr::Instance().OpenWindow("StatsWindow"); }
