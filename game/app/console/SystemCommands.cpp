// The commands of the run itself: game time passing, time away from the game, saving, export and import, and
// quitting.
#include "game/app/GameStateMgr.h"
#include "game/app/Launch.h"
#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/ConsoleText.h"
#include "game/app/console/DevConsole.h"
#include "game/core/LocalSave.h"
#include "game/core/SaveTransfer.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Parse.h"

#include <cmath>
#include <ostream>

namespace {

using Args = DevConsole::Args;

// Ten years of seconds bound what a command may ask of the frame count and of the wall clock: far
// beyond any test of the game, far within what either can hold.
constexpr double kMaxSeconds = 10.0 * 365.0 * 24.0 * 3600.0;

std::optional<double> ReadSeconds(DevConsole& console, std::string_view word, bool mayBeNegative) {
  const auto seconds = eng::text::parseDouble(word);
  if (!seconds || !std::isfinite(*seconds) || (*seconds < 0.0 && !mayBeNegative)) {
    console.Out() << "seconds must be a number" << (mayBeNegative ? "" : " of 0 or more") << ", not \"" << word
                  << "\"\n";
    return std::nullopt;
  }
  if (std::abs(*seconds) > kMaxSeconds) {
    console.Out() << "seconds must be at most ten years (" << console::Exact(kMaxSeconds) << "), not \"" << word
                  << "\"; nothing changed\n";
    return std::nullopt;
  }
  return seconds;
}

void Wait(DevConsole& console, const Args& args) {
  const auto seconds = ReadSeconds(console, args[0], false);
  if (!seconds) return;
  console.RunFrames(std::llround(*seconds / static_cast<double>(console.FrameSeconds())));
}

// As the player does it: the game loses focus (the leaving time and the save), the wall clock moves,
// the game comes back and pays the time away. A negative time is a clock set back.
void Away(DevConsole& console, const Args& args) {
  const auto seconds = ReadSeconds(console, args[0], true);
  if (!seconds) return;
  eng::App* app = eng::App::current();
  if (!app || !eng::WallClock::simulated()) {
    console.Out() << "away needs a headless run on the simulated wall clock\n";
    return;
  }
  const FactoryMgr& factories = FactoryMgr::Instance();
  const FactoryInfo* factory = factories.FindFactory(factories.CurFactoryID());
  const double before = factory ? factory->Coin() : 0.0;
  app->setFocus(false);
  eng::WallClock::advance(*seconds);
  const std::int64_t off = OfflineMgr::Instance().CountOffTime();
  app->setFocus(true);
  console.Out() << "away " << console::Exact(*seconds) << " s, paid for " << off << " s";
  if (factory) console.Out() << ", factory " << factory->FactoryID << " buffer +" << console::Amount(factory->Coin() - before);
  console.Out() << "\n";
}

void Save(DevConsole& console, const Args&) {
  Launch::SaveData();
  LocalSave::SaveAll();
  if (eng::store().commitFailed()) console.Out() << "not saved: " << eng::store().problem() << "\n";
  else console.Out() << "saved\n";
}

void Export(DevConsole& console, const Args& args) {
  const SaveTransfer::Outcome outcome = args.empty() ? SaveTransfer::ExportSave() : SaveTransfer::ExportToFile(args[0]);
  console.Out() << outcome.line.English() << "\n";
}

// A good import starts the game again at the end of the frame; the command waits until it plays again.
void Import(DevConsole& console, const Args& args) {
  const SaveTransfer::Outcome outcome = args.empty() ? SaveTransfer::ImportSave() : SaveTransfer::ImportFromFile(args[0]);
  console.Out() << outcome.line.English() << "\n";
  if (!outcome.ok) return;
  constexpr int kMaxStartFrames = 600;
  if (!console.RunFrames(1)) return;
  for (int frame = 0; frame < kMaxStartFrames && GameStateMgr::Instance().curState != GameState::Main; ++frame)
    if (!console.RunFrames(1)) return;
  console.Out() << (GameStateMgr::Instance().curState == GameState::Main ? "playing the imported save\n"
                                                                         : "the game did not start again; see the log\n");
}

} // namespace

void AddSystemCommands(DevConsole& console) {
  console.Add({"wait", "<seconds>", "run game frames for that much game time (at most ten years)", 1, 1, Wait});
  console.Add({"away", "<seconds>", "leave the game for that many wall-clock seconds and come back", 1, 1, Away});
  console.Add({"save", "", "write everything kept in memory and sync the save to the disk", 0, 0, Save});
  console.Add({"export", "[FILE]", "write the whole save as one text to FILE (default: a new file in exports/)", 0, 1,
               Export});
  console.Add({"import", "[FILE]",
               "load the save text of FILE (default: the clipboard's, else the newest file in exports/); the current "
               "save becomes a backup",
               0, 1, Import});
  console.Add({"quit", "", "leave through the game's quit path", 0, 0,
               [](DevConsole& c, const Args&) { c.RequestQuit(); }});
}
