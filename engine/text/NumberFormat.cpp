#include "engine/text/NumberFormat.h"

#include "engine/text/NumberFormat_internal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace eng::text {
namespace {

constexpr int kDoublePrecision = 15;
constexpr int kDoubleMaxPrecision = 17;
constexpr int kFloatPrecision = 7;
constexpr int kFloatMaxPrecision = 9;
constexpr int kIntegerGeneralDigits = 20;  // more than any int64 has, so "G" never switches to an exponent
constexpr std::string_view kBadSpecifier = "Format specifier was invalid.";

// A decimal value 0.d1 d2 ... dn × 10^scale. Once rounded it has no leading or trailing zero digits, and zero
// has no digits at all.
struct Decimal {
  std::array<char, 24> digits{};
  int count = 0;
  int scale = 0;
  bool negative = false;
};

// Keeps the first `position` digits, rounding half away from zero on the next one. A value that rounds to
// zero loses its sign.
void roundAt(Decimal& n, int position) {
  int kept = std::clamp(position, 0, n.count);
  if (kept == position && kept < n.count && n.digits[kept] >= '5') {
    while (kept > 0 && n.digits[kept - 1] == '9') --kept;
    if (kept > 0) {
      ++n.digits[kept - 1];
    } else {
      ++n.scale;
      n.digits[0] = '1';
      kept = 1;
    }
  } else {
    while (kept > 0 && n.digits[kept - 1] == '0') --kept;
  }
  if (kept == 0) {
    n.scale = 0;
    n.negative = false;
  }
  n.count = kept;
}

// Collects the mantissa digits and the exponent of a std::to_chars scientific text ("d.ddde+XX").
int readScientific(const char* text, const char* end, char* digits, int wanted) {
  int taken = 0;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.' && taken < wanted) digits[taken++] = *p;
  }
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  return exponent;
}

// The value's most significant `precision` digits, rounded half away from zero on its exact binary value.
Decimal fromInteger(std::int64_t value);

Decimal fromFloating(double value, int precision) {
  // A whole number of at most `precision` digits reads the same either way; its integer digits cost far
  // less than the decimal expansion (money and counts are whole and written whenever they change).
  static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (std::fabs(value) < kPowers[static_cast<std::size_t>(std::clamp(precision, 0, 15))] && value == std::trunc(value))
    return fromInteger(static_cast<std::int64_t>(value));
  Decimal n;
  n.negative = std::signbit(value);
  value = std::fabs(value);
  if (value == 0) {
    n.negative = false;
    return n;
  }
  // One extra correctly rounded digit decides the rounding, except when it reads exactly 5: the exact value may
  // then lie just below the half, so the exact expansion (at most 767 digits) is consulted instead.
  std::array<char, 800> buffer;
  auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific,
                               precision);
  n.count = precision + 1;
  int exponent = readScientific(buffer.data(), written.ptr, n.digits.data(), n.count);
  if (n.digits[precision] == '5') {
    written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 766);
    exponent = readScientific(buffer.data(), written.ptr, n.digits.data(), n.count);
  }
  n.scale = exponent + 1;
  roundAt(n, precision);
  return n;
}

Decimal fromInteger(std::int64_t value) {
  Decimal n;
  n.negative = value < 0;
  std::uint64_t magnitude = n.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  auto written = std::to_chars(n.digits.data(), n.digits.data() + n.digits.size(), magnitude);
  n.count = n.scale = static_cast<int>(written.ptr - n.digits.data());
  roundAt(n, n.count);  // drops trailing zeros; zero loses its digit
  return n;
}

void appendExponent(std::string& out, int exponent) {
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) out += '0';
  std::array<char, 8> digits;
  auto written = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
  out.append(digits.data(), written.ptr);
}

void appendGeneral(std::string& out, Decimal n, int maxDigits) {
  roundAt(n, maxDigits);
  if (n.negative) out += '-';
  int position = n.scale;
  const bool scientific = position > maxDigits || position < -3;
  if (scientific) position = 1;
  int next = 0;
  if (position > 0) {
    for (; position > 0; --position) out += next < n.count ? n.digits[next++] : '0';
  } else {
    out += '0';
  }
  if (next < n.count || position < 0) {
    out += '.';
    for (; position < 0; ++position) out += '0';
    while (next < n.count) out += n.digits[next++];
  }
  if (scientific) appendExponent(out, n.scale - 1);
}

