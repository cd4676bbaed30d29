// The settings window in a real window: Esc from the window system opens it over the HUD, drawn whole
// (the frame is also written beside the test program, window_settings.png).
#include "game/app/Startup.h"
#include "game/core/SaveKeys.h"
#include "game/ui/WindowMgr.h"

#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include "../game/app/GameFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Sends Esc through SDL's queue to a running game and checks that the settings window opens and is
// fully drawn. The save is prepared before the app is created, and the app is stepped to its main
// state before the key is pushed. After the opening animation one frame is captured; the texts are
// then checked through the scene's Text components and the card through the pixels of the shot.
class SettingsWindowOnScreen : public FreshGameTest {
protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    eng::Input::reset();
    eng::ui::resetForTests();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, 1, 1), 1);
  }
  void TearDown() override {
    // The app is destroyed before the fixture and interface are reset, so no running game is left
    // using the state they clear.
    app.reset();
    FreshGameTest::TearDown();
    eng::ui::resetForTests();
    ::unsetenv("SDL_AUDIODRIVER");
  }

  std::unique_ptr<eng::App> app;
};

TEST_F(SettingsWindowOnScreen, EscapeFromTheWindowSystemOpensTheSettingsDrawnWhole) {
  eng::WindowOptions options;
  options.width = 720;
  options.height = 1280;
  options.sizeGiven = true;
  auto platform = eng::SdlPlatform::open(options);
  if (!platform) GTEST_SKIP() << "no display: this test runs under xvfb-run";
  // Taken before the move: the app then owns the platform, and this reference stays valid as long
  // as the app lives.
  eng::SdlPlatform& window = *platform;
  app = CreateGameApp(std::move(platform));
  for (int i = 0; i < 200 && GameStateMgr::Instance().curState != GameState::Main; ++i) app->step();
  for (int i = 0; i < 10; ++i) app->step();

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  key.key.windowID = SDL_GetWindowID(window.window());
  // SDL copies the event into its queue, so the same struct can be changed and pushed again as the
  // release.
  SDL_PushEvent(&key);
  key.type = SDL_KEYUP;
  SDL_PushEvent(&key);
  for (int i = 0; i < 120 && !WindowMgr::Instance().IsOpen("SettingsWindow"); ++i) app->step();
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("SettingsWindow"));
  for (int i = 0; i < 30; ++i) app->step();  // past the opening animation

  window.captureNextFrame();
  app->step();
  const eng::render::Image shot = window.captured();
  eng::render::writePng("window_settings.png", shot);
  ASSERT_EQ(shot.width, 720);

  // Every row's caption and the list of keys are drawn, each inside the screen.
  std::map<std::string, eng::ui::RectF> drawn;
  for (eng::GameObject* root : eng::Scene::main().roots()) {
    std::vector<eng::ui::Text*> texts;
    root->getComponentsInChildren(texts);
    for (const eng::ui::Text* text : texts) {
      if (!text->gameObject().activeInHierarchy()) continue;
      const auto corners = eng::ui::screenCorners(text->gameObject());
      if (!corners) continue;
      // Each line maps to the box of its whole text. If a line occurs twice, emplace keeps the
      // first box found.
      for (const auto& line : text->shownLines()) drawn.emplace(line.text, eng::ui::RectF::bounds(*corners));
    }
  }
  for (const char* text : {"Settings", "Sound effects", "Music", "Mute", "Numbers", "Interface size", "Reduced motion",
                           "Frame rate", "Language", "Export save", "Import save", "Statistics", "Space   collect",
                           "F11   fullscreen"}) {
    const auto found = drawn.find(text);
    ASSERT_NE(found, drawn.end()) << text;
    EXPECT_GE(found->second.x, 0.0f) << text;
    // Half a pixel is allowed for rounding in the layout.
    EXPECT_LE(found->second.x + found->second.w, 720.5f) << text;
    EXPECT_GE(found->second.y, 0.0f) << text;
    EXPECT_LE(found->second.y + found->second.h, 1280.5f) << text;
  }

  // The card is cream from its top rows to the list of keys.
  int cream = 0, all = 0;
  // Rows count from the top here, without a flip. The grid has 60 rows and 29 columns, 1740
  // samples, of which more than 870 must be cream.
  for (int y = 300; y < 900; y += 10)
    for (int x = 90; x < 380; x += 10) {
      const std::uint8_t* p = shot.pixel(x, y);
      ++all;
      if (p[0] > 225 && p[1] > 215 && p[2] > 195) ++cream;
    }
  EXPECT_GT(cream, all / 2);
}

} // namespace
