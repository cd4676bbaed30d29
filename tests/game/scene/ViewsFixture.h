// Factory-view tests: the whole game started headless through the game's own app (tweens, animators,
// particles and routines run), on a fresh save whose open floors each test chooses, with small fixture
// templates of the scene beside the shipped tables.
#pragma once

#include "game/app/GameStateMgr.h"
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/app/Startup.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/scene/FloorView.h"

#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include "../app/GameFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class ViewsTest : public FreshGameTest {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // A copy of the tables (the worked examples' ones) with the fixture templates; mapName, when given, names
  // factory 1's template in the map table.
  static std::filesystem::path AssetRoot(const std::string& mapName = {}) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("scoopworks-views-" + std::to_string(::getpid()) + "-" + mapName);
    if (std::filesystem::exists(root / "refdata")) return root;
    std::filesystem::create_directories(root);
    const auto recursive = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy(WorkedExampleAssets() / "refdata", root / "refdata", recursive);
    std::filesystem::copy(WorkedExampleAssets() / "services", root / "services", recursive);
    std::filesystem::copy(SCOOPWORKS_TEST_DATA "/game/scene/fixtures/views", root, recursive);
    if (!mapName.empty()) {
      std::ofstream map(root / "refdata" / "map.tsv");
      map << "Factories\nIndex\tMapName\tShowZoo\tFactoryType\n1\t" << mapName << "\tfalse\tIceCreamMachine\n";
      for (int id = 2; id <= 6; ++id) map << id << "\tFactory_1_1\tfalse\tIceCreamMachine\n";
    }
    return root;
  }

  void SetUp() override {
    FreshGameTest::SetUp();
    eng::tw::killAll();
    eng::assets::setRoot(AssetRoot());
    RegisterTemplateComponents();
  }
  void TearDown() override {
    eng::tw::killAll();
    eng::Time::setTimeScale(1.0f);
    app.reset();
    FreshGameTest::TearDown();
  }

  // Floors of a factory open at a level before the game starts (floorID is the global id).
  static void OpenFloor(int factory, int floorID, int level = 1) {
    LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, floorID, factory), level);
  }

  void Start(float frameSeconds = kFrame) {
    app = CreateGameApp(std::make_unique<eng::HeadlessPlatform>(frameSeconds));
    for (int i = 0; i < 100 && GameStateMgr::Instance().curState != GameState::Main; ++i) app->step();
    frame = frameSeconds;
  }
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / (frame * eng::Time::timeScale()) + 0.5f);
    for (int i = 0; i < frames; ++i) app->step();
  }

  static FactoryViewMgr& Views() { return FactoryViewMgr::Instance(); }
  static FactoryView* Current() { return Views().CurrentFactoryView(); }
  static FactoryInfo& CurrentFactory() { return *FactoryMgr::Instance().GetCurrentFactory(); }
  static FloorView* Floor(int floorID) { return Current() ? Current()->GetFloorViewWithID(floorID) : nullptr; }

  std::unique_ptr<eng::App> app;
  float frame = kFrame;
};
