// The whole game in a test: a fresh scene, singletons and save, the shipped assets, and an app stepping
// quarter-second frames. StartGame places the Launch object; what a test stores before it is loaded.
#pragma once

#include "game/core/GameStateMgr.h"
#include "game/core/Launch.h"
#include "game/core/LocalSave.h"

#include "engine/app/App.h"
#include "engine/core/Assets.h"

#include "../../engine/scene/SceneFixture.h"

class GameTest : public SceneTest {
protected:
  static constexpr float kFrameSeconds = 0.25f;

  void SetUp() override {
    SceneTest::SetUp();
    ISingleton::ResetAllForTests();
    LocalSave::DeleteAll();
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
  }
  void TearDown() override {
    LocalSave::DeleteAll();
    ISingleton::ResetAllForTests();
    SceneTest::TearDown();
  }
  static void StartGame() { eng::Scene::main().create("Launch").addComponent<Launch>(); }
  // Frames until the start-up has switched to the main state (the tables load in the first ones).
  void RunUntilMain() {
    for (int i = 0; i < 100 && GameStateMgr::Instance().curState != GameState::Main; ++i) app.step();
  }

  eng::App app{std::make_unique<eng::HeadlessPlatform>(kFrameSeconds)};
};
