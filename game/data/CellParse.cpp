/*
 * Turns the text of a cell into an optional value, where an empty optional means the text was
 * refused. The number readers hand the text to the engine's parsers as it is, while the flag
 * reader trims it here and compares words. No reader substitutes a default, so the caller decides
 * what a refused cell means.
 */
#include "game/data/CellParse.h"

#include "engine/text/Parse.h"

#include <cmath>

namespace cell {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
// Changes only A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, pass
// through.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // The result points into the caller's text and must not outlive it. Text of blanks alone gives
  // an empty view.
  return text;
}

std::optional<std::int32_t> ParseInt(std::string_view text) { return eng::text::parseInt32(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return eng::text::parseInt64(text); }

std::optional<float> ParseFloat(std::string_view text) {
  const std::optional<float> value = eng::text::parseFloat(text);
  // A speed, a price or a time must be a number: "NaN" and "Infinity" are not accepted in a cell.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  const std::string_view word = Trim(text);
  if (EqualsIgnoreCase(word, "true")) return true;
  if (EqualsIgnoreCase(word, "false")) return false;
  // An empty cell, "1" or "yes" ends here and is not taken as false.
  return std::nullopt;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

} // namespace cell
