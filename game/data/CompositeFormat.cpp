/*
 * Expands a format in one pass from left to right, copying plain characters and replacing each
 * numbered item with its argument. The first malformed spot ends the pass with an error, and the
 * text built so far is dropped.
 */
#include "game/data/CompositeFormat.h"

namespace text {

FormatResult FormatComposite(std::string_view format, std::span<const std::string> args) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      // Doubled braces are consumed as a pair, so "{{0}}" gives "{0}" and no argument is looked
      // up.
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return {std::nullopt, "unmatched } at " + std::to_string(i)};
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const std::size_t close = format.find('}', i);
    if (close == std::string_view::npos) return {std::nullopt, "unmatched { at " + std::to_string(i)};
    const std::string_view item = format.substr(i + 1, close - i - 1);
    std::size_t index = 0;
    // The six-digit limit keeps index at 999999 or less, so it cannot overflow. An item such as
    // "0:N2" is refused.
    bool digits = !item.empty() && item.size() <= 6;
    for (const char d : item) {
      if (d < '0' || d > '9') digits = false;
      else index = index * 10 + static_cast<std::size_t>(d - '0');
    }
    if (!digits) return {std::nullopt, "bad format item {" + std::string(item) + "}"};
    if (index >= args.size())
      return {std::nullopt, "argument {" + std::string(item) + "} of " + std::to_string(args.size())};
    // Arguments are appended without being scanned, so braces inside them stay as they are.
    out += args[index];
    // The loop's own increment then steps past the closing brace.
    i = close;
  }
  return {std::move(out), {}};
}

} // namespace text
