/*
 * Checks what the renderer supplies to the UI toolkit: text widths from the font, and sprite
 * sizes, uvs and borders from atlases on disk. Measurer and lookup are each compared with the
 * renderer's own answer, then handed to the toolkit to see that wrapped lines, glyph quads and
 * sliced images agree with it. The font tests cover growth of the glyph texture and the late
 * opening of fallback faces. Atlas tests write their pictures into a temporary asset root first,
 * and captured logs show how often a problem is reported.
 */
#include "engine/render/UiSupply.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/ui/UiFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using namespace eng;
using eng::render::Image;

TEST(FontMeasurerTest, MeasuresLinesAsTheRendererPlacesTheirGlyphs) {
  render::Font* font = render::Font::standard();
  if (!font) GTEST_SKIP() << "no font installed";
  const render::FontMeasurer measurer(*font);
  render::TextStyle style;
  style.size = 30;
  // Without wrapping each text stays on one line, whose width can be compared directly with the
  // measurer's.
  style.wrap = false;
  for (const char* text : {"Hello", "AVATAR Wave", "+1,250 x2", "Engine demo · 引擎演示", "Ünïcödé"}) {
    const render::TextLayout layout = render::layoutText(*font, text, style, {1000, 100});
    ASSERT_EQ(layout.lines.size(), 1u) << text;
    EXPECT_FLOAT_EQ(measurer.width(text, 30), layout.lines[0].width) << text;
  }
  // Widths scale in proportion to the size, so a text at 60 is exactly twice as wide as at 30.
  EXPECT_FLOAT_EQ(measurer.width("Hello", 60), 2 * measurer.width("Hello", 30));
  EXPECT_FLOAT_EQ(measurer.lineHeight(30), font->lineHeight(30));
  if (font->hasGlyph(U'演')) {  // the CJK face behind the first one gives the ideographs their own width
    EXPECT_NEAR(measurer.width("演示", 30), 2 * font->advance(U'演', 30), 0.5f);
    EXPECT_GT(measurer.width("演", 30), measurer.width("i", 30));
  }
}

// The alpha of the texture under a glyph's texture coordinates, rows from the top.
std::vector<std::uint8_t> CoverageUnder(const render::Font& font, const render::Font::Glyph& g) {
  const Image& image = font.texture().image();
  // Rounding undoes the small float error of turning pixel positions into fractions and back.
  const int x0 = static_cast<int>(std::lround(g.uvMin.x * static_cast<float>(image.width)));
  // Texture v runs upward while image rows run downward, so the glyph's top row comes from
  // uvMax.y. With a height of 256 and uvMax.y of 0.75 it is row 64.
  const int top = static_cast<int>(std::lround((1.0f - g.uvMax.y) * static_cast<float>(image.height)));
  std::vector<std::uint8_t> alpha;
  for (int y = 0; y < static_cast<int>(g.size.y); ++y)
    for (int x = 0; x < static_cast<int>(g.size.x); ++x) alpha.push_back(image.pixel(x0 + x, top + y)[3]);
  return alpha;
}

