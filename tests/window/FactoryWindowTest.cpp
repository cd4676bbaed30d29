// Factory 1 in a real window: three floors producing are drawn where the main camera looks.
#include "game/core/Startup.h"

#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"

#include "../game/scene/ViewsFixture.h"

#include <cstdlib>
#include <set>
#include <tuple>

namespace {

class FactoryWindow : public ViewsTest {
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
};

TEST_F(FactoryWindow, TheTowerOfOpenFloorsIsDrawnWhereTheCameraLooks) {
  eng::WindowOptions options;
  options.width = 360;
  options.height = 640;
  options.sizeGiven = true;
  auto platform = eng::SdlPlatform::open(options);
  if (!platform) GTEST_SKIP() << "no display: this test runs under xvfb-run";
  eng::SdlPlatform* window = platform.get();
  for (int id = 1; id <= 3; ++id) OpenFloor(1, id);
  app = CreateGameApp(std::move(platform));
  for (int i = 0; i < 100 && GameStateMgr::Instance().curState != GameState::Main; ++i) app->step();
  ASSERT_NE(Current(), nullptr);
  for (int i = 0; i < 180; ++i) app->step();
  window->captureNextFrame();
  app->step();
  const eng::render::Image& shot = window->captured();
  eng::render::writePng("window_factory.png", shot);
  ASSERT_EQ(shot.width, 360);

  // The band of floors 1 and 2 (world y 2.4 to 10.2 under a camera at y 6 that sees 13 units): coarse
  // colour classes of its pixels, the clear colour left out.
  std::set<std::tuple<int, int, int>> colours;
  const int top = static_cast<int>(shot.height * (1.0f - (10.2f - (6.0f - 6.5f)) / 13.0f));
  const int bottom = static_cast<int>(shot.height * (1.0f - (2.4f - (6.0f - 6.5f)) / 13.0f));
  const auto* clear = shot.pixel(2, 2);
  int drawn = 0;
  for (int y = top; y < bottom; y += 2)
    for (int x = 0; x < shot.width; x += 2) {
      const std::uint8_t* p = shot.pixel(x, y);
      if (std::abs(p[0] - clear[0]) + std::abs(p[1] - clear[1]) + std::abs(p[2] - clear[2]) < 12) continue;
      ++drawn;
      colours.emplace(p[0] / 32, p[1] / 32, p[2] / 32);
    }
  EXPECT_GT(drawn, (bottom - top) * shot.width / 16) << "the tower fills part of its band";
  EXPECT_GE(colours.size(), 4u) << "floors, walls, machines and ice creams in several colours";
}

} // namespace
