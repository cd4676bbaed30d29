/*
 * Pins the exact text that numbers turn into, for custom patterns, the standard G, F and D forms
 * and no format at all. Doubles are first cut to 15 significant digits and floats to 7, and only
 * then does the pattern round, half away from zero; many expected texts depend on that order.
 * Integers keep all their digits unless the format asks for fewer. Most tests are tables of value,
 * format and expected text run through toString, with separate calls where the argument's type
 * matters.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using eng::text::toString;

// The value is a double, so a float put in this table would be widened and rounded at 15 digits;
// float cases therefore call toString directly.
struct DoubleCase {
  double value;
  const char* format;
  const char* expected;
};

// The patterns the game writes amounts, money and percentages with.
TEST(NumberFormat, CustomPatternsRoundTheShownDigitHalfAwayFromZero) {
  // A percent pattern multiplies before it rounds: 0.005 becomes 0.5 and then 1%. Rounding may add
  // a digit, as when 999.999 becomes 1000.0. A # shows no digit for zero, so 0 with "#" is an
  // empty text.
  const DoubleCase cases[] = {
      {1234.6, "0", "1235"},         // cash as saved
      {0.4, "0", "0"},
      {0.5, "0", "1"},
      {1.5, "0", "2"},               // 1500 / 1000 shown rounded
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {999.6, "0", "1000"},
      {999.0, "0", "999"},
      {-5000.0, "#0", "-5000"},
      {0.05, "#0", "0"},
      {0.5, "#0", "1"},
      {1006.0 / 1000.0, "#0.00", "1.01"},
      {1234.0 / 1000.0, "#0.00", "1.23"},
      {1001.0 / 1000.0, "#0.00", "1.00"},
      {123.456, "#0.0", "123.5"},
      {123.04, "#0.0", "123.0"},
      {999.999, "#0.0", "1000.0"},     // a short amount just under a million
      {12.0, "#0.0", "12.0"},
      {0.125, "#0.00", "0.13"},
      {0.25, "0%", "25%"},
      {0.5, "0%", "50%"},
      {0.005, "0%", "1%"},
      {1.0, "0%", "100%"},
      {7.0, "0000", "0007"},
      {12345.0, "0000", "12345"},
      {5.0, "000", "005"},
      {1.5, "#.##", "1.5"},
      {0.0, "#", ""},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(toString(c.value, c.format), c.expected) << c.value << " with " << c.format;
  }
}

// A double is taken to 15 significant digits before the pattern rounds: 0.285 is stored as 0.28499999999999998
// but shows as 0.29, the way the player's amounts always have.
TEST(NumberFormat, DoublesRoundAtFifteenDigitsBeforeThePattern) {
  // 0.1 + 0.2 is stored as 0.30000000000000004, and the extra 4 is gone before the 17 decimals are
  // written. Likewise 123456789012345678 keeps 123456789012346 and fills the other three places
  // with zeros. 999999999999999.9 has 16 digits and carries all the way up to 1E+15.
  const DoubleCase cases[] = {
      {0.285, "#0.00", "0.29"},
      {1.005, "#0.00", "1.01"},
      {2.675, "#0.00", "2.68"},
      {0.015, "0%", "2%"},
      {0.1 + 0.2, "#0.00000000000000000", "0.30000000000000000"},
      {1e20, "0", "100000000000000000000"},
      {123456789012345678.0, "0", "123456789012346000"},
      {1e15, "0", "1000000000000000"},
      {999999999999999.9, "0", "1000000000000000"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(toString(c.value, c.format), c.expected) << c.value << " with " << c.format;
  }
}

// The 15-digit step rounds the exact binary value half away from zero: 1.622070567590735 is stored as
// 1.62207056759073497..., just under the half; 1000000000000005 is exactly on it.
TEST(NumberFormat, FifteenDigitRoundingLooksAtTheExactValue) {
  // The dropped 16th digit is a 5 in print, but the stored value lies under the half, so the last
  // digit stays 3. Rounding from a shortened decimal text of the number would wrongly give 4.
  EXPECT_EQ(toString(1.622070567590735), "1.62207056759073");
  EXPECT_EQ(toString(3.079367637693625), "3.07936763769362");
  EXPECT_EQ(toString(1000000000000005.0), "1.00000000000001E+15");
  // An exact tie after an even digit: 100000000000002|5 goes up to 3, where rounding half to even
  // would stay at 2.
  EXPECT_EQ(toString(1000000000000025.0), "1.00000000000003E+15");
  EXPECT_EQ(toString(1000000000000025.0, "0"), "1000000000000030");
  EXPECT_EQ(toString(999999999999999.5), "1E+15");
  EXPECT_EQ(toString(0.1f + 0.2f), "0.3");
}

TEST(NumberFormat, TheLargestDoubleWritesAllItsDigitsWithZerosPastTheFifteenth) {
  // The largest double has 309 digits before the point: the 15 kept ones and 294 zeros.
  const std::string expected = "179769313486232" + std::string(294, '0');
  EXPECT_EQ(toString(std::numeric_limits<double>::max(), "0"), expected);
}

// Single precision keeps 7 digits: 0.015f is 0.0149999997 and shows as 2%, not 1%.
TEST(NumberFormat, FloatsRoundAtSevenDigitsBeforeThePattern) {
  EXPECT_EQ(toString(0.015f, "0%"), "2%");
  // The cast keeps the float's stored value but selects 15 digits, so about 1.49999997 percent
  // rounds down to 1%.
  EXPECT_EQ(toString(static_cast<double>(0.015f), "0%"), "1%");
  EXPECT_EQ(toString(0.1f, "#0.00000000"), "0.10000000");
}

// Whole numbers up to the precision's last digit and just past it, in the forms the game saves and shows them.
TEST(NumberFormat, WholeNumbersAtTheEdgeOfThePrecision) {
  // 9999999999999998 has 16 digits, so its final 8 carries through all the nines. With "G3" the
  // precision is 3, and 1E+14 needs more places than that, hence the exponent.
  const DoubleCase cases[] = {
      {999999999999999.0, "0", "999999999999999"},
      {-999999999999999.0, "0", "-999999999999999"},
      {999999999999999.0, "G", "999999999999999"},
      {1000000000000000.0, "G", "1E+15"},
      {9999999999999998.0, "0", "10000000000000000"},
      {123456789012345.0, "0.00", "123456789012345.00"},
      {-7.0, "0;(0)", "(7)"},
      {3.0, "0%", "300%"},
      {42.0, "F1", "42.0"},
      {1e14, "G3", "1E+14"},
  };
  for (const DoubleCase& c : cases) EXPECT_EQ(toString(c.value, c.format), c.expected) << c.value << " " << c.format;
  EXPECT_EQ(toString(9999999.0f, "0"), "9999999");
  // Eight digits are one too many for a float: 1677721|6 rounds to 1677722, and a zero fills the
  // last place.
  EXPECT_EQ(toString(16777216.0f, "0"), "16777220");
  EXPECT_EQ(toString(16777216.0f), "1.677722E+07");
}

TEST(NumberFormat, ResultsThatRoundToZeroHaveNoSign) {
  // The sign is decided after rounding, so -0.4 loses it just as a stored negative zero does.
  EXPECT_EQ(toString(-0.4, "0"), "0");
  EXPECT_EQ(toString(-0.0, "0"), "0");
  EXPECT_EQ(toString(-0.0, "#0.00"), "0.00");
  EXPECT_EQ(toString(-0.001, "#0.00"), "0.00");
  EXPECT_EQ(toString(-0.001, "F2"), "0.00");
  EXPECT_EQ(toString(-0.0), "0");
}

TEST(NumberFormat, SectionsAndLiterals) {
  // Sections stand for positive, negative and zero values. The choice also looks at the rounded
  // result: -0.4 rounds to 0 under "(0)" and ends in the zero section. In "0-0" the last digit of
  // 123 fills the last placeholder and the remaining 12 goes to the first, giving 12-3.
  const DoubleCase cases[] = {
      {5.0, "+0;-0", "+5"},
      {-5.0, "+0;-0", "-5"},
      {-5.0, "0;(0)", "(5)"},
      {0.0, "+0;-0;zero", "zero"},
      {-0.4, "0;(0);zero", "zero"},
      {-5.0, "0;", "-5"},              // an empty section falls back to the first
      {3.0, "0 min", "3 min"},
      {5.0, "'#'0", "#5"},
      {5.0, "\\#0", "#5"},
      {123.0, "0-0", "12-3"},          // digits beyond the placeholders go where the first one stands
      {1234567.0, "#,##0", "1234567"}, // no grouping in our texts
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(toString(c.value, c.format), c.expected) << c.value << " with " << c.format;
  }
}

TEST(NumberFormat, GeneralFormOfDoublesHasFifteenDigitsAndAnExponentOutsideTheFixedRange) {
  // The exponent form starts when the decimal exponent reaches the precision, 15 by default, or
  // falls below -4: 1e14 and 0.0001 are written out, 1e15 and 0.00001 are not. The exponent has a
  // sign and at least two digits. "G17" asks for more than 15 digits and so shows the stored
  // 0.10000000000000001. "F" alone means two decimals.
  const DoubleCase cases[] = {
      {0.0, "", "0"},
      {100.0, "", "100"},
      {-1.5, "", "-1.5"},
      {0.1, "", "0.1"},
      {0.1 + 0.2, "", "0.3"},
      {1.0 / 3.0, "", "0.333333333333333"},
      {2.0 / 3.0, "", "0.666666666666667"},
      {1e14, "", "100000000000000"},
      {123456789012345.0, "", "123456789012345"},
      {1e15, "", "1E+15"},            // a mission counter grown large
      {1234567890123456.0, "", "1.23456789012346E+15"},
      {1.5e40, "", "1.5E+40"},
      {0.0001, "", "0.0001"},
      {0.00001, "", "1E-05"},
      {1.5e-5, "", "1.5E-05"},
      {1e-300, "", "1E-300"},
      {std::numeric_limits<double>::max(), "", "1.79769313486232E+308"},
      {12345.0, "G", "12345"},
      {12345.0, "G3", "1.23E+04"},
      {0.125, "G2", "0.13"},
      {0.1, "G17", "0.10000000000000001"},
      {1.005, "F2", "1.01"},
      {2.5, "F0", "3"},
      {12.0, "F", "12.00"},
      {0.001, "F4", "0.0010"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(toString(c.value, c.format), c.expected) << c.value << " with '" << c.format << "'";
  }
}

TEST(NumberFormat, GeneralFormOfFloatsHasSevenDigits) {
  const float skillPercent = 0.1f * 3.0f * 100.0f;  // 30.000002 in single precision
  // Guards the next check: if the product were exactly 30, the text "30" would prove nothing about
  // rounding to 7 digits.
  ASSERT_NE(skillPercent, 30.0f);
  EXPECT_EQ(toString(skillPercent), "30");
  EXPECT_EQ(toString(0.1f), "0.1");
  EXPECT_EQ(toString(2.0f), "2");
  EXPECT_EQ(toString(0.5f), "0.5");
  EXPECT_EQ(toString(1234567.0f), "1234567");
  EXPECT_EQ(toString(12345678.0f), "1.234568E+07");
  EXPECT_EQ(toString(1e7f), "1E+07");
  EXPECT_EQ(toString(std::numeric_limits<float>::max()), "3.402823E+38");
  EXPECT_EQ(toString(1e-5f), "1E-05");
}

TEST(NumberFormat, NonFiniteValuesHaveNamesInEveryFormat) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // "X" is refused for finite numbers, yet here it must not throw, so the test for non-finite
  // values has to come before the format is read.
  for (const char* format : {"", "0", "#0.00", "0%", "G", "F2", "X"}) {
    EXPECT_EQ(toString(nan, format), "NaN") << format;
    EXPECT_EQ(toString(inf, format), "Infinity") << format;
    EXPECT_EQ(toString(-inf, format), "-Infinity") << format;
  }
  EXPECT_EQ(toString(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST(NumberFormat, IntegersKeepAllTheirDigits) {
  struct Case {
    std::int64_t value;
    const char* format;
    const char* expected;
  };
  // The smallest 64-bit value has no positive counterpart in its type, so its sign can't be
  // removed by plain negation. The largest has 19 digits, which a detour through double would cut
  // to 15. An explicit precision still rounds: 12345 with "G3" gives 1.23E+04.
  const Case cases[] = {
      {0, "", "0"},
      {-42, "", "-42"},
      {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
      {std::numeric_limits<std::int64_t>::max(), "0", "9223372036854775807"},
      {12, "0000", "0012"},  // "FactoryUnlock:{0}" ids
      {3, "000", "003"},
      {-7, "0000", "-0007"},
      {0, "0000", "0000"},
      {42, "D5", "00042"},
      {-3, "D", "-3"},
      {5, "F1", "5.0"},
      {5, "0%", "500%"},
      {12345, "G3", "1.23E+04"},
      {1000000, "#0.00", "1000000.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toString(c.value, c.format), c.expected) << c.value << " with '" << c.format << "'";
  }
  // Plain int and bool arguments must each find a fitting overload; a bool is written as a word,
  // not as 1 or 0.
  EXPECT_EQ(toString(7, "000"), "007");  // plain int
  EXPECT_EQ(toString(true), "True");
  EXPECT_EQ(toString(false), "False");
}

TEST(NumberFormat, UnknownStandardSpecifiersThrow) {
  // A single letter with at most two digits is read as a standard specifier, and an unsupported
  // one throws instead of being printed as literal text.
  EXPECT_THROW(toString(1.0, "X"), eng::text::FormatError);
  EXPECT_THROW(toString(1.0, "E2"), eng::text::FormatError);
  EXPECT_THROW(toString(1.0, "D2"), eng::text::FormatError);  // D is for integers
  EXPECT_THROW(toString(5, "X"), eng::text::FormatError);
  EXPECT_EQ(toString(5, "X123"), "X123");  // more than two digits: a custom pattern of literals
}

} // namespace
