// The whole game in a real window on the shipped assets, on a fresh save whose open floors each test
// chooses (ViewsTest), with the audio on a dummy device.
#pragma once

#include "game/app/Startup.h"

#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/UiSystem.h"

#include "../game/scene/ViewsFixture.h"

#include <cstdlib>

class GameWindowTest : public ViewsTest {
protected:
  void SetUp() override {
    ViewsTest::SetUp();
    eng::Input::reset();
    eng::ui::resetForTests();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    ViewsTest::TearDown();
    eng::ui::resetForTests();
    ::unsetenv("SDL_AUDIODRIVER");
  }

  // Opens a window of that size and starts the game in it up to its main state; null without a display.
  eng::SdlPlatform* StartInWindow(int width, int height) {
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
    eng::WindowOptions options;
    options.width = width;
    options.height = height;
    options.sizeGiven = true;
    auto platform = eng::SdlPlatform::open(options);
    if (!platform) return nullptr;
    eng::SdlPlatform* window = platform.get();
    app = CreateGameApp(std::move(platform));
    for (int i = 0; i < 100 && GameStateMgr::Instance().curState != GameState::Main; ++i) app->step();
    return window;
  }
};