void appendFixed(std::string& out, Decimal n, int decimals) {
  roundAt(n, n.scale + decimals);
  if (n.negative) out += '-';
  int next = 0;
  if (n.scale > 0) {
    for (int i = 0; i < n.scale; ++i) out += next < n.count ? n.digits[next++] : '0';
  } else {
    out += '0';
  }
  if (decimals <= 0) return;
  out += '.';
  int position = std::min(n.scale, 0);
  for (int i = 0; i < decimals; ++i) {
    if (position < 0) {
      out += '0';
      ++position;
    } else {
      out += next < n.count ? n.digits[next++] : '0';
    }
  }
}

void appendPadded(std::string& out, const Decimal& n, int minDigits) {
  if (n.negative) out += '-';
  const int digitCount = std::max(n.scale, 1);
  out.append(static_cast<std::size_t>(std::max(minDigits - digitCount, 0)), '0');
  for (int i = 0; i < digitCount; ++i) out += i < n.count ? n.digits[i] : '0';
}

// The start of section `index` of a custom pattern ("positive;negative;zero"); an absent or empty section falls
// back to the first.
std::size_t findSection(std::string_view format, int index) {
  if (index == 0) return 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = format.find(c, i + 1);
      i = close == std::string_view::npos ? format.size() : close;
    } else if (c == '\\') {
      ++i;
    } else if (c == ';' && --index == 0) {
      return i + 1 < format.size() && format[i + 1] != ';' ? i + 1 : 0;
    }
  }
  return 0;
}

std::size_t sectionEnd(std::string_view format, std::size_t start) {
  for (std::size_t i = start; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = format.find(c, i + 1);
      i = close == std::string_view::npos ? format.size() : close;
    } else if (c == '\\') {
      ++i;
    } else if (c == ';') {
      return i;
    }
  }
  return format.size();
}

struct PatternShape {
  int digitCount = 0;      // '0' and '#' placeholders
  int decimalPos = -1;     // placeholders before the decimal point
  int firstZero = INT_MAX; // placeholder index of the first '0'
  int lastZero = 0;        // placeholder count up to and including the last '0'
  int scaleAdjust = 0;     // powers of ten added by '%'
};

PatternShape shapeOf(std::string_view section) {
  PatternShape shape;
  for (std::size_t i = 0; i < section.size(); ++i) {
    switch (const char c = section[i]) {
    case '#': ++shape.digitCount; break;
    case '0':
      if (shape.firstZero == INT_MAX) shape.firstZero = shape.digitCount;
      ++shape.digitCount;
      shape.lastZero = shape.digitCount;
      break;
    case '.':
      if (shape.decimalPos < 0) shape.decimalPos = shape.digitCount;
      break;
    case '%': shape.scaleAdjust += 2; break;
    case '\'':
    case '"': {
      const std::size_t close = section.find(c, i + 1);
      i = close == std::string_view::npos ? section.size() : close;
      break;
    }
    case '\\': ++i; break;
    default: break;
    }
  }
  if (shape.decimalPos < 0) shape.decimalPos = shape.digitCount;
  return shape;
}

