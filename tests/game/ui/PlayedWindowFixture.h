// The HUD's game with the advertisement façade (on a network that always fills) and a wall clock of its
// own, for the windows that pay through a rewarded advertisement watched on its screen.
#pragma once

#include "game/services/AdsHandler.h"
#include "game/services/SDKBundle.h"
#include "game/services/SimAdNetwork.h"

#include "HudFixture.h"

#include <string>
#include <string_view>

class PlayedWindowTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    eng::WallClock::simulate(1'800'000'000'000);
  }
  void TearDown() override {
    eng::WallClock::useRealTime();
    HudTest::TearDown();
  }

  void Start() {
    StartGame();
    VexaGames::SDKBundle::CreateRoot();
    RunUntilMain();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    Run(1.0f);  // the first rewarded advertisement loads
  }
  // The rewarded advertisement on show, watched to its end and closed as the player does, and the frames
  // until its reward has arrived.
  void WatchAdvertisement() {
    const VexaGames::SimAdNetwork& network = *VexaGames::AdsHandler::Instance().Network();
    for (int i = 0; i < 3600 && network.IsShowing(); ++i) {
      const UiDriver::FoundElement close = UiDriver::FindWindowChild("SimAdWindow", "Root/btnClose");
      if (close.element && close.element->activeInHierarchy()) UiDriver::Press(close);
      app.step();
    }
    Run(0.2f);
  }

  static std::string Pressed(std::string_view window, std::string_view path) {
    return "pressed " + std::string(window) + "/" + std::string(path);
  }
  static bool IsOpen(std::string_view window) { return WindowMgr::Instance().IsOpen(window); }
};
