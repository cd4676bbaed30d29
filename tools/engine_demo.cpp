// Opens the engine demo in a window: engine_demo [--assets DIR] [--window WxH] [--fullscreen] [--fps N]
// [--frames N] [--screenshot FILE.png]
#include "engine/core/Assets.h"
#include "engine/demo/EngineDemo.h"
#include "engine/text/Parse.h"

#include <cstdint>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
  std::uint64_t frames = 0;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--assets") eng::assets::setRoot(std::string(args[i + 1]));
    if (args[i] == "--frames")
      if (const auto count = eng::text::parseInt64(args[i + 1]); count && *count > 0)
        frames = static_cast<std::uint64_t>(*count);
  }
  return eng::demo::runEngineDemo(eng::readWindowOptions(args), frames);
}
