// The shop and the spin wheel in Chinese in a real 720×1280 window (window_shop_zh.png,
// window_spin_zh.png): their texts are drawn with Chinese glyphs, not with the box a glyph that no font
// has is drawn as.
#include "game/data/RefLanguage.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"

#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

#include "GameWindowFixture.h"

#include <array>
#include <optional>
#include <string>

namespace {

// Proves by counting pixels that labels in two game windows are drawn with real Chinese glyphs.
// The language is loaded first, then the game starts and each window is opened, checked and closed
// in turn. Each label is captured empty, filled with undrawable characters and with its own text,
// and Differing compares the shots pairwise inside the label's rectangle. All shots of a label
// must come from the same settled window, or other movement would count as ink.
class LanguageWindow : public GameWindowTest {
protected:
  void TearDown() override {
    RefLanguage::Reset();
    GameWindowTest::TearDown();
  }

  // The first step lets a text set just before the call take effect; the second draws the frame
  // that is captured. Callers copy the result, since three shots are compared side by side.
  const eng::render::Image& Capture(eng::SdlPlatform& window) {
    app->step();
    window.captureNextFrame();
    app->step();
    return window.captured();
  }
};

// Pixels of an object's screen rectangle that differ between two shots of the same screen.
int Differing(const eng::render::Image& a, const eng::render::Image& b, const eng::GameObject& part) {
  const std::optional<std::array<eng::Vec2, 4>> corners = eng::ui::screenCorners(part);
  if (!corners) return 0;
  const eng::ui::RectF box = eng::ui::RectF::bounds(*corners);
  int count = 0;
  // The box has y up while image rows run downward, hence the flip on reading. Only a's size
  // limits the loops, so both shots must be equally large.
  for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(a.height, static_cast<int>(box.yMax())); ++y)
    for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(a.width, static_cast<int>(box.xMax())); ++x) {
      const std::uint8_t* p = a.pixel(x, a.height - 1 - y);
      const std::uint8_t* q = b.pixel(x, b.height - 1 - y);
      // The three channel differences are summed: 30 in each gives 90 and is not counted, 31 in
      // each gives 93 and is.
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 90) ++count;
    }
  return count;
}

struct ChineseText {
  const char* window;
  const char* path;
  const char* shown;
};

TEST_F(LanguageWindow, TheShopAndTheSpinWheelDrawTheirChineseTextsWithChineseGlyphs) {
  LoadLanguageAtStartup("zh", "");
  eng::SdlPlatform* window = StartInWindow(720, 1280);
  if (!window) GTEST_SKIP() << "no display: this test runs under xvfb-run";
  const ChineseText texts[] = {
      {"ShopWindow", "Root/BG/Header/Text", "商店"},
      {"ShopWindow", "Root/Scroll/groups/Boost/title/Text", "加速道具"},
      {"SpinWindow", "Root/BG/Header/Text", "幸运转盘"},
      {"SpinWindow", "Root/BG/txtTip", "看个视频就能转一次转盘！"},
  };
  for (const char* name : {"ShopWindow", "SpinWindow"}) {
    WindowMgr::Instance().OpenWindow(name);
    for (int i = 0; i < 40; ++i) app->step();
    const eng::render::Image shot = Capture(*window);
    eng::render::writePng(name == std::string("ShopWindow") ? "window_shop_zh.png" : "window_spin_zh.png", shot);
    for (const ChineseText& text : texts) {
      if (text.window != std::string(name)) continue;
      eng::GameObject* part = WindowMgr::Instance().FindWindow(name)->gameObject().find(text.path);
      ASSERT_NE(part, nullptr) << text.path;
      auto* label = part->getComponent<eng::ui::Text>();
      ASSERT_EQ(label->text(), text.shown);
      // The same box empty, then with as many characters that no font draws (each shows as its box).
      label->setText("");
      const eng::render::Image empty = Capture(*window);
      std::string missing;
      // Counts decoded characters, not bytes: "商店" is six bytes but two characters, so two boxes
      // are drawn.
      for (std::size_t i = 0; i < eng::render::decodeUtf8(text.shown).size(); ++i) missing += "\U0010FFFD";
      label->setText(missing);
      const eng::render::Image boxes = Capture(*window);
      label->setText(text.shown);
      const eng::render::Image chinese = Capture(*window);
      const int boxInk = Differing(boxes, empty, *part);
      const int chineseInk = Differing(chinese, empty, *part);
      EXPECT_GT(boxInk, 0) << text.path << ": the missing glyphs' boxes are drawn";
      // With 400 pixels of boxes, the Chinese text needs more than 500.
      EXPECT_GT(chineseInk, boxInk * 5 / 4) << text.path << ": Chinese strokes, more ink than boxes";
      EXPECT_GT(Differing(chinese, boxes, *part), chineseInk / 4) << text.path << ": drawn otherwise than boxes";
    }
    WindowMgr::Instance().CloseWindow(name);
    for (int i = 0; i < 30; ++i) app->step();
  }
}

} // namespace
