// scoopworks: reads the command line, prepares the asset root, the save folder and the log, places the
// Launch object in the scene and runs frames until the game quits.
#include "game/core/CommandLine.h"
#include "game/core/Launch.h"

#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace {

std::filesystem::path DefaultAssetRoot(const char* argv0) {
  // An installed build keeps its assets beside the program; a build tree uses the source tree's.
  std::error_code ec;
  const std::filesystem::path beside = std::filesystem::canonical(argv0, ec).parent_path() / "assets";
  if (!ec && std::filesystem::is_directory(beside / "refdata", ec)) return beside;
  return SCOOPWORKS_SOURCE_ASSETS;
}

} // namespace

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
  if (!options.headless) {
    std::fprintf(stderr, "scoopworks: the window is not built yet; run with --headless\n");
    return 2;
  }

  eng::assets::setRoot(options.assets.empty() ? DefaultAssetRoot(argv[0]) : std::filesystem::path(options.assets));
  eng::seedRandom(options.seed ? *options.seed : std::random_device{}());
  // Without real-time pacing, game time runs faster than the clock; the wall clock follows game time so
  // that build timers and boosts keep pace with the frames.
  if (!options.realtime) eng::WallClock::simulateFromNow();

  eng::App app(std::make_unique<eng::HeadlessPlatform>(1.0f / 60.0f, options.realtime));
  eng::App::installSignalHandlers();
  eng::Scene::main().create("Launch").addComponent<Launch>();
  return app.run(options.frames, options.seconds);
}
