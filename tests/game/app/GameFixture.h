// Tests of the game on a fresh start: a new scene, no singletons, an empty save and the shipped assets (with
// the worked examples' tables) with every component type their templates name, as the game's start-up
// registers them.
// GameTest adds an app that steps frames of the given length, with the game's frame systems (tweens,
// animators, particles, the interface), and the Launch object that starts the game.
#pragma once

#include "game/app/GameStateMgr.h"
#include "game/app/Launch.h"
#include "game/app/Startup.h"
#include "game/core/LocalSave.h"
#include "game/data/RefLanguage.h"

#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/frame/FrameSystems.h"

#include "../../engine/scene/SceneFixture.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// The shipped assets with the floor and product tables the worked examples of the tests were written
// for (tests/data/worked-refdata): tuning the shipped economy leaves their numbers alone. A copy (the asset
// loader reads nothing outside its root, links included) in a folder of this process's own, removed at its
// end.
inline const std::filesystem::path& WorkedExampleAssets() {
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("scoopworks-worked-" + std::to_string(::getpid()));
    Folder() {
      namespace fs = std::filesystem;
      fs::remove_all(path);
      fs::copy(SCOOPWORKS_SOURCE_ASSETS, path, fs::copy_options::recursive);
      for (const auto& entry : fs::directory_iterator(fs::path(SCOOPWORKS_TEST_DATA) / "data" / "worked-refdata"))
        fs::copy_file(entry.path(), path / "refdata" / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

class FreshGameTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    ISingleton::ResetAll();
    // The language is the tables' state, not a singleton's: a game run by an earlier test may have changed it.
    RefLanguage::Reset();
    LocalSave::DeleteAll();
    eng::assets::setRoot(WorkedExampleAssets());
    RegisterTemplateComponents();
  }
  void TearDown() override {
    LocalSave::DeleteAll();
    ISingleton::ResetAll();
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
