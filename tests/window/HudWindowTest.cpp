// The main HUD over the game in a real window: a mouse click from the window system collects the
// factory's buffer, and the counters show their amounts at phone sizes (the frames are also written
// beside the test program, window_hud_*.png).
#include "game/app/Startup.h"
#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/WindowMgr.h"

#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include "../game/app/GameFixture.h"
#include "MouseClick.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class HudWindow : public FreshGameTest {
protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    eng::Input::reset();
    eng::ui::resetForTests();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Floor 1 open: the game has income and the HUD shows its main buttons.
    LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, 1, 1), 1);
  }
  void TearDown() override {
    app.reset();
    FreshGameTest::TearDown();
    eng::ui::resetForTests();
    ::unsetenv("SDL_AUDIODRIVER");
  }

  // False when there is no display (the test then skips).
  bool Open(int width, int height) {
    eng::WindowOptions options;
    options.width = width;
    options.height = height;
    options.sizeGiven = true;
    auto platform = eng::SdlPlatform::open(options);
    if (!platform) return false;
    window = platform.get();
    app = CreateGameApp(std::move(platform));
    for (int i = 0; i < 200 && GameStateMgr::Instance().curState != GameState::Main; ++i) app->step();
    for (int i = 0; i < 10; ++i) app->step();
    return true;
  }
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 120 && !done(); ++i) {
      app->step();
      SDL_Delay(5);
    }
    return done();
  }
  eng::render::Image Frame() {
    window->captureNextFrame();
    app->step();
    return window->captured();
  }
  // The element's rectangle on screen, in drawable pixels with y up.
  static std::array<eng::Vec2, 4> Corners(const char* windowName, const char* path) {
    const eng::GameObject* element = WindowMgr::Instance().FindWindow(windowName)->gameObject().find(path);
    EXPECT_NE(element, nullptr) << path;
    eng::ui::layout();
    return eng::ui::screenCorners(*element).value_or(std::array<eng::Vec2, 4>{});
  }

  eng::SdlPlatform* window = nullptr;
  std::unique_ptr<eng::App> app;
};

TEST_F(HudWindow, AMouseClickOnCollectMovesTheBufferIntoCash) {
  if (!Open(360, 640)) GTEST_SKIP() << "no display: this test runs under xvfb-run";
  FactoryInfo& factory = *FactoryMgr::Instance().GetCurrentFactory();
  factory.SetCoin(5000.0);
  const double before = CurrencyMgr::Instance().Gold();
  const auto c = Corners("MainWindow", "Root/Bottom/btnCollect");
  PushMouseClick(*window, (c[0] + c[2]) / 2.0f);
  ASSERT_TRUE(StepUntil([&] { return CurrencyMgr::Instance().Gold() > before; }));
  EXPECT_GE(CurrencyMgr::Instance().Gold(), before + 5000.0);
}

class HudWindowSizes : public HudWindow, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The widest amount the short form writes ("888.8am": three digits, a decimal and the widest suffix) is
// drawn inside the counters' and the collect button's boxes, at 24 px or more on a 720-wide phone: the
// counters' boxes hold light glyphs over their dark pill.
TEST_P(HudWindowSizes, TheWidestAmountsFitTheirBoxesAndTheCountersShowThem) {
  const auto [width, height] = GetParam();
  if (!Open(width, height)) GTEST_SKIP() << "no display: this test runs under xvfb-run";
  constexpr double kWidest = 8.888e53;
  const std::string widest = ToolMgr::Instance().ACNum(kWidest, false, 3);
  ASSERT_EQ(widest, "888.8am");
  CurrencyMgr::Instance().SetGold(kWidest);
  CurrencyMgr::Instance().SetDiamond(kWidest);
  FactoryMgr::Instance().GetCurrentFactory()->SetCoin(kWidest);
  app->step();
  const eng::render::Image shot = Frame();
  eng::render::writePng("window_hud_" + std::to_string(width) + "x" + std::to_string(height) + ".png", shot);
  ASSERT_EQ(shot.width, width);

  int amounts = 0;
  for (eng::GameObject* root : eng::Scene::main().roots()) {
    std::vector<eng::ui::Text*> texts;
    root->getComponentsInChildren(texts);
    for (const eng::ui::Text* text : texts) {
      const auto lines = text->shownLines();
      // the light amounts over their dark pills, not the dark ones elsewhere
      if (lines.size() != 1 || lines[0].text != widest || text->color().r < 0.9f) continue;
      ++amounts;
      const auto box = eng::ui::screenCorners(text->gameObject());
      ASSERT_TRUE(box);
      EXPECT_LE(lines[0].width, eng::ui::RectF::bounds(*box).w + 0.5f);
      EXPECT_GE(text->shownFontSize(), 24.0f * static_cast<float>(width) / 720.0f - 0.01f);
    }
  }
  EXPECT_EQ(amounts, 3) << "cash, diamonds and the collect button";

  for (const char* path : {"Root/up/BG/Coin/Text", "Root/up/BG/Diamond/Text"}) {
    const auto c = Corners("TopDataWindow", path);
    int light = 0, all = 0;
    for (int py = static_cast<int>(c[0].y); py < static_cast<int>(c[1].y); ++py)
      for (int px = static_cast<int>(c[0].x); px < static_cast<int>(c[2].x); ++px) {
        if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) continue;
        const std::uint8_t* p = shot.pixel(px, shot.height - 1 - py);
        ++all;
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++light;
      }
    ASSERT_GT(all, 0) << path;
    EXPECT_GT(light, all / 40) << path << ": the amount's glyphs";
    EXPECT_LT(light, all / 2) << path << ": glyphs over the box, not a blank light area";
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, HudWindowSizes,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 1920}),
                         [](const auto& size) {
                           return std::to_string(size.param.first) + "x" + std::to_string(size.param.second);
                         });

} // namespace