TEST(FontTest, TheGlyphTextureGrowsAsTextAsksAndKeepsTheGlyphsPlacedBefore) {
  // The test opens a font of its own, since the shared one may already hold glyphs from other
  // tests and have grown.
  const std::unique_ptr<render::Font> font = render::Font::open(
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"});
  if (!font || !font->hasGlyph(U'\u4E00')) GTEST_SKIP() << "no Latin and CJK fonts installed";
  EXPECT_EQ(font->texture().height(), render::Font::kFirstAtlasHeight);
  const render::Font::Glyph first = font->glyph(U'A', 40);
  const std::vector<std::uint8_t> drawn = CoverageUnder(*font, first);
  // An empty glyph would make the final comparison pass without proving anything.
  ASSERT_GT(std::count_if(drawn.begin(), drawn.end(), [](std::uint8_t a) { return a > 0; }), 0);
  const std::uint64_t generation = font->generation();
  // Each new ideograph at size 48 takes more room in the texture, until its height changes. The
  // limit of 400 ends the loop even if the texture never grows.
  char32_t c = U'\u4E00';
  while (font->texture().height() == render::Font::kFirstAtlasHeight && c < U'\u4E00' + 400) font->glyph(c++, 48);
  EXPECT_GT(font->texture().height(), render::Font::kFirstAtlasHeight);
  // The generation rises with the growth, which tells holders of old glyph coordinates that these
  // are out of date.
  EXPECT_GT(font->generation(), generation);
  // The glyph is asked for again, because its coordinates are fractions of the texture's height
  // and the height has changed. The pixels found there must still be the ones drawn before.
  EXPECT_EQ(CoverageUnder(*font, font->glyph(U'A', 40)), drawn);
}

TEST(FontTest, AFaceBehindTheFirstOpensOnlyOnceACharacterNeedsIt) {
  const std::string missing = "/nonexistent/fallback-face.ttf";
  // The capture has to exist before the font is opened, as the first warning is logged during
  // opening.
  eng::log::Capture log;
  const std::unique_ptr<render::Font> font =
      render::Font::open({"/nonexistent/first-face.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", missing});
  if (!font) GTEST_SKIP() << "no Latin font installed";
  EXPECT_TRUE(log.contains(log::Level::Warning, "font face '/nonexistent/first-face.ttf' cannot be read"));
  EXPECT_GT(font->glyph(U'A', 20).size.x, 0.0f);
  EXPECT_TRUE(font->hasGlyph(U'B'));
  EXPECT_EQ(log.count(log::Level::Warning), 1u) << "the face behind is not opened for Latin text";
  // DejaVu Sans lacks this ideograph, so the search moves on to the face behind it and finds the
  // file missing. That gives the second warning.
  EXPECT_FALSE(font->hasGlyph(U'\u4E00'));
  // Another ideograph must not try the missing file again, so the count stays at two.
  EXPECT_FALSE(font->hasGlyph(U'\u4E01'));
  EXPECT_EQ(log.count(log::Level::Warning), 2u) << "tried once, for the first character it could have drawn";
  EXPECT_TRUE(log.contains(log::Level::Warning, "font face '" + missing + "' cannot be read"));
}

class FontMeasurerUiTest : public UiTest {};

TEST_F(FontMeasurerUiTest, WrappedUiTextKeepsEveryLineInsideItsBox) {
  render::Font* font = render::Font::standard();
  if (!font) GTEST_SKIP() << "no font installed";
  const render::FontMeasurer measurer(*font);
  // The toolkit is given the address of this local measurer and uses it whenever text is laid out,
  // so the measurer has to outlive the queries below.
  ui::setMeasurer(&measurer);
  ui::setScreenSize({750, 1334});
  GameObject& root = canvas();
  GameObject& label = element("label", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 400});
  ui::Text& text = label.addComponent<ui::Text>();
  text.setText("Wide wandering words wrap well, 而中文在任何字之间都可以换行。");
  const auto shown = lines(text);
  // More than two lines proves that wrapping took place, otherwise the width checks would say
  // little.
  EXPECT_GT(shown.size(), 2u);
  std::string joined;
  for (const ui::Text::ShownLine& line : shown) {
    EXPECT_LE(line.width, 200.0f + 1e-3f) << line.text;
    // The width the toolkit reports has to equal a fresh measurement of the same piece at the size
    // actually shown.
    EXPECT_FLOAT_EQ(line.width, measurer.width(line.text, text.shownFontSize()));
    joined += line.text;
  }
  // Blanks at a break belong to no line, so the joined lines may lack some. Removing them from
  // both sides leaves a comparison of the remaining characters and their order: "Wide" and
  // "wandering" on separate lines join as "Widewandering".
  const auto withoutBlanks = [](std::string words) {
    std::erase(words, ' ');
    return words;
  };
  EXPECT_EQ(withoutBlanks(joined), withoutBlanks("Wide wandering words wrap well, 而中文在任何字之间都可以换行。"))
      << "nothing lost but the blanks at the breaks";
}

