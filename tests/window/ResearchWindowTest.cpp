// The research window in a real 720 x 1280 window, opened from the HUD as a finger would: its rows are
// drawn in their boxes over the list's background.
#include "game/ui/BaseWindow.h"
#include "game/ui/UiDriver.h"
#include "game/ui/WindowMgr.h"

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

#include "GameWindowFixture.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using ResearchWindow = GameWindowTest;

// Opens the research window by pressing its HUD button and checks in one captured frame that four
// rows are really painted. BoxOf turns each element's corners into picture pixels, and Coarse
// groups colours so that slight shading does not matter. The gap between the first two rows
// supplies the background colour, and every row is then sampled against it. The window needs its
// 40 frames after the press before the capture.
struct Box {
  int x0, y0, x1, y1;  // pixels of the picture, from its top-left
};

// Converts y up to rows from the top: an element whose top is at 1200 in a 1280-high shot starts
// at row 80. An element without corners fails the test and yields an empty box.
Box BoxOf(const eng::GameObject& element, const eng::render::Image& shot) {
  const auto corners = eng::ui::screenCorners(element);
  EXPECT_TRUE(corners.has_value()) << element.name();
  if (!corners) return {};
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const eng::Vec2& c : *corners) {
    left = std::min(left, c.x), right = std::max(right, c.x);
    bottom = std::min(bottom, c.y), top = std::max(top, c.y);
  }
  const auto clampX = [&](float v) { return std::clamp(static_cast<int>(v), 0, shot.width); };
  const auto clampY = [&](float v) { return std::clamp(static_cast<int>(v), 0, shot.height); };
  return {clampX(left), clampY(shot.height - top), clampX(right), clampY(shot.height - bottom)};
}

// Eight levels per channel: 0 to 31 become 0, 32 to 63 become 1.
std::tuple<int, int, int> Coarse(const std::uint8_t* p) { return {p[0] / 32, p[1] / 32, p[2] / 32}; }

TEST_F(ResearchWindow, EachRowIsDrawnInItsBoxOverTheListsBackground) {
  OpenFloor(1, 1);  // income shows the HUD's research button
  eng::SdlPlatform* window = StartInWindow(720, 1280);
  if (!window) GTEST_SKIP() << "no display: this test runs under xvfb-run";
  for (int i = 0; i < 10; ++i) app->step();
  ASSERT_TRUE(UiDriver::PressWindowChild("MainWindow", "Root/Bottom/btnUpgrade").pressed);
  for (int i = 0; i < 40; ++i) app->step();
  window->captureNextFrame();
  app->step();
  const eng::render::Image& shot = window->captured();
  eng::render::writePng("window_research.png", shot);
  ASSERT_EQ(shot.width, 720);
  ASSERT_EQ(shot.height, 1280);

  const eng::GameObject& research = WindowMgr::Instance().FindWindow("UpgradeWindow")->gameObject();
  const eng::GameObject* list = research.find("Root/BG/Common/panel");
  ASSERT_NE(list, nullptr);
  const Box view = BoxOf(*list, shot);
  // The list's own colour: a pixel of the gap between the first two rows.
  const eng::GameObject* first = research.find("Root/BG/Common/panel/upgrades/upgrade (1)");
  const eng::GameObject* second = research.find("Root/BG/Common/panel/upgrades/upgrade (2)");
  ASSERT_TRUE(first && second);
  const Box a = BoxOf(*first, shot), b = BoxOf(*second, shot);
  ASSERT_LT(a.y1, b.y0) << "the rows lie one below the other";
  // Halfway between the rows: if one ends at 400 and the next starts at 412, row 406 is read. The
  // assertion before guarantees a gap.
  const auto background = Coarse(shot.pixel((a.x0 + a.x1) / 2, (a.y1 + b.y0) / 2));

  int rows = 0;
  for (int n = 1; n <= 4; ++n) {
    const eng::GameObject* row = research.find("Root/BG/Common/panel/upgrades/upgrade (" + std::to_string(n) + ")");
    ASSERT_NE(row, nullptr) << n;
    const Box box = BoxOf(*row, shot);
    ASSERT_TRUE(box.x0 >= view.x0 && box.x1 <= view.x1 && box.y0 >= view.y0 && box.y1 <= view.y1) << "row " << n;
    std::set<std::tuple<int, int, int>> colours;
    int pixels = 0, other = 0;
    // Skips four pixels along each edge, where the background could show, and samples every second
    // pixel. A box of 600 by 120 gives 296 × 56 = 16576 samples.
    for (int y = box.y0 + 4; y < box.y1 - 4; y += 2)
      for (int x = box.x0 + 4; x < box.x1 - 4; x += 2) {
        const auto colour = Coarse(shot.pixel(x, y));
        colours.insert(colour);
        ++pixels;
        other += colour != background ? 1 : 0;
      }
    ASSERT_GT(pixels, 1000) << "row " << n << " has a box on screen";
    EXPECT_GT(other, pixels * 9 / 10) << "row " << n << " is drawn over the list's background";
    EXPECT_GE(colours.size(), 8u) << "row " << n << ": card, icon, texts, bar and price";
    ++rows;
  }
  EXPECT_EQ(rows, 4);
}

} // namespace
