/*
 * Turns UTF-8 into placed glyphs: the text is decoded once, broken greedily into index ranges, and
 * each range gets a baseline along which appendLine moves the pen. Best fit repeats the breaking
 * and placing at several sizes, since a new size moves the breaks. lineWidth and appendLine add
 * advances and kerning in the same way, so alignment agrees with where the glyphs land.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

namespace eng::render {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr float kFitSlack = 0.01f;  // float noise must not push a line that fits exactly onto the next

// 0x3000 is the ideographic space. The no-break space is left out, so it neither offers a break
// nor is trimmed at a line's end.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Ideographs and kana may break anywhere, as in Chinese and Japanese typesetting.
bool breaksAround(char32_t c) {
  // Whole blocks are taken, so CJK punctuation and full-width forms count as well. Hangul
  // syllables lie outside them and break at spaces like Latin words.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

struct RawLine {
  std::size_t begin, end;  // into the codepoints, trailing blanks excluded
  float width;
};


// Gives at least one line, even for empty text, which place needs when it takes 1 from the count.
// A newline at the very end adds an empty last line.
std::vector<RawLine> breakLines(const Font& font, const std::u32string& text, float size, bool wrap, float maxWidth) {
  std::vector<RawLine> lines;
  std::size_t i = 0;
  while (true) {
    const std::size_t start = i;
    std::size_t lastBreak = start;  // a line may end before this index
    float width = 0.0f;
    while (i < text.size() && text[i] != U'\n') {
      const char32_t c = text[i];
      if (isSpace(c)) lastBreak = i;
      else if (breaksAround(c) && i > start) lastBreak = i;
      float step = font.advance(c, size);
      // A line's first codepoint takes no kerning, as its neighbour is on the line above.
      if (i > start) step += font.kerning(text[i - 1], c, size);
      // With advances of 10, no kerning and maxWidth 30, "ab cde" overflows at c, returns to the
      // blank at index 2 and gives "ab", then "cde". Blanks never overflow, as they are trimmed at
      // the line's end. The test i > start lets even a codepoint wider than the box take a line;
      // without it the outer loop would never advance.
      if (wrap && !isSpace(c) && i > start && width + step > maxWidth + kFitSlack) {
        if (lastBreak > start) i = lastBreak;  // else: a word longer than the line breaks where it overflows
        break;
      }
      width += step;
      ++i;
      // The place after such a character is a break too, so a Latin word following an ideograph
      // can start the next line.
      if (breaksAround(c)) lastBreak = i;
    }
    std::size_t end = i;
    while (end > start && isSpace(text[end - 1])) --end;
    // Measured afresh, because width still counts trailing blanks and whatever lay past the break.
    lines.push_back({start, end, lineWidth(font, std::u32string_view(text).substr(start, end - start), size)});
    if (i >= text.size()) break;
    if (text[i] == U'\n') {
      ++i;
      continue;
    }
    while (i < text.size() && isSpace(text[i])) ++i;  // the blanks at a wrap belong to neither line
    if (i >= text.size()) break;
  }
  return lines;
}

TextLayout place(const Font& font, const std::u32string& text, const TextStyle& style, float size, Vec2 box) {
  TextLayout layout;
  layout.size = size;
  const std::vector<RawLine> raw = breakLines(font, text, size, style.wrap, box.x);
  const float pitch = font.lineHeight(size) * style.lineSpacing;
  const float ascent = font.ascent(size);
  // Line spacing widens only the gaps between baselines: three lines have two pitches.
  const float height = ascent - font.descent(size) + pitch * static_cast<float>(raw.size() - 1);
  float top = box.y;
  // With a box 100 high and text 40 high, top is 70 and the text reaches down to 30. Text taller
  // than the box sticks out equally at both ends.
  if (style.vAlign == VAlign::Middle) top = 0.5f * (box.y + height);
  else if (style.vAlign == VAlign::Bottom) top = height;
  for (std::size_t l = 0; l < raw.size(); ++l) {
    const RawLine& r = raw[l];
    float x = 0.0f;
    if (style.hAlign == HAlign::Center) x = 0.5f * (box.x - r.width);
    else if (style.hAlign == HAlign::Right) x = box.x - r.width;
    const float baseline = top - ascent - pitch * static_cast<float>(l);
    appendLine(font, std::u32string_view(text).substr(r.begin, r.end - r.begin), size, {x, baseline}, layout);
    layout.extent.x = std::max(layout.extent.x, r.width);
  }
  layout.extent.y = height;
  // The same slack as in breakLines, so a line accepted there is not refused here.
  layout.fits = layout.extent.x <= box.x + kFitSlack && height <= box.y + kFitSlack;
  return layout;
}

} // namespace

float lineWidth(const Font& font, std::u32string_view line, float size) {
  float w = 0.0f;
  for (std::size_t i = 0; i < line.size(); ++i) {
    w += font.advance(line[i], size);
    if (i + 1 < line.size()) w += font.kerning(line[i], line[i + 1], size);
  }
  return w;
}

// Leaves extent and fits alone; place sets them for the text as a whole.
void appendLine(const Font& font, std::u32string_view line, float size, Vec2 pen, TextLayout& layout) {
  // Recorded before the glyphs are added, while glyphs.size() is still the index of the line's
  // first one.
  layout.lines.push_back({layout.glyphs.size(), line.size(), lineWidth(font, line, size)});
  for (std::size_t i = 0; i < line.size(); ++i) {
    layout.glyphs.push_back({line[i], pen});
    pen.x += font.advance(line[i], size);
    if (i + 1 < line.size()) pen.x += font.kerning(line[i], line[i + 1], size);
  }
}

std::u32string TextLayout::lineText(std::size_t line) const {
  std::u32string s;
  const TextLine& l = lines.at(line);
  for (std::size_t i = l.first; i < l.first + l.count; ++i) s.push_back(glyphs[i].codepoint);
  return s;
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t c = 0;
    if (b < 0x80) { length = 1; c = b; }
    else if ((b & 0xE0) == 0xC0) { length = 2; c = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { length = 3; c = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { length = 4; c = b & 0x07; }
    // Length 0 is a stray continuation byte or an impossible lead byte; the second test stops a
    // sequence cut off by the end of the text.
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      ok = (cont & 0xC0) == 0x80;
      c = (c << 6) | (cont & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, so it is refused and gives
    // two replacements.
    if (ok && (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(kReplacement);
      // Only one byte is skipped, so a good character right after a broken lead byte is still
      // read.
      ++i;
      continue;
    }
    if (c != U'\r') out.push_back(c);  // "\r\n" ends a line once
    i += static_cast<std::size_t>(length);
  }
  return out;
}

TextLayout layoutText(const Font& font, std::string_view utf8, const TextStyle& style, Vec2 box) {
  const std::u32string text = decodeUtf8(utf8);
  if (!style.bestFit) return place(font, text, style, style.size, box);
  // The largest whole size that fits; the smallest allowed when none does.
  int low = static_cast<int>(std::ceil(std::max(1.0f, style.minSize)));
  // A maxSize below low is raised to it, leaving a single size to try.
  int high = static_cast<int>(std::floor(std::max(style.maxSize, static_cast<float>(low))));
  TextLayout best = place(font, text, style, static_cast<float>(low), box);
  if (!best.fits) return best;
  // best is always the layout at low and fits, while sizes above high are ruled out. This takes it
  // that when a size fits, smaller ones do too.
  while (low < high) {
    // Rounds up: with low 10 and high 11, rounding down would try 10 again without end.
    const int mid = (low + high + 1) / 2;
    TextLayout trial = place(font, text, style, static_cast<float>(mid), box);
    if (trial.fits) {
      low = mid;
      best = std::move(trial);
    } else {
      high = mid - 1;
    }
  }
  return best;
}

} // namespace eng::render