TEST_F(FontMeasurerUiTest, TextsDrawTheirGlyphsWhereTheirLinesStand) {
  render::Font* font = render::Font::standard();
  if (!font) GTEST_SKIP() << "no font installed";
  const render::FontMeasurer measurer(*font);
  ui::setMeasurer(&measurer);
  ui::setScreenSize({750, 1334});
  GameObject& root = canvas();
  GameObject& label = element("label", root, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 80});
  ui::Text& text = label.addComponent<ui::Text>();
  text.fontSize = 24;
  text.align = ui::TextAlign::MiddleCenter;
  text.setColor({1, 0, 0, 1});
  text.setText("Sell 12\nSell 12");
  const auto q = quads();
  const auto shown = text.shownLines();
  ASSERT_EQ(shown.size(), 2u);
  // Each line has seven characters, one of them a blank, which makes six quads a line and twelve
  // in all. The loop below relies on this: quads 0 to 5 belong to the first line and 6 to 11 to
  // the second.
  ASSERT_EQ(q.size(), 12u) << "the blanks have no quad";
  for (std::size_t line = 0; line < 2; ++line) {
    const Vec2 top = shown[line].topLeft;
    // A line is placed by its top left corner with y growing upward, so the baseline is one ascent
    // lower.
    const float baseline = top.y - font->ascent(24);
    float lowest = 1e9f, left = 1e9f, highest = -1e9f;
    for (std::size_t g = line * 6; g < (line + 1) * 6; ++g) {
      EXPECT_EQ(q[g].texture, font->texture().id());
      EXPECT_EQ(q[g].material, ui::UiMaterial::Textured);
      EXPECT_TRUE(q[g].blended);
      EXPECT_EQ(q[g].color, (Color{1, 0, 0, 1}));
      for (const Vec2 p : q[g].corners) {
        // Corners off the pixel grid would blur the glyphs when the texture is sampled.
        EXPECT_EQ(p, glm::round(p)) << "glyphs land on whole pixels";
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        left = std::min(left, p.x);
      }
    }
    // The first letter's ink may begin slightly beside the pen, hence the tolerance of three
    // pixels.
    EXPECT_NEAR(left, top.x, 3.0f) << "the line starts at its own left edge";
    EXPECT_LE(highest, top.y + 1.0f) << "nothing above the line's top";
    // None of the characters in "Sell 12" reaches below the baseline, so the lowest corner marks
    // the baseline itself.
    EXPECT_NEAR(lowest, baseline, 1.5f) << "the letters sit on the baseline";
  }
}

// Every byte is 200, alpha included. The cast comes first so that the product is computed in
// size_t.
Image solid(int w, int h) { return Image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200)}; }

// Atlas names are remembered for the whole run, so each test's atlas has a name of its own.
class AtlasSpriteLookupTest : public UiTest {
protected:
  // Moves the asset root to a folder named after the process id, so that runs side by side do not
  // share files. The earlier root is kept for TearDown.
  void SetUp() override {
    UiTest::SetUp();
    root = std::filesystem::temp_directory_path() / ("ui_supply_test_" + std::to_string(::getpid()));
    previous = assets::root();
    assets::setRoot(root);
  }
  // The earlier root goes back before the folder is deleted, so the asset root never names a
  // folder that is gone.
  void TearDown() override {
    assets::setRoot(previous);
    std::filesystem::remove_all(root);
    UiTest::TearDown();
  }
  // Writes an atlas as a folder of pictures, a 40 by 20 "panel" and a 4 by 4 "dot", with the given
  // text as its borders file. Call it before the first lookup of that name, because atlases are
  // remembered. An empty text writes no borders file.
  void atlas(const std::string& name, const std::string& borders) {
    const auto folder = root / "Atlas" / name;
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(render::writePng(folder / "panel.png", solid(40, 20)));
    ASSERT_TRUE(render::writePng(folder / "dot.png", solid(4, 4)));
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    if (!borders.empty()) std::ofstream(folder / "borders.json") << borders;
  }
  std::filesystem::path root, previous;
};