// Lays the digits out on the placeholders of one section: integer digits beyond the placeholders go where the
// first one stands, '0' pads, '#' shows a digit only when there is one.
void appendCustom(std::string& out, Decimal n, std::string_view format) {
  std::size_t start = findSection(format, n.count == 0 ? 2 : n.negative ? 1 : 0);
  std::string_view section;
  PatternShape shape;
  while (true) {
    section = format.substr(start, sectionEnd(format, start) - start);
    shape = shapeOf(section);
    if (n.count == 0) {
      n.negative = false;
      n.scale = 0;
      break;
    }
    n.scale += shape.scaleAdjust;
    roundAt(n, n.scale + shape.digitCount - shape.decimalPos);
    if (n.count != 0) break;
    const std::size_t zeroSection = findSection(format, 2);
    if (zeroSection == start) break;
    start = zeroSection;
  }

  const int firstZero = shape.firstZero < shape.decimalPos ? shape.decimalPos - shape.firstZero : 0;
  const int lastZero = shape.lastZero > shape.decimalPos ? shape.decimalPos - shape.lastZero : 0;
  int digitPos = std::max(n.scale, shape.decimalPos);
  int adjust = n.scale - shape.decimalPos;
  int next = 0;
  bool decimalWritten = false;
  if (n.negative && start == 0) out += '-';

  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      for (; adjust > 0; --adjust, --digitPos) out += next < n.count ? n.digits[next++] : '0';
    }
    switch (c) {
    case '#':
    case '0': {
      char shown = '\0';
      if (adjust < 0) {
        ++adjust;
        if (digitPos <= firstZero) shown = '0';
      } else if (next < n.count) {
        shown = n.digits[next++];
      } else if (digitPos > lastZero) {
        shown = '0';
      }
      if (shown != '\0') out += shown;
      --digitPos;
      break;
    }
    case '.':
      if (digitPos != 0 || decimalWritten) break;
      if (lastZero < 0 || (shape.decimalPos < shape.digitCount && next < n.count)) {
        out += '.';
        decimalWritten = true;
      }
      break;
    case ',': break;
    case '\'':
    case '"': {
      const std::size_t close = section.find(c, i + 1);
      const std::size_t stop = close == std::string_view::npos ? section.size() : close;
      out.append(section.substr(i + 1, stop - i - 1));
      i = stop;
      break;
    }
    case '\\':
      if (i + 1 < section.size()) out += section[++i];
      break;
    default: out += c; break;
    }
  }
}

struct Specifier {
  char letter = '\0';  // '\0' for a custom pattern
  int precision = -1;  // -1 when not given
};

// A standard specifier is a letter followed by at most two digits; anything else is a custom pattern.
Specifier specifierOf(std::string_view format) {
  if (format.empty()) return {'G', -1};
  const char c = format[0];
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!letter || format.size() > 3) return {};
  int precision = -1;
  for (std::size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9') return {};
    precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
  }
  return {static_cast<char>(c & ~0x20), precision};
}

int fixedDecimals(const Specifier& specifier) { return specifier.precision < 0 ? 2 : specifier.precision; }

bool appendNonFinite(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
  } else if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
  } else {
    return false;
  }
  return true;
}

bool appendFloating(std::string& out, double value, std::string_view format, int precision, int maxPrecision,
                    std::string& failure) {
  if (appendNonFinite(out, value)) return true;
  const Specifier specifier = specifierOf(format);
  switch (specifier.letter) {
  case '\0': appendCustom(out, fromFloating(value, precision), format); return true;
  case 'G': {
    const int digits = specifier.precision > 0 ? specifier.precision : precision;
    appendGeneral(out, fromFloating(value, digits > precision ? maxPrecision : precision), digits);
    return true;
  }
  case 'F': appendFixed(out, fromFloating(value, precision), fixedDecimals(specifier)); return true;
  default: failure = kBadSpecifier; return false;
  }
}

template <class Number>
std::string textOrThrow(Number value, std::string_view format) {
  std::string text, failure;
  if (!detail::appendNumber(text, value, format, failure)) throw FormatError(failure);
  return text;
}

} // namespace

namespace detail {

bool appendNumber(std::string& out, double value, std::string_view format, std::string& failure) {
  return appendFloating(out, value, format, kDoublePrecision, kDoubleMaxPrecision, failure);
}

bool appendNumber(std::string& out, float value, std::string_view format, std::string& failure) {
  return appendFloating(out, value, format, kFloatPrecision, kFloatMaxPrecision, failure);
}

bool appendNumber(std::string& out, std::int64_t value, std::string_view format, std::string& failure) {
  const Specifier specifier = specifierOf(format);
  switch (specifier.letter) {
  case '\0': appendCustom(out, fromInteger(value), format); return true;
  case 'G':
    appendGeneral(out, fromInteger(value), specifier.precision > 0 ? specifier.precision : kIntegerGeneralDigits);
    return true;
  case 'F': appendFixed(out, fromInteger(value), fixedDecimals(specifier)); return true;
  case 'D': appendPadded(out, fromInteger(value), specifier.precision); return true;
  default: failure = kBadSpecifier; return false;
  }
}

} // namespace detail

std::string toString(double value, std::string_view format) { return textOrThrow(value, format); }
std::string toString(float value, std::string_view format) { return textOrThrow(value, format); }
std::string toString(std::int64_t value, std::string_view format) { return textOrThrow(value, format); }

std::string_view toString(bool value) { return value ? "True" : "False"; }

} // namespace eng::text
