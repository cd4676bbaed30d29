/*
 * Reads window options from argument lists and checks the values taken, the arguments left alone
 * and the defaults kept after bad input.
 */
#include "engine/platform/WindowOptions.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowOptionsTest, ReadsEachOptionAndLeavesOthers) {
  const auto o = eng::readWindowOptions(
      {"--engine-demo", "--window", "480x854", "--fps", "30", "--screenshot", "shot.png", "--fullscreen"});
  EXPECT_EQ(o.width, 480);
  EXPECT_EQ(o.height, 854);
  EXPECT_TRUE(o.sizeGiven);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_TRUE(o.fullscreen);
  std::vector<std::string_view> args{"--assets", "x"};
  eng::WindowOptions untouched;
  // Zero tells the caller that the argument at this index is not a window option.
  EXPECT_EQ(eng::readWindowOption(args, 0, untouched), 0);
}

TEST(WindowOptionsTest, BadValuesAreLoggedAndIgnored) {
  const std::vector<std::vector<std::string_view>> cases{
      {"--window", "480"}, {"--window", "10x10"}, {"--window", "ax800"}, {"--fps", "0"},
      {"--fps", "-5"},     {"--screenshot"},      {"--window"},
  };
  // Each list must give one error and keep the defaults. "10x10" is well formed but still refused,
  // and the last two lists end before their value.
  for (const auto& args : cases) {
    eng::log::Capture log;
    const auto o = eng::readWindowOptions(args);
    EXPECT_EQ(log.count(eng::log::Level::Error), 1u) << args[0];
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_FALSE(o.sizeGiven);
    EXPECT_EQ(o.fps, 0);
  }
}

} // namespace
