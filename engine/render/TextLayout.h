// Laying out a text in a box: UTF-8 in, lines broken at spaces (and between CJK characters, and inside a
// word too long for a line), aligned, optionally shrunk to the largest size that fits (best fit).
// Box coordinates: pixels from the box's bottom-left corner, y up.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng::render {

class Font;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 32.0f;  // pixels; with best fit, the size is chosen in [minSize, maxSize]
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = true;
  bool bestFit = false;
  float minSize = 10.0f;
  float maxSize = 40.0f;
  float lineSpacing = 1.0f;
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  Vec2 pen{0.0f};  // on the baseline, in box coordinates
};

struct TextLine {
  std::size_t first = 0;  // into TextLayout::glyphs
  std::size_t count = 0;
  float width = 0.0f;
};

struct TextLayout {
  float size = 0.0f;  // the size used (the best-fit result)
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  Vec2 extent{0.0f};  // widest line, height of all lines
  bool fits = true;   // within the box both ways

  std::u32string lineText(std::size_t line) const;
};

// Malformed bytes read as U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view text);

TextLayout layoutText(const Font& font, std::string_view utf8, const TextStyle& style, Vec2 box);

// One line's width with advances and kerning, and the line placed as it stands from a pen on its
// baseline: for text that was broken into lines elsewhere (the UI's).
float lineWidth(const Font& font, std::u32string_view line, float size);
void appendLine(const Font& font, std::u32string_view line, float size, Vec2 pen, TextLayout& layout);

} // namespace eng::render
