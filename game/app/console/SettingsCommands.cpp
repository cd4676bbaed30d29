// The commands of the player's settings: the notation of amounts, and every setting at once.
#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/DevConsole.h"
#include "game/core/SettingsMgr.h"
#include "game/data/RefLanguage.h"

#include <ostream>

namespace {

using Args = DevConsole::Args;

// Shows the player's settings and changes one of them, the notation of amounts. NotationCommand
// sets it only when a word is given and recognised, and then reads it back from SettingsMgr, so
// the bare command and a change end in the same line. An unknown name leaves the setting as it
// was.
void NotationCommand(DevConsole& console, const Args& args) {
  SettingsMgr& settings = SettingsMgr::Instance();
  if (!args.empty()) {
    const auto notation = NotationFromName(args[0]);
    if (!notation) {
      console.Out() << "notation is suffix, scientific or engineering, not \"" << args[0] << "\"\n";
      return;
    }
    settings.SetNotation(*notation);
  }
  console.Out() << "notation " << NotationName(settings.GetNotation()) << "\n";
}

// The added half rounds to the nearest whole percent, as the cast alone cuts off: 0.375 gives
// 37.5, then 38, not 37.
std::string Percent(float volume) { return std::to_string(static_cast<int>(volume * 100.0f + 0.5f)) + " %"; }

void Settings(DevConsole& console, const Args&) {
  const SettingsMgr& s = SettingsMgr::Instance();
  // Volumes are fractions and go through Percent, while both scales are already percentages. A
  // frame cap of 0 or less reads "display" instead of a number.
  console.Out() << "effects volume " << Percent(s.EffectsVolume()) << ", music volume " << Percent(s.MusicVolume())
                << (s.Muted() ? ", muted" : "") << "\n"
                << "notation " << NotationName(s.GetNotation()) << "\n"
                << "interface scale " << s.InterfaceScale() << " %\n"
                << "reduced motion " << (s.ReducedMotion() ? "on" : "off") << "\n"
                << "frame cap " << (s.FrameCap() > 0 ? std::to_string(s.FrameCap()) : std::string("display")) << "\n"
                << "render scale " << s.RenderScale() << " %\n"
                << "language " << LanguageCode(RefLanguage::CurLang()) << "\n";
}

} // namespace

void AddSettingsCommands(DevConsole& console) {
  console.Add({"notation", "[suffix|scientific|engineering]",
               "how amounts are written: with unit suffixes (1.5M), 1.5e6, or 123.4e12 (exponents in threes)", 0, 1,
               NotationCommand});
  console.Add({"settings", "", "the player's settings: volumes, notation, interface scale, motion, frame cap, "
                               "language", 0, 0, Settings});
}
