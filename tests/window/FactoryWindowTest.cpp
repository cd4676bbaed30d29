// Factory 1 of the shipped art in a real window: three floors producing are drawn where the main camera
// looks.
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

#include "GameWindowFixture.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using FactoryWindow = GameWindowTest;

TEST_F(FactoryWindow, TheTowerOfOpenFloorsIsDrawnWhereTheCameraLooks) {
  for (int id = 1; id <= 3; ++id) OpenFloor(1, id);
  eng::SdlPlatform* window = StartInWindow(360, 640);
  if (!window) GTEST_SKIP() << "no display: this test runs under xvfb-run";
  ASSERT_NE(Current(), nullptr);
  for (int i = 0; i < 180; ++i) app->step();
  window->captureNextFrame();
  app->step();
  const eng::render::Image& shot = window->captured();
  eng::render::writePng("window_factory.png", shot);
  const eng::render::Camera* camera = eng::render::Camera::main();
  ASSERT_NE(camera, nullptr);

  // Floors 1 and 2 as the main camera sees them: from floor 1's surface to floor 2's ceiling, over the
  // floors' width. Coarse colour classes of the pixels there.
  const eng::Vec2 screen{static_cast<float>(shot.width), static_cast<float>(shot.height)};
  const eng::Vec3 floor1 = Floor(1)->ItemGO().transform().position();
  const eng::Vec3 low = camera->worldToScreen(floor1 + eng::Vec3(-2.0f, 0.0f, 0.0f), screen);
  const eng::Vec3 high = camera->worldToScreen(floor1 + eng::Vec3(3.5f, 2.0f * 3.9f, 0.0f), screen);
  const int x0 = std::clamp(static_cast<int>(low.x), 0, shot.width), x1 = std::clamp(static_cast<int>(high.x), 0, shot.width);
  const int y0 = std::clamp(static_cast<int>(low.y), 0, shot.height), y1 = std::clamp(static_cast<int>(high.y), 0, shot.height);
  ASSERT_GT((x1 - x0) * (y1 - y0), shot.width * shot.height / 8) << "the floors stand where the camera looks";
  std::map<std::tuple<int, int, int>, int> colours;
  int pixels = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const std::uint8_t* p = shot.pixel(x, shot.height - 1 - y);
      ++colours[{p[0] / 32, p[1] / 32, p[2] / 32}];
      ++pixels;
    }
  int commonest = 0;
  for (const auto& [colour, count] : colours) commonest = std::max(commonest, count);
  EXPECT_GE(colours.size(), 6u) << "walls, slabs, machines and ice creams in several colours";
  EXPECT_LT(commonest, pixels * 8 / 10) << "not one flat colour, such as the clear colour";
}

} // namespace
