/*
 * Checks that numeric text parses to the expected value or fails with a fixed reason, and that
 * text written by toString reads back. Tables of hand-picked cases come first for each width,
 * followed by loops over generated values and scrambled strings. A parser returns an optional and
 * can fill a reason string passed by pointer, so a failing case checks both. The generated tests
 * use fixed seeds, so a failure repeats on the next run. They compare written texts rather than
 * values where the text holds fewer digits than the number.
 */
#include "engine/text/Parse.h"

#include "engine/core/Random.h"
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using eng::text::parseDouble;
using eng::text::parseFloat;
using eng::text::parseInt32;
using eng::text::parseInt64;
using eng::text::toString;

// Shared by the integer, double and float tests, and compared character by character, so a change
// of wording in the parser shows up here.
const std::string kBadText = "Input string was not in a correct format.";

TEST(Parse, Int32AcceptsBlanksAndASignAroundDecimalDigits) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // The lowest value is the delicate one: its magnitude 2147483648 does not fit a positive 32-bit
  // integer, so digits gathered as a positive int32 and negated at the end would overflow.
  const Case cases[] = {
      {"42", 42}, {" 42 ", 42}, {"+7", 7}, {"-7", -7}, {"\t5\r\n", 5}, {"007", 7}, {"-0", 0},
      {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(parseInt32(c.text), c.expected) << c.text;
}

TEST(Parse, IntegersRejectAnythingButDigitsAndFailOnOverflow) {
  struct Case {
    const char* text;
    std::string reason;
  };
  const std::string tooLarge = "Value was either too large or too small for an Int32.";
  // "99999999999x" is both too large and malformed, and the format reason must win. The parser
  // therefore has to look at the whole text before it may report an overflow.
  const Case cases[] = {
      {"", kBadText},     {"   ", kBadText},  {"2.5", kBadText},  // a cell with decimals is not an integer
      {"1,000", kBadText}, {"- 5", kBadText}, {"5-", kBadText},   {"+", kBadText},
      {"0x10", kBadText}, {"1e3", kBadText},  {"abc", kBadText},  {"1 2", kBadText},
      {"99999999999x", kBadText},
      {"2147483648", tooLarge},  {"-2147483649", tooLarge}, {"99999999999999999999999", tooLarge},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a reason left by the case before cannot satisfy the
    // comparison.
    std::string reason;
    EXPECT_EQ(parseInt32(c.text, &reason), std::nullopt) << c.text;
    EXPECT_EQ(reason, c.reason) << c.text;
  }
}

TEST(Parse, Int64CoversItsWholeRange) {
  EXPECT_EQ(parseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(parseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(parseInt64(" 1700000000000 "), 1700000000000);  // a stored time in milliseconds
  std::string reason;
  EXPECT_EQ(parseInt64("9223372036854775808", &reason), std::nullopt);
  EXPECT_EQ(reason, "Value was either too large or too small for an Int64.");
  EXPECT_EQ(parseInt64("-9223372036854775809"), std::nullopt);
  EXPECT_EQ(parseInt64("12.0"), std::nullopt);
}

TEST(Parse, DoublesReadSignsGroupsFractionsExponentsAndNames) {
  struct Case {
    const char* text;
    double expected;
  };
  // Commas are skipped in the whole part without checking for groups of three, so "1,,2" is 12 and
  // "1," is 1. "0e999999" stays zero because no exponent can make a zero mantissa overflow. The
  // comparison is exact, so each text must give the nearest double, as with 0.30000000000000004.
  const Case cases[] = {
      {"0", 0.0},          {"1235", 1235.0},    {"  -1.5 ", -1.5},   {"+2", 2.0},
      {"1,234.5", 1234.5}, {"1,,2", 12.0},      {"1,", 1.0},         {".5", 0.5},
      {"5.", 5.0},         {"1E+15", 1e15},     {"1.5E-05", 1.5e-5}, {"1e5", 1e5},
      {"2.5e+0", 2.5},     {"000123.4500", 123.45}, {"0.001e3", 1.0}, {"0e999999", 0.0},
      {"100000000000000000000", 1e20},
      {"0.30000000000000004", 0.1 + 0.2},
      {"1e-400", 0.0},     // too small to hold: zero
      {"Infinity", std::numeric_limits<double>::infinity()},
      {"+Infinity", std::numeric_limits<double>::infinity()},
      {" -Infinity ", -std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDouble(c.text), c.expected) << c.text;
  // NaN is unequal even to itself, so it cannot be a row of the table above.
  const std::optional<double> nan = parseDouble("NaN");
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
}

TEST(Parse, DoublesFailOnMalformedTextAndOnOverflow) {
  const std::string tooLarge = "Value was either too large or too small for a Double.";
  struct Case {
    const char* text;
    std::string reason;
  };
  // A comma is refused at the very start and after the decimal point, and the names count only in
  // their exact spelling and case. The last row, one unit higher in its 15th digit than the text
  // accepted for the largest double, is an overflow.
  const Case cases[] = {
      {"", kBadText},      {".", kBadText},       {",5", kBadText},   {"1.2.3", kBadText},
      {"1.5,0", kBadText}, {"1e", kBadText},      {"1e+", kBadText},  {"abc", kBadText},
      {"inf", kBadText},   {"nan", kBadText},     {"infinity", kBadText}, {"-NaN", kBadText},
      {"1.5f", kBadText},  {"--1", kBadText},     {"1 000", kBadText}, {"0x1p3", kBadText},
      {"1e400", tooLarge}, {"-1e400", tooLarge},  {"1.79769313486233E+308", tooLarge},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_EQ(parseDouble(c.text, &reason), std::nullopt) << c.text;
    EXPECT_EQ(reason, c.reason) << c.text;
  }
}

// The 15 digits written for the largest double round up past it; the text must still read back.
TEST(Parse, TheWrittenTextOfTheLargestDoubleReadsBack) {
  // The largest double is about 1.7976931348623157e308, so this text lies slightly above it and a
  // strict range check would refuse it. It has to come back as the largest double itself, not as
  // infinity.
  constexpr double kMax = std::numeric_limits<double>::max();
  EXPECT_EQ(parseDouble("1.79769313486232E+308"), kMax);
  EXPECT_EQ(parseDouble("-1.79769313486232E+308"), -kMax);
  EXPECT_EQ(parseDouble(toString(kMax, "0")), kMax);
  EXPECT_EQ(parseDouble(toString(-kMax)), -kMax);
}

TEST(Parse, FloatsNarrowTheDoubleAndFailBeyondTheirRange) {
  EXPECT_EQ(parseFloat("0.1"), 0.1f);
  EXPECT_EQ(parseFloat(" 2.5 "), 2.5f);
  // Just inside the range, as the largest float is about 3.4028235e38, while 3.5e38 below is past
  // it although a double holds it easily.
  EXPECT_EQ(parseFloat("3.402823E+38"), 3.402823e38f);
  EXPECT_EQ(parseFloat("1e-50"), 0.0f);
  EXPECT_EQ(parseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
  std::string reason;
  EXPECT_EQ(parseFloat("3.5e38", &reason), std::nullopt);
  EXPECT_EQ(reason, "Value was either too large or too small for a Single.");
  // The reason still holds the overflow text from the call before, so this also shows that a new
  // failure replaces it.
  EXPECT_EQ(parseFloat("2,5.1.", &reason), std::nullopt);
  EXPECT_EQ(reason, kBadText);
}

// What we save must come back at the same magnitude: the "0" text of money, the general text of counters.
TEST(Parse, EveryWrittenDoubleReadsBackAtTheSameMagnitude) {
  // The list holds both ends of the range, including 5e-324, the smallest double above zero, where
  // few significant bits are left.
  std::vector<double> values = {0.0,     1234.6,   0.4,      -5000.0, 1e15,   1.5e40,  1e20,   1e300,
                                1e-300,  5e-324,   0.1 + 0.2, 1.0 / 3, 123456789012345678.0,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                -std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
  eng::Random random(7);
  for (int i = 0; i < 300; ++i) {
    const double mantissa = random.range(-10.0f, 10.0f);
    // A product past the largest double becomes infinity. That is welcome input for the round
    // trip, but it is why the error bound below is guarded by isfinite.
    values.push_back(mantissa * std::pow(10.0, random.range(-320, 309)));
  }
  for (const double value : values) {
    for (const char* format : {"", "0"}) {
      const std::string written = toString(value, format);
      std::string reason;
      const std::optional<double> read = parseDouble(written, &reason);
      // An assertion rather than an expectation, because the lines below dereference the result.
      ASSERT_TRUE(read) << written << ": " << reason;
      // Reading the text back and writing it again gives the same text: nothing drifts between saves.
      EXPECT_EQ(toString(*read, format), written) << value;
      if (std::isfinite(value)) {
        // 15 digits leave at most half a unit in the 15th place; "0" also drops the fraction.
        const double fractionDropped = *format == '0' ? 0.5 : 0.0;
        // For example 1234.6 written with "0" is 1235, which is off by 0.4 and within the 0.5
        // allowed for the dropped fraction.
        EXPECT_LE(std::fabs(*read - value), std::fabs(value) * 5e-15 + fractionDropped) << written;
      }
    }
  }
  const std::optional<double> nan = parseDouble(toString(std::numeric_limits<double>::quiet_NaN()));
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
}

TEST(Parse, EveryWrittenFloatReadsBack) {
  eng::Random random(11);
  for (int i = 0; i < 300; ++i) {
    const float value = random.range(-10.0f, 10.0f) * std::pow(10.0f, static_cast<float>(random.range(-40, 38)));
    const std::string written = toString(value);
    const std::optional<float> read = parseFloat(written);
    ASSERT_TRUE(read) << written;
    // The texts are compared, not the floats, because the written digits need not identify the
    // float exactly.
    EXPECT_EQ(toString(*read), written);
  }
  // The largest float is about 3.4028235e38 but its text keeps seven digits, so the value read
  // back is the slightly smaller 3.402823e38.
  EXPECT_EQ(parseFloat(toString(std::numeric_limits<float>::max())), 3.402823e38f);
}

// Scrambled save and cell texts: each parse gives a value or a reason, and the two integer widths agree.
TEST(Parse, ScrambledTextsParseOrFailConsistently) {
  // The letters can spell NaN and Infinity, and the repeated nines make large numbers likelier.
  constexpr std::string_view kAlphabet = "0123456789999+-.,eE \tNaInfity";
  eng::Random random(5);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int length = random.range(0, 22);
    for (int j = 0; j < length; ++j) {
      // The index stays inside the alphabet only because the integer range leaves out its upper
      // end. By the same rule the length above is at most 21, enough to exceed the 19 digits of
      // the largest int64.
      text += kAlphabet[static_cast<std::size_t>(random.range(0, static_cast<int>(kAlphabet.size())))];
    }
    std::string reason;
    const std::optional<std::int64_t> wide = parseInt64(text);
    const std::optional<std::int32_t> narrow = parseInt32(text, &reason);
    // The narrow parse must succeed exactly when the wide one does and its value fits, so neither
    // may accept a spelling that the other refuses.
    const bool fitsNarrow = wide && *wide >= std::numeric_limits<std::int32_t>::min() &&
                            *wide <= std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(narrow.has_value(), fitsNarrow) << text;
    if (narrow) {
      EXPECT_EQ(*narrow, *wide) << text;
    } else {
      EXPECT_FALSE(reason.empty()) << text;
    }
    if (wide) {
      // Text that is a valid integer is valid as a double too. Above 2^53 both sides round to the
      // nearest double, so they still agree exactly.
      EXPECT_EQ(parseDouble(text), static_cast<double>(*wide)) << text;
    }

    // Emptied because the integer parse may have left a reason, which would hide a double parse
    // that fails without giving one.
    reason.clear();
    const std::optional<double> value = parseDouble(text, &reason);
    if (!value) {
      EXPECT_FALSE(reason.empty()) << text;
    } else if (!std::isnan(*value)) {
      EXPECT_EQ(toString(*parseDouble(toString(*value))), toString(*value)) << text;
    }
  }
}

} // namespace
