// The whole game started headless with its HUD and the advertisement façade (on a network that always
// fills), its windows pressed as a finger would through the interface driver. Frames are 1/60 s.
#pragma once

#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/services/AdsHandler.h"
#include "game/services/SDKBundle.h"
#include "game/services/SimAdNetwork.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiDriver.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include "../app/GameFixture.h"

#include <string>
#include <string_view>

class PlayedWindowTest : public GameTest {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  PlayedWindowTest() : GameTest(kFrame) {}
  void SetUp() override {
    GameTest::SetUp();
    eng::ui::resetForTests();
    eng::tw::killAll();
    eng::ui::setScreenSize({720.0f, 1280.0f});
    eng::WallClock::simulate(1'800'000'000'000);
  }
  void TearDown() override {
    eng::tw::killAll();
    eng::WallClock::useRealTime();
    GameTest::TearDown();
    eng::ui::resetForTests();
  }

  // Floor 1 of factory 1 open at level before the game starts: the game has its income.
  static void OpenFirstFloor(int level = 1) { LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, 1, 1), level); }

  void Start() {
    StartGame();
    VexaGames::SDKBundle::CreateRoot();
    RunUntilMain();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    Run(1.0f);  // the first rewarded advertisement loads
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) app.step();
  }
  // The rewarded advertisement on show, watched to its end and closed as the player does, and the frames
  // until its reward has arrived.
  void WatchAdvertisement() {
    const VexaGames::SimAdNetwork& network = *VexaGames::AdsHandler::Instance().Network();
    for (int i = 0; i < 3600 && network.IsShowing(); ++i) {
      const UiDriver::FoundElement close = UiDriver::FindWindowChild("SimAdWindow", "Root/btnClose");
      if (close.element && close.element->activeInHierarchy()) UiDriver::PressWindowChild("SimAdWindow", "Root/btnClose");
      app.step();
    }
    Run(0.2f);
  }

  static std::string Press(std::string_view window, std::string_view path) {
    return UiDriver::PressWindowChild(window, path).line;
  }
  static std::string Pressed(std::string_view window, std::string_view path) {
    return "pressed " + std::string(window) + "/" + std::string(path);
  }
  static bool IsOpen(std::string_view window) { return WindowMgr::Instance().IsOpen(window); }
  static eng::GameObject& Child(std::string_view window, std::string_view path) {
    eng::GameObject* child = WindowMgr::Instance().FindWindow(window)->gameObject().find(path);
    EXPECT_NE(child, nullptr) << path;
    return *child;
  }
  static std::string TextOf(std::string_view window, std::string_view path) {
    return Child(window, path).getComponent<eng::ui::Text>()->text();
  }
  static std::string Short(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }
};
