/*
 * Counts UTF-8 code points and breaks text into lines. Breaking asks the virtual width for each
 * candidate line, so the same code serves real fonts and the fixed advance. Input is not
 * validated: a code point is a byte plus the continuation bytes after it.
 */
#include "engine/ui/TextMeasure.h"

namespace eng::ui {
namespace {

// Continuation bytes have the form 10xxxxxx, so the two bytes C3 A9 count as one code point.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte length of the code point starting at i.
std::size_t codePointLength(std::string_view s, std::size_t i) {
  // Starting at 1 means a stray continuation byte still moves the caller forward.
  std::size_t n = 1;
  while (i + n < s.size() && isContinuation(static_cast<unsigned char>(s[i + n]))) ++n;
  return n;
}

} // namespace

std::size_t codePointCount(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if (!isContinuation(c)) ++n;
  return n;
}

float FixedAdvanceMeasurer::width(std::string_view utf8, float fontSize) const {
  // Four code points at advance 0.5 and size 24 measure 48.
  return static_cast<float>(codePointCount(utf8)) * advance_ * fontSize;
}

std::vector<std::string> TextMeasurer::breakLines(std::string_view utf8, float fontSize, float maxWidth) const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = utf8.find('\n', start);
    const std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (maxWidth <= 0.0f || width(paragraph, fontSize) <= maxWidth) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      std::size_t i = 0;
      while (i < paragraph.size()) {
        // next word with the spaces before it
        std::size_t j = i;
        while (j < paragraph.size() && paragraph[j] == ' ') ++j;
        while (j < paragraph.size() && paragraph[j] != ' ') j += codePointLength(paragraph, j);
        const std::string_view word = paragraph.substr(i, j - i);
        // The joined line is measured, not a sum of word widths. With room for five code points,
        // "ab cd ef" becomes "ab cd" and "ef".
        if (width(std::string(line).append(word), fontSize) <= maxWidth) {
          line.append(word);
          i = j;
          continue;
        }
        if (!line.empty()) {
          lines.push_back(line);
          line.clear();
          while (i < paragraph.size() && paragraph[i] == ' ') ++i;  // a break eats its spaces
          continue;
        }
        // a word longer than a line: as many code points as fit, at least one
        std::size_t k = i;
        // Taking one code point before measuring guarantees progress even when none fits. The rest
        // of the word starts the next line and may share it: "abcdefg hi" at five gives "abcde"
        // and "fg hi".
        do {
          line.append(paragraph.substr(k, codePointLength(paragraph, k)));
          k += codePointLength(paragraph, k);
        } while (k < j && width(std::string(line).append(paragraph.substr(k, codePointLength(paragraph, k))), fontSize) <= maxWidth);
        lines.push_back(line);
        line.clear();
        i = k;
      }
      if (!line.empty()) lines.push_back(line);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

} // namespace eng::ui
