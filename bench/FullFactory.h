// The full factory of the scene benchmarks: the game's own app on a fresh save, brought by the developer
// commands of bench/full-factory.txt to every floor open at its highest level, the speed boost on, the
// box full and pop-ups showing.
#pragma once

#include "game/app/GameStateMgr.h"
#include "game/app/Startup.h"
#include "game/app/console/ConsoleCommands.h"
#include "game/app/console/DevConsole.h"
#include "game/core/LocalSave.h"
#include "game/core/SettingsMgr.h"

#include "engine/app/App.h"
#include "engine/app/LineInput.h"
#include "engine/core/Assets.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace bench {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// Null when the game does not reach its main state. The commands' output goes to out; they count their
// frames in frameSeconds, the platform's frame time. renderScale: the percent of the window the factory
// draws at (0: the settings'). A simulated app plays as the simulate mode does.
inline std::unique_ptr<eng::App> StartFullFactory(std::unique_ptr<eng::Platform> platform, std::ostream& out,
                                                  float frameSeconds = kFrameSeconds, int renderScale = 0,
                                                  bool simulated = false) {
  eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
  RegisterTemplateComponents();
  LocalSave::DeleteAll();
  std::unique_ptr<eng::App> app = CreateGameApp(std::move(platform), simulated);
  if (renderScale > 0) SettingsMgr::Instance().HoldRenderScaleForRun(renderScale);
  for (int i = 0; i < 600 && GameStateMgr::Instance().curState != GameState::Main; ++i) app->step();
  if (GameStateMgr::Instance().curState != GameState::Main) return nullptr;
  eng::App* self = app.get();
  DevConsole console(
      out,
      [self](std::int64_t frames) {
        for (std::int64_t i = 0; i < frames; ++i)
          if (!self->step()) return false;
        return true;
      },
      frameSeconds);
  RegisterConsoleCommands(console);
  std::ifstream script(SCOOPWORKS_SOURCE_ASSETS "/../bench/full-factory.txt");
  console.Run(eng::linesOf(script), false);
  return app;
}

} // namespace bench
