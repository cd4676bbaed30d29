// Opens the engine demo in a window: engine_demo [--assets DIR] [--window WxH] [--fullscreen] [--fps N]
// [--frames N --screenshot FILE.png]
#include "engine/core/Assets.h"
#include "engine/demo/EngineDemo.h"

#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--assets") eng::assets::setRoot(std::string(args[i + 1]));
  return eng::demo::runEngineDemo(eng::readWindowOptions(args));
}
