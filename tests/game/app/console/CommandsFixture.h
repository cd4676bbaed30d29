// The whole game, headless, driven by developer commands: a fresh save and simulated wall clock per test,
// the Launch object and the advertisement façade in the scene (on the profile a test picks before SetUp),
// and the commands run through the same path as --script.
#pragma once

#include "game/app/Startup.h"
#include "game/features/MsgTip.h"
#include "game/services/SDKBundle.h"
#include "game/services/SimAdNetwork.h"
#include "game/ui/MsgTipWindow.h"

#include "engine/core/Random.h"
#include "engine/ui/UiSystem.h"

#include "../GameFixture.h"

#include <istream>
#include <sstream>
#include <string>

class CommandsTest : public GameTest {
protected:
  CommandsTest() : GameTest(kFrame) {}
  void SetUp() override {
    GameTest::SetUp();
    // The random streams as a fresh process has them: a script draws the same whichever tests ran before.
    eng::gameRandom().reseed(1);
    eng::cosmeticRandom().reseed(2);
    eng::WallClock::simulate(1'800'000'000'000);
    StartGame();
    VexaGames::SDKBundle::CreateRoot();
  }
  void TearDown() override {
    VexaGames::SimAdNetwork::SetStartProfile("always");
    eng::WallClock::useRealTime();
    GameTest::TearDown();
  }
  std::string Run(std::istream& in) {
    std::ostringstream out;
    EXPECT_EQ(RunCommands(app, kFrame, eng::linesOf(in), out, true), 0);
    return out.str();
  }
  std::string Run(const std::string& lines) {
    std::istringstream in(lines);
    return Run(in);
  }
  static bool Has(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
};

// The same with the interface laid out at 720 x 1280 and the tips shown in the message banner.
class UiCommandsTest : public CommandsTest {
protected:
  void SetUp() override {
    eng::ui::resetForTests();
    CommandsTest::SetUp();
    eng::ui::setScreenSize({720.0f, 1280.0f});
    MsgTip::SetSink(&MsgTipWindow::Show);
  }
  void TearDown() override {
    MsgTip::SetSink(nullptr);
    CommandsTest::TearDown();
    eng::ui::resetForTests();
  }
};
