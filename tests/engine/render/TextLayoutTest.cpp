/*
 * Checks how laid-out text is split into lines, placed in a box and sized to it, and how UTF-8
 * bytes become code points. The layout tests measure strings with the font's own advances and
 * kerning, hand the layout a box derived from that measure, and compare the lines or pen positions
 * that come back. They share one font, fetched before each test, and are skipped when there is
 * none. The decoder test needs no font and stands outside the fixture.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"

#include <gtest/gtest.h>

namespace {

using eng::Vec2;
using eng::render::HAlign;
using eng::render::TextLayout;
using eng::render::TextStyle;
using eng::render::VAlign;

class TextLayoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    font = eng::render::Font::standard();
    // Skipping here also skips the test body, so the tests can dereference the font without
    // checking it.
    if (!font) GTEST_SKIP() << "no DejaVu Sans installed (scripts/deps installs fonts-dejavu-core)";
  }
  // Adds the advance of each character and the kerning between neighbours, with no kerning after
  // the last one. It works apart from the layout, so a box can be cut to a chosen piece of text.
  float width(std::u32string_view text, float size = 20.0f) const {
    float w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      w += font->advance(text[i], size);
      if (i + 1 < text.size()) w += font->kerning(text[i], text[i + 1], size);
    }
    return w;
  }
  TextLayout lay(std::string_view text, float boxWidth, TextStyle style = {}) const {
    // The size is forced to 20 whatever style is passed, to agree with the default of width().
    // Tests that vary the size call layoutText themselves. The height of 1000 leaves the width as
    // the limit that matters.
    style.size = 20.0f;
    return eng::render::layoutText(*font, text, style, {boxWidth, 1000.0f});
  }
  static std::vector<std::u32string> lines(const TextLayout& l) {
    std::vector<std::u32string> out;
    for (std::size_t i = 0; i < l.lines.size(); ++i) out.push_back(l.lineText(i));
    return out;
  }
  eng::render::Font* font = nullptr;
};

TEST_F(TextLayoutTest, BreaksLinesWhereTheTextAllows) {
  struct Case {
    const char* text;
    std::u32string widthOf;  // the box is just wide enough for this
    std::vector<std::u32string> expected;
  };
  const std::vector<Case> cases{
      {"alpha beta gamma", U"alpha beta", {U"alpha beta", U"gamma"}},
      {"alpha beta gamma", U"alpha beta gamma", {U"alpha beta gamma"}},
      {"alpha   beta", U"alpha", {U"alpha", U"beta"}},  // the blanks at a break belong to no line
      {"one\ntwo\r\nthree", U"one two three", {U"one", U"two", U"three"}},
      {"a\n\nb", U"a", {U"a", U"", U"b"}},
      {"abcdefghij", U"abcd", {U"abcd", U"efgh", U"ij"}},  // a word wider than the line breaks inside
      {"你好世界你好世界", U"你好世界", {U"你好世界", U"你好世界"}},
      {"Coins 你好世界", U"Coins 你好", {U"Coins 你好", U"世界"}},
  };
  for (const Case& c : cases) {
    // Half a pixel of slack keeps rounding in the sum from pushing the last character onto the
    // next line.
    const TextLayout l = lay(c.text, width(c.widthOf) + 0.5f);
    EXPECT_EQ(lines(l), c.expected) << c.text;
    for (const auto& line : l.lines) EXPECT_LE(line.width, width(c.widthOf) + 0.5f) << c.text;
  }
}

TEST_F(TextLayoutTest, WithoutWrappingALongLineOverflows) {
  TextStyle style;
  // With wrapping off the 30 pixel box cannot break the text, so the single line runs past it and
  // the result must report that it does not fit.
  style.wrap = false;
  const TextLayout l = lay("alpha beta gamma", 30.0f, style);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_FALSE(l.fits);
  EXPECT_GT(l.extent.x, 30.0f);
}

TEST_F(TextLayoutTest, AlignsEachLineInTheBox) {
  const float box = 300.0f;
  const float w = width(U"mid");
  // Only the slack in the box matters: the pen starts after none of it, half of it or all of it.
  // If the word were 40 wide, that would be 0, 130 and 260 in the box of 300.
  for (auto [align, x] : {std::pair{HAlign::Left, 0.0f}, {HAlign::Center, (box - w) / 2}, {HAlign::Right, box - w}}) {
    TextStyle style;
    style.hAlign = align;
    const TextLayout l = lay("mid", box, style);
    EXPECT_NEAR(l.glyphs.front().pen.x, x, 1e-3f);
  }
  TextStyle top, bottom;
  bottom.vAlign = VAlign::Bottom;
  const float ascent = font->ascent(20.0f), descent = font->descent(20.0f);
  // Pen heights are baselines measured upward from the bottom of the box, so the top line's
  // baseline lies one ascent below 1000.
  EXPECT_NEAR(lay("x", box, top).glyphs[0].pen.y, 1000.0f - ascent, 1e-3f);
  EXPECT_NEAR(lay("x", box, bottom).glyphs[0].pen.y, -descent, 1e-3f);
  const TextLayout two = lay("a\nb", box);
  // The line break makes no glyph, so glyphs[1] is the "b", exactly one line height lower.
  EXPECT_NEAR(two.glyphs[0].pen.y - two.glyphs[1].pen.y, font->lineHeight(20.0f), 1e-3f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TextStyle style;
  style.bestFit = true;
  style.minSize = 8;
  style.maxSize = 60;
  const Vec2 box{120.0f, 50.0f};
  const char* text = "Upgrade the freezer now";
  const TextLayout fit = eng::render::layoutText(*font, text, style, box);
  EXPECT_TRUE(fit.fits);
  EXPECT_GT(fit.size, 8.0f);
  EXPECT_LT(fit.size, 60.0f);
  // One size up, laid out at a fixed size, must overflow. This shows that the search stopped at
  // the largest fitting size and not merely at some size that fits.
  TextStyle bigger;
  bigger.size = fit.size + 1;
  EXPECT_FALSE(eng::render::layoutText(*font, text, bigger, box).fits);

  const TextLayout roomy = eng::render::layoutText(*font, "Hi", style, {500.0f, 500.0f});
  EXPECT_EQ(roomy.size, 60.0f) << "never above the largest size";
  const TextLayout cramped = eng::render::layoutText(*font, text, style, {10.0f, 5.0f});
  EXPECT_EQ(cramped.size, 8.0f) << "the smallest size when nothing fits";
  EXPECT_FALSE(cramped.fits);
}

TEST_F(TextLayoutTest, ChineseHasGlyphsFromTheFallbackFace) {
  if (!font->hasGlyph(U'你')) GTEST_SKIP() << "no CJK face installed (scripts/deps installs fonts-wqy-microhei)";
  EXPECT_TRUE(font->hasGlyph(U'A'));
  // An ideograph should be wider than half the font size, here 10 of 20.
  EXPECT_GT(font->advance(U'你', 20.0f), 10.0f);
  const auto& g = font->glyph(U'你', 20);
  EXPECT_GT(g.size.x, 0.0f);
  EXPECT_GT(g.uvMax.x, g.uvMin.x);
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
  // Malformed input gives one U+FFFD for each bad byte, not one for each broken sequence. C0 AF
  // would spell "/" (0x2F) in two bytes where one is enough, and ED A0 80 would give U+D800, so
  // both are refused. In the last case the carriage return before a line feed is dropped.
  const std::vector<std::pair<std::string, std::u32string>> cases{
      {"abc", U"abc"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xE4\xBD\xA0\xE5\xA5\xBD", U"你好"},
      {"\xF0\x9F\x8D\xA6", U"\U0001F366"},
      {"\xFF", U"\uFFFD"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},         // overlong
      {"\xE4\xBD", U"\uFFFD\uFFFD"},         // cut short
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"a\r\nb", U"a\nb"},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(eng::render::decodeUtf8(bytes), expected);
}

} // namespace
