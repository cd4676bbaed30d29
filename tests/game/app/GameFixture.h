// Tests of the game on a fresh start: a new scene, no singletons, an empty save and the shipped assets with
// every component type their templates name, as the game's start-up registers them.
// GameTest adds an app that steps frames of the given length, with the game's frame systems (tweens,
// animators, particles, the interface), and the Launch object that starts the game.
#pragma once

#include "game/app/GameStateMgr.h"
#include "game/app/Launch.h"
#include "game/app/Startup.h"
#include "game/core/LocalSave.h"

#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/frame/FrameSystems.h"

#include "../../engine/scene/SceneFixture.h"

class FreshGameTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    ISingleton::ResetAllForTests();
    LocalSave::DeleteAll();
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
    RegisterTemplateComponents();
  }
  void TearDown() override {
    LocalSave::DeleteAll();
    ISingleton::ResetAllForTests();
    SceneTest::TearDown();
  }
};

class GameTest : public FreshGameTest {
protected:
  static constexpr float kFrameSeconds = 0.25f;

  explicit GameTest(float frameSeconds = kFrameSeconds)
      : app(std::make_unique<eng::HeadlessPlatform>(frameSeconds)) {
    eng::buildFrameSystems(app);
  }

  // What a test stores before this call is what the game loads.
  static void StartGame() { eng::Scene::main().create("Launch").addComponent<Launch>(); }
  // Frames until the start-up has switched to the main state (the tables load in the first ones).
  void RunUntilMain() {
    for (int i = 0; i < 100 && GameStateMgr::Instance().curState != GameState::Main; ++i) app.step();
  }

  eng::App app;
};
