// scoopworks: reads the command line and runs the game until it quits.
#include "game/app/CommandLine.h"
#include "game/app/Startup.h"
#include "game/services/EventLog.h"

#include "game/data/DataCheck.h"

#include "engine/app/App.h"
#include "engine/app/LineInput.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/demo/EngineDemo.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderers.h"
#include "engine/store/DataDir.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include <unistd.h>

int main(int argc, char** argv) {
  const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "scoopworks: %s\n%s", parsed.error.c_str(), UsageText().c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("scoopworks %s\n", SCOOPWORKS_VERSION);
    return 0;
  }
  const std::filesystem::path assetRoot =
      options.assets.empty() ? DefaultAssetRoot(argv[0]) : std::filesystem::path(options.assets);
  if (options.engineDemo) {
    eng::assets::setRoot(assetRoot);
    eng::render::registerComponents();
    eng::audio::registerComponents();
    return eng::demo::runEngineDemo(options.window);
  }
  if (options.checkData) {
    eng::assets::setRoot(assetRoot);
    const std::vector<DataProblem> problems = RunDataCheck();
    for (const DataProblem& problem : problems) std::printf("%s\n", DataProblemLine(problem).c_str());
    std::printf("%zu problem%s in the data set under %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                assetRoot.c_str());
    return problems.empty() ? 0 : 1;
  }
  if (options.events) {
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? eng::defaultDataDir() : std::filesystem::path(options.dataDir);
    for (const auto& event : VexaGames::EventLog::ReadLast(dataDir / VexaGames::EventLog::FileName, *options.events))
      std::printf("%s\n", VexaGames::EventLog::Describe(event).c_str());
    return 0;
  }

  std::ifstream script;
  if (!options.script.empty()) {
    script.open(options.script);
    if (!script) {
      std::fprintf(stderr, "scoopworks: cannot read the script %s\n", options.script.c_str());
      return 2;
    }
  }

  // The save folder is ours before any window opens, so a second copy says why it stops at once.
  const SaveFolder save = PrepareRun(options, assetRoot);
  if (!save.refusal.empty()) {
    std::fprintf(stderr, "%s\n", save.refusal.c_str());
    if (!options.headless) eng::showErrorMessage("Scoopworks", save.refusal);
    return 2;
  }

  constexpr float kFrameSeconds = 1.0f / 60.0f;
  std::unique_ptr<eng::Platform> platform;
  if (options.headless) {
    platform = std::make_unique<eng::HeadlessPlatform>(kFrameSeconds, options.realtime);
  } else {
    eng::WindowOptions window = options.window;
    window.frames = options.frames;
    platform = eng::SdlPlatform::open(window);
    if (!platform) {
      std::fprintf(stderr, "scoopworks: no window could be opened (is there a display?); try --headless\n");
      return 1;
    }
    eng::audio::openDevice();
  }
  const auto app = CreateGameApp(std::move(platform));
  eng::App::installSignalHandlers();
  int code = 0;
  if (script.is_open()) code = RunCommands(*app, kFrameSeconds, eng::linesOf(script), std::cout, true);
  else if (options.console)
    code = RunCommands(*app, kFrameSeconds, eng::linesOfDescriptor(STDIN_FILENO, eng::App::signalPending), std::cout,
                       false);
  else code = app->run(options.frames, options.seconds);
  code = CloseSave(code);
  if (!options.headless) eng::audio::closeDevice();
  return code;
}
