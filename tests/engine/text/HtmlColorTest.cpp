/*
 * Checks the conversion between HTML color texts and float colors in both directions. Parsing
 * takes hex forms and names and returns nothing for other texts; writing gives six hex digits and
 * drops alpha. A round trip at the end ties the two together.
 */
#include "engine/text/HtmlColor.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using eng::Color;
using eng::text::parseHtmlColor;
using eng::text::toHexRGB;

constexpr float kByte = 1.0f / 255.0f;

TEST(HtmlColor, ParsesEveryHexFormAndTheNames) {
  struct Case {
    const char* text;
    Color expected;
  };
  // Short forms double each digit, so the 8 in "#F80" becomes 0x88, or 136 of 255. Alpha is 1
  // unless a fourth channel is given, and names ignore case.
  const Case cases[] = {
      {"#FF0000", {1, 0, 0, 1}},
      {"#ff8000", {1, 128 * kByte, 0, 1}},
      {"#F80", {1, 0x88 * kByte, 0, 1}},
      {"#F80C", {1, 0x88 * kByte, 0, 0xCC * kByte}},
      {"#11223344", {0x11 * kByte, 0x22 * kByte, 0x33 * kByte, 0x44 * kByte}},
      {"#00000000", {0, 0, 0, 0}},
      {"red", {1, 0, 0, 1}},
      {"Orange", {1, 0xA5 * kByte, 0, 1}},
      {"GREY", {0x80 * kByte, 0x80 * kByte, 0x80 * kByte, 1}},
  };
  for (const Case& c : cases) {
    const std::optional<Color> color = parseHtmlColor(c.text);
    ASSERT_TRUE(color) << c.text;
    EXPECT_FLOAT_EQ(color->r, c.expected.r) << c.text;
    EXPECT_FLOAT_EQ(color->g, c.expected.g) << c.text;
    EXPECT_FLOAT_EQ(color->b, c.expected.b) << c.text;
    EXPECT_FLOAT_EQ(color->a, c.expected.a) << c.text;
  }
}

TEST(HtmlColor, RejectsOtherTexts) {
  // Only 3, 4, 6 or 8 digits count, and surrounding spaces aren't trimmed.
  for (const char* text : {"", "#", "FF0000", "#FF", "#FF000", "#GG0000", "#FF00000", "#FFFFFFFFFF", "# FF0000",
                           "#FF0000 ", "notacolour", "re d"}) {
    EXPECT_EQ(parseHtmlColor(text), std::nullopt) << text;
  }
}

TEST(HtmlColor, HexTextHasSixUpperCaseDigitsWithoutAlpha) {
  // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex.
  EXPECT_EQ(toHexRGB({1, 0.5f, 0, 0.25f}), "FF8000");
  EXPECT_EQ(toHexRGB({2, -1, 0.999f, 1}), "FF00FF");  // out-of-range channels clamp
  EXPECT_EQ(toHexRGB({std::numeric_limits<float>::quiet_NaN(), 0, 0, 1}), "000000");
  for (const char* hex : {"12AB9F", "000000", "FFFFFF", "7F8081"}) {
    EXPECT_EQ(toHexRGB(*parseHtmlColor(std::string("#") + hex)), hex);
  }
}

} // namespace
