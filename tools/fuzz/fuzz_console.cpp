// libFuzzer target for the developer console: each input is a few lines of commands, run one after another on
// one headless game started at the first input, its save in memory. Every command of the game is there but
// those that read or write files the line names (export, import), which would let the fuzzer write anywhere,
// and drag, which moves the pointer over frames of its own.
// Frames are not run: the commands' reading of their words and their effect on the game's state are what is
// fuzzed, and a frame costs thousands of commands.
#include "game/app/Startup.h"
#include "game/app/console/ConsoleCommands.h"
#include "game/app/console/DevConsole.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMostLines = 16;

eng::App& Game() {
  static const std::unique_ptr<eng::App> app = [] {
    eng::log::setStderrEnabled(false);
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
    RegisterTemplateComponents();
    eng::WallClock::simulate(1'800'000'000'000);
    auto made = CreateGameApp(std::make_unique<eng::HeadlessPlatform>(kFrame));
    if (StepUntilMain(*made) != StartResult::Main) std::abort();
    return made;
  }();
  return *app;
}

bool LeftOut(std::string_view line) {
  std::istringstream words{std::string(line)};
  std::string name;
  words >> name;
  return name == "export" || name == "import" || name == "drag";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Game();
  std::ostringstream out;
  DevConsole console(out, [](std::int64_t) { return true; }, kFrame);
  RegisterConsoleCommands(console);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (int line = 0; line < kMostLines && start <= input.size(); ++line) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    const std::string_view text = input.substr(start, end - start);
    if (!LeftOut(text) && !console.Execute(text)) break;
    start = end + 1;
  }
  return 0;
}
