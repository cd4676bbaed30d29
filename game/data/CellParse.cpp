#include "game/data/CellParse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace cell {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Splits off one leading sign; from_chars takes "-" but not "+", and must not see a second sign.
std::string_view StripSign(std::string_view text, bool& negative) {
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  return text;
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
  bool negative = false;
  const std::string_view digits = StripSign(Trim(text), negative);
  if (digits.empty() || !IsDigit(digits.front())) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  const std::uint64_t limit = negative ? static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) + 1
                                       : static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
  if (magnitude > limit) return std::nullopt;
  if (!negative) return static_cast<Int>(magnitude);
  return static_cast<Int>(-static_cast<std::int64_t>(magnitude - 1) - 1);
}

} // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::int32_t> ParseInt(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  bool negative = false;
  const std::string_view number = StripSign(Trim(text), negative);
  if (number.empty() || !(IsDigit(number.front()) || number.front() == '.')) return std::nullopt;
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                         std::chars_format::general);
  if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<bool> ParseBool(std::string_view text) {
  const std::string_view word = Trim(text);
  if (EqualsIgnoreCase(word, "true")) return true;
  if (EqualsIgnoreCase(word, "false")) return false;
  return std::nullopt;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

} // namespace cell
