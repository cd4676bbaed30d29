/*
 * Runs one table through both rounding rules, where exact halves tell them apart, then repeats two
 * ties under another floating-point mode.
 */
#include "engine/text/Rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

using eng::text::roundHalfAwayFromZero;
using eng::text::roundHalfEven;

TEST(Rounding, HalvesGoToEvenForMoneyAndAwayFromZeroForTexts) {
  struct Case {
    double value, halfEven, halfAway;
  };
  // 0.49999999999999994 is the largest double below one half, and adding 0.5 to it before a floor
  // would give 1. The odd whole number is 2^52 + 1, where adding 0.5 would round up to the next
  // even number.
  const Case cases[] = {
      {2.5, 2, 3},   {3.5, 4, 4},   {-2.5, -2, -3}, {-3.5, -4, -4}, {0.5, 0, 1},
      {1.5, 2, 2},   {2.4, 2, 2},   {2.6, 3, 3},    {-2.6, -3, -3}, {0.49999999999999994, 0, 0},
      {4503599627370497.0, 4503599627370497.0, 4503599627370497.0},  // odd, already whole
      {1e300, 1e300, 1e300},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundHalfEven(c.value), c.halfEven) << c.value;
    EXPECT_EQ(roundHalfAwayFromZero(c.value), c.halfAway) << c.value;
  }
  EXPECT_TRUE(std::isnan(roundHalfEven(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

TEST(Rounding, HalfEvenDoesNotDependOnTheRoundingMode) {
  const int previous = std::fegetround();
  std::fesetround(FE_UPWARD);
  const double down = roundHalfEven(2.5);
  const double up = roundHalfEven(3.5);
  // The mode is restored before the expectations, so neither they nor later tests run under it.
  std::fesetround(previous);
  EXPECT_EQ(down, 2);
  EXPECT_EQ(up, 4);
}

} // namespace
