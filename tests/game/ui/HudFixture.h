// The whole game started headless with its interface laid out at 720 x 1280, pressed as a finger would
// through the interface driver: the HUD and the windows it opens.
#pragma once

#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiDriver.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include "../app/GameFixture.h"

class HudTest : public GameTest {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  HudTest() : GameTest(kFrame) {}
  void SetUp() override {
    GameTest::SetUp();
    eng::ui::resetForTests();
    eng::tw::killAll();
    eng::ui::setScreenSize({720.0f, 1280.0f});
  }
  void TearDown() override {
    eng::tw::killAll();
    eng::Time::setTimeScale(1.0f);
    GameTest::TearDown();
    eng::ui::resetForTests();
  }

  // Floor 1 of factory 1 open at level before the game starts gives the game its income.
  static void OpenFirstFloor(int level = 1) {
    LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, 1, 1), level);
  }

  void Start() {
    StartGame();
    RunUntilMain();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    app.step();
  }
  // Seconds of game time; a time scale above 1 gets there in fewer frames.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / (kFrame * eng::Time::timeScale()) + 0.5f);
    for (int i = 0; i < frames; ++i) app.step();
  }

  static std::string Press(std::string_view window, std::string_view path) {
    return UiDriver::PressWindowChild(window, path).line;
  }
  static eng::GameObject& Child(std::string_view window, std::string_view path) {
    eng::GameObject* child = WindowMgr::Instance().FindWindow(window)->gameObject().find(path);
    EXPECT_NE(child, nullptr) << path;
    return *child;
  }
  static bool Shown(std::string_view window, std::string_view path) { return Child(window, path).activeInHierarchy(); }
  static std::string TextOf(std::string_view window, std::string_view path) {
    return Child(window, path).getComponent<eng::ui::Text>()->text();
  }
  static std::string Short(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }
};