TEST_F(AtlasSpriteLookupTest, SizesPlacesAndBordersComeFromTheAtlasAndItsBordersFile) {
  atlas("Framed", R"({"panel": [8, 4, 12, 6]})");
  const render::AtlasSpriteLookup lookup;
  const auto panel = lookup.find("Framed", "panel");
  ASSERT_TRUE(panel);
  const render::Sprite* sprite = render::findSprite("Framed", "panel");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(panel->size, Vec2(40, 20));
  // The four numbers keep the file's order: left, bottom, right, top.
  EXPECT_EQ(panel->border, Vec4(8, 4, 12, 6));
  EXPECT_EQ(panel->uv, Vec4(sprite->uvMin, sprite->uvMax));
  EXPECT_EQ(lookup.find("Framed", "dot")->border, Vec4(0.0f)) << "sprites the file leaves out are not sliced";

  // sliced through the toolkit: nine quads, the corners at their pixel size, uvs inside the sprite
  ui::setSprites(&lookup);
  GameObject& canvasRoot = canvas();
  ui::Image& image = *box("frame", canvasRoot, {0, 0}, {200, 100}).getComponent<ui::Image>();
  image.setSprite("Framed", "panel");
  image.type = ui::Image::Type::Sliced;
  const auto q = quads();
  ASSERT_EQ(q.size(), 9u);
  // The first quad is the bottom left corner, as wide as the left border (8) and as high as the
  // bottom one (4). In the 200 by 100 box the borders leave 180 by 90 for the middle.
  const ui::RectF bottomLeft = ui::RectF::bounds(q[0].corners);
  EXPECT_FLOAT_EQ(bottomLeft.w, 8.0f);
  EXPECT_FLOAT_EQ(bottomLeft.h, 4.0f);
  for (const Quad& part : q)
    for (const Vec2 uv : part.uvs) {
      EXPECT_GE(uv.x, sprite->uvMin.x - 1e-6f);
      EXPECT_LE(uv.y, sprite->uvMax.y + 1e-6f);
    }
}

TEST_F(AtlasSpriteLookupTest, BadBordersAndMissingSpritesAreLoggedOnceEach) {
  // Each entry is wrong in its own way: 30 + 30 exceeds the panel's width of 40, one count is
  // negative, "ghost" names no picture in the folder, and "wide" holds a string in place of four
  // numbers.
  atlas("Misframed", R"({"panel": [30, 0, 30, 0], "dot": [1, 1, -1, 1], "ghost": [1, 1, 1, 1], "wide": "8px"})");
  const render::AtlasSpriteLookup lookup;
  log::Capture log;
  EXPECT_EQ(lookup.find("Misframed", "panel")->border, Vec4(0.0f)) << "borders wider than the sprite";
  EXPECT_EQ(lookup.find("Misframed", "dot")->border, Vec4(0.0f));
  // All four are reported although only two sprites were asked for, since the borders file is
  // checked as a whole when the atlas loads.
  for (const char* sprite : {"panel", "dot", "ghost", "wide"})
    EXPECT_TRUE(log.contains(log::Level::Error, std::string("atlas 'Misframed': the borders of '") + sprite +
                                                    "' are not four pixel counts [left, bottom, right, top] inside the sprite"))
        << sprite;
  // Drops the border errors so that the count below covers missing sprites alone.
  log.clear();
  EXPECT_FALSE(lookup.find("Misframed", "star"));
  EXPECT_FALSE(lookup.find("Misframed", "star"));
  EXPECT_FALSE(lookup.find("Nowhere", "star"));
  EXPECT_FALSE(lookup.find("Nowhere", "star"));
  // Four lookups give two errors: one for the sprite missing from a known atlas, one for the
  // unknown atlas.
  EXPECT_EQ(log.count(log::Level::Error), 2u) << "each said once, though images ask every frame";
  EXPECT_TRUE(log.contains(log::Level::Error, "sprite 'star' is not in atlas 'Misframed'"));
}

TEST_F(AtlasSpriteLookupTest, ABordersFileThatIsNoObjectIsLoggedAndTheAtlasStillLoads) {
  // The text is cut short and does not parse. It costs the atlas its borders but not its sprites.
  atlas("Broken", "[1, 2");
  log::Capture log;
  const render::AtlasSpriteLookup lookup;
  ASSERT_TRUE(lookup.find("Broken", "panel"));
  EXPECT_TRUE(log.contains(log::Level::Error, "atlas 'Broken': borders.json is not an object of sprite borders"));
}

} // namespace
