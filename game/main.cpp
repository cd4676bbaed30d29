// scoopworks: reads the command line and runs the game until it quits.
#include "game/core/CommandLine.h"
#include "game/core/Startup.h"
#include "game/services/EventLog.h"

#include "engine/app/App.h"
#include "engine/store/DataDir.h"
#include "engine/store/KeyValueStore.h"

#include <cstdio>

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

  PrepareRun(options, options.assets.empty() ? DefaultAssetRoot(argv[0]) : std::filesystem::path(options.assets));
  const auto app = CreateGameApp(std::make_unique<eng::HeadlessPlatform>(1.0f / 60.0f, options.realtime));
  eng::App::installSignalHandlers();
  const int code = app->run(options.frames, options.seconds);
  eng::closeStore();
  return code;
}
