// The offline window in a real 720×1280 window: a player back after ten minutes away sees the welcome card
// over the factory, with the bonus in its box and the two offers on their buttons (window_offline.png).
#include "game/app/Startup.h"
#include "game/ui/OfflineWindow.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

#include "../game/scene/ViewsFixture.h"

#include <array>
#include <cstdlib>
#include <optional>

namespace {

class RewardWindow : public ViewsTest {
protected:
  void SetUp() override {
    ViewsTest::SetUp();
    eng::Input::reset();
    eng::ui::resetForTests();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::WallClock::simulate(1'800'000'000'000);
  }
  void TearDown() override {
    ViewsTest::TearDown();
    eng::WallClock::useRealTime();
    eng::ui::resetForTests();
    ::unsetenv("SDL_AUDIODRIVER");
  }
};

// Pixels of a screen rectangle (corners given with y up) whose colour is far from the given one.
int CountUnlike(const eng::render::Image& shot, const std::array<eng::Vec2, 4>& corners, const std::array<int, 3>& rgb) {
  const eng::ui::RectF box = eng::ui::RectF::bounds(corners);
  int count = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
      if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
      const std::uint8_t* p = shot.pixel(x, shot.height - 1 - y);
      if (std::abs(p[0] - rgb[0]) + std::abs(p[1] - rgb[1]) + std::abs(p[2] - rgb[2]) > 90) ++count;
    }
  return count;
}

TEST_F(RewardWindow, BackFromTenMinutesAwayTheOfflineCardShowsItsBonusAndBothOffers) {
  eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
  eng::WindowOptions options;
  options.width = 720;
  options.height = 1280;
  options.sizeGiven = true;
  auto platform = eng::SdlPlatform::open(options);
  if (!platform) GTEST_SKIP() << "no display: this test runs under xvfb-run";
  eng::SdlPlatform* window = platform.get();
  for (int id = 1; id <= 3; ++id) OpenFloor(1, id);
  app = CreateGameApp(std::move(platform));
  for (int i = 0; i < 100 && GameStateMgr::Instance().curState != GameState::Main; ++i) app->step();
  for (int i = 0; i < 30; ++i) app->step();
  app->setFocus(false);
  eng::WallClock::advance(600.0);
  app->setFocus(true);
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("OfflineWindow"));
  for (int i = 0; i < 40; ++i) app->step();
  window->captureNextFrame();
  app->step();
  const eng::render::Image& shot = window->captured();
  eng::render::writePng("window_offline.png", shot);
  ASSERT_EQ(shot.width, 720);

  const eng::GameObject& offline = OfflineWindow::Instance()->gameObject();
  const auto cornersOf = [&](const char* path) {
    const eng::GameObject* part = offline.find(path);
    EXPECT_NE(part, nullptr) << path;
    const auto corners = part ? eng::ui::screenCorners(*part) : std::nullopt;
    EXPECT_TRUE(corners.has_value()) << path;
    return corners.value_or(std::array<eng::Vec2, 4>{});
  };
  // The bonus is drawn in its pale box, the offers on their green and blue buttons.
  EXPECT_GT(CountUnlike(shot, cornersOf("Root/BG/missionsBg/txtCount"), {245, 232, 219}), 150) << "the bonus amount";
  EXPECT_GT(CountUnlike(shot, cornersOf("Root/BG/btnAD/txtMul"), {126, 221, 185}), 100) << "x2 on its button";
  EXPECT_GT(CountUnlike(shot, cornersOf("Root/BG/btnDiamond/txtCount"), {134, 203, 242}), 60) << "50 on its button";
}

} // namespace
