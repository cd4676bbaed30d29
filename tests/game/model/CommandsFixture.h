// The whole game, headless, driven by developer commands: a fresh save and simulated wall clock per test,
// the Launch object in the scene, and the commands run through the same path as --script.
#pragma once

#include "game/core/Launch.h"
#include "game/core/LocalSave.h"
#include "game/core/Startup.h"

#include "engine/app/App.h"
#include "engine/core/Assets.h"

#include "../../engine/scene/SceneFixture.h"

#include <istream>
#include <sstream>
#include <string>

class CommandsTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    ISingleton::ResetAllForTests();
    LocalSave::DeleteAll();
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
    eng::WallClock::simulate(1'800'000'000'000);
    eng::Scene::main().create("Launch").addComponent<Launch>();
  }
  void TearDown() override {
    LocalSave::DeleteAll();
    ISingleton::ResetAllForTests();
    eng::WallClock::useRealTime();
    SceneTest::TearDown();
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
  eng::App app{std::make_unique<eng::HeadlessPlatform>(kFrame)};
};
