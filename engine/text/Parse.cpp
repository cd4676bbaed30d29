/*
 * Reads numbers from text, allowing blanks around them and reporting failure through an empty
 * result and an optional reason. Integers are gathered digit by digit against the limit of their
 * type. Floating-point text is first taken apart by scanDecimal into digits and a power of ten,
 * then rewritten in a plain form that std::from_chars converts. parseFloat narrows the result of
 * parseDouble, so both accept the same notation.
 */
#include "engine/text/Parse.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace eng::text {
namespace {

constexpr std::string_view kBadText = "Input string was not in a correct format.";
// The 15 significant digits the general form writes for the largest double; it lies just above that value.
constexpr std::string_view kLargestDoubleDigits = "179769313486232";
// The scale belongs to the 0.digits form, so 1.79E+308 is 0.179 × 10^309.
constexpr int kLargestDoubleScale = 309;
constexpr int kExponentLimit = 100000;  // far beyond any double; keeps the exponent sum from overflowing

// The range from tab to carriage return also takes in newline, vertical tab and form feed.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

template <class T>
std::optional<T> fail(std::string* failure, std::string_view why) {
  if (failure) *failure = why;
  return std::nullopt;
}

template <class Integer>
std::optional<Integer> parseInteger(std::string_view text, std::string_view tooLarge, std::string* failure) {
  text = trimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return fail<Integer>(failure, kBadText);
  constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<Integer>::max());
  // The negative side reaches one further: 2147483648 is allowed after "-" for 32 bits.
  const std::uint64_t limit = negative ? kMax + 1 : kMax;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  // The loop goes on after an overflow, so a stray character later in the text is still reported
  // as a bad format rather than as too large.
  for (const char c : text) {
    if (!isDigit(c)) return fail<Integer>(failure, kBadText);
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so magnitude cannot wrap. For limit 2147483647 and digit 8 the
    // bound is 214748363, so 214748364 followed by 8 overflows; followed by 7 it fits.
    overflow = overflow || magnitude > (limit - digit) / 10;
    if (!overflow) magnitude = magnitude * 10 + digit;
  }
  if (overflow) return fail<Integer>(failure, tooLarge);
  // Negating while unsigned lets the lowest value through without a signed overflow.
  return static_cast<Integer>(negative ? 0 - magnitude : magnitude);
}

// A decimal text taken apart: value = 0.digits × 10^scale, digits without leading zeros.
struct DecimalText {
  std::string digits;
  int scale = 0;
  bool negative = false;
};

// "120.5" gives digits "1205" with scale 3, and "0.00125" gives "125" with scale -2. A text of
// zeros succeeds with no digits.
std::optional<DecimalText> scanDecimal(std::string_view text) {
  DecimalText number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    number.negative = text[i] == '-';
    ++i;
  }
  bool anyDigit = false;
  bool inFraction = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      anyDigit = true;
      if (c != '0' || !number.digits.empty()) {
        number.digits += c;
        if (!inFraction) ++number.scale;
      } else if (inFraction) {
        --number.scale;
      }
    } else if (c == ',' && anyDigit && !inFraction) {
      // Commas in the integer part are skipped wherever they stand after the first digit, so
      // "1,23" reads as 123.
      continue;
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    const bool negativeExponent = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    // Without a digit after it the "e" is not consumed, and the check at the end then refuses "1e"
    // or "1e+".
    if (j < text.size() && isDigit(text[j])) {
      int exponent = 0;
      for (; j < text.size() && isDigit(text[j]); ++j) {
        // Digits past the limit are still consumed, but the exponent stays below 1000000.
        if (exponent < kExponentLimit) exponent = exponent * 10 + (text[j] - '0');
      }
      number.scale += negativeExponent ? -exponent : exponent;
      i = j;
    }
  }
  if (i != text.size()) return std::nullopt;
  return number;
}

std::optional<double> nonFinite(std::string_view text) {
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

bool isLargestDoubleText(const DecimalText& number) {
  // Both digit texts begin with a nonzero digit and share a scale, so character order is numeric
  // order once trailing zeros are gone.
  std::string_view digits = number.digits;
  while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
  return number.scale == kLargestDoubleScale && digits <= kLargestDoubleDigits;
}

} // namespace

std::optional<std::int32_t> parseInt32(std::string_view text, std::string* failure) {
  return parseInteger<std::int32_t>(text, "Value was either too large or too small for an Int32.", failure);
}

std::optional<std::int64_t> parseInt64(std::string_view text, std::string* failure) {
  return parseInteger<std::int64_t>(text, "Value was either too large or too small for an Int64.", failure);
}

std::optional<double> parseDouble(std::string_view text, std::string* failure) {
  text = trimBlanks(text);
  const std::optional<DecimalText> number = scanDecimal(text);
  if (!number) {
    if (const std::optional<double> special = nonFinite(text)) return special;
    return fail<double>(failure, kBadText);
  }
  // Zero is settled here, whatever its exponent, and keeps its sign.
  if (number->digits.empty()) return number->negative ? -0.0 : 0.0;

  std::string canonical = number->digits;
  canonical += 'e';
  std::array<char, 16> exponent;
  // The digits are now written as a whole number, so the scale drops by their count: "1205" with
  // scale 3 becomes "1205e-1".
  const int exponentValue = number->scale - static_cast<int>(number->digits.size());
  const auto written = std::to_chars(exponent.data(), exponent.data() + exponent.size(), exponentValue);
  canonical.append(exponent.data(), written.ptr);
  double value = 0;
  const auto parsed = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  if (parsed.ec == std::errc::result_out_of_range) {
    // from_chars reports too large and too small alike. A scale of 0 or less means a magnitude
    // below 1, so this was an underflow and becomes zero.
    if (number->scale <= 0) {
      value = 0;
    } else if (isLargestDoubleText(*number)) {
      value = std::numeric_limits<double>::max();
    } else {
      return fail<double>(failure, "Value was either too large or too small for a Double.");
    }
  }
  return number->negative ? -value : value;
}

std::optional<float> parseFloat(std::string_view text, std::string* failure) {
  const std::optional<double> value = parseDouble(text, failure);
  if (!value) return std::nullopt;
  // From here on a double rounds to infinity as a float (half an ulp above the largest float).
  constexpr double kFloatOverflow = 0x1.ffffffp127;
  // The finite test lets a written "Infinity" through, while "1e39" fails.
  if (std::isfinite(*value) && std::fabs(*value) >= kFloatOverflow) {
    return fail<float>(failure, "Value was either too large or too small for a Single.");
  }
  return static_cast<float>(*value);
}

} // namespace eng::text
