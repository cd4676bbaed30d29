// scoopworks: reads the command line and runs the game until it quits.
#include "game/core/CommandLine.h"
#include "game/core/Startup.h"
#include "game/services/EventLog.h"

#include "engine/app/App.h"
#include "engine/store/DataDir.h"
#include "engine/store/KeyValueStore.h"

#include <cstdio>
#include <fstream>
#include <iostream>

// Ends with 0 after help, version or the event list, with 2 when the options or the script cannot
// be used, and otherwise with the code of the run.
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
  // Leaves before PrepareRun, so listing recorded events creates no game app.
  if (options.events) {
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? eng::defaultDataDir() : std::filesystem::path(options.dataDir);
    for (const auto& event : VexaGames::EventLog::ReadLast(dataDir / VexaGames::EventLog::FileName, *options.events))
      std::printf("%s\n", VexaGames::EventLog::Describe(event).c_str());
    return 0;
  }
  if (!options.headless) {
    std::fprintf(stderr, "scoopworks: the window is not built yet; run with --headless\n");
    return 2;
  }

  std::ifstream script;
  // Opened before PrepareRun, so an unreadable script ends the program before any game state is
  // set up. Without a script the stream stays closed, which the choice of mode below tests.
  if (!options.script.empty()) {
    script.open(options.script);
    if (!script) {
      std::fprintf(stderr, "scoopworks: cannot read the script %s\n", options.script.c_str());
      return 2;
    }
  }

  PrepareRun(options, options.assets.empty() ? DefaultAssetRoot(argv[0]) : std::filesystem::path(options.assets));
  // The platform and RunCommands get the same step, so both count a frame as 1/60 s.
  constexpr float kFrameSeconds = 1.0f / 60.0f;
  const auto app = CreateGameApp(std::make_unique<eng::HeadlessPlatform>(kFrameSeconds, options.realtime));
  eng::App::installSignalHandlers();
  int code = 0;
  // A script wins over the console when both are given; app->run is used when neither is.
  if (script.is_open()) code = RunCommands(*app, kFrameSeconds, script, std::cout, true);
  else if (options.console) code = RunCommands(*app, kFrameSeconds, std::cin, std::cout, false);
  else code = app->run(options.frames, options.seconds);
  eng::closeStore();
  return code;
}
