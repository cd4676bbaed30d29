// The whole game, headless, driven by developer commands: a fresh save and simulated wall clock per test,
// the Launch object in the scene, and the commands run through the same path as --script.
#pragma once

#include "game/core/Startup.h"

#include "../core/GameFixture.h"

#include <istream>
#include <sstream>
#include <string>

class CommandsTest : public GameTest {
protected:
  CommandsTest() : GameTest(kFrame) {}
  void SetUp() override {
    GameTest::SetUp();
    eng::WallClock::simulate(1'800'000'000'000);
    StartGame();
  }
  void TearDown() override {
    eng::WallClock::useRealTime();
    GameTest::TearDown();
  }
  std::string Run(std::istream& in) {
    std::ostringstream out;
    EXPECT_EQ(RunCommands(app, kFrame, in, out, true), 0);
    return out.str();
  }
  static bool Has(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
};
