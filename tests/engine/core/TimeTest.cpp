#include "engine/core/Saturating.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class WallClockTest : public ::testing::Test {
protected:
  void TearDown() override { eng::WallClock::useRealTime(); }
};

// A simulated clock moved or set past what a clock can read stops at the edge, never wrapping.
TEST_F(WallClockTest, TheSimulatedClockStaysBetween1970AndTheEndOf9999) {
  struct Case {
    const char* name;
    std::int64_t start;
    double advance;
    std::int64_t reads;
  };
  const std::int64_t start = 1'800'000'000'000;
  const Case cases[] = {
      {"a minute", start, 60.0, start + 60'000},
      {"back a minute", start, -60.0, start - 60'000},
      {"1e20 s ahead", start, 1e20, eng::WallClock::kLatestMillis},
      {"1e20 s back", start, -1e20, eng::WallClock::kEarliestMillis},
      {"infinity", start, kInf, eng::WallClock::kLatestMillis},
      {"minus infinity", start, -kInf, eng::WallClock::kEarliestMillis},
      {"NaN leaves it", start, kNaN, start},
      {"started past the end", kMax, 0.0, eng::WallClock::kLatestMillis},
      {"started before 1970", kMin, 0.0, eng::WallClock::kEarliestMillis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::WallClock::simulate(c.start);
    eng::WallClock::advance(c.advance);
    EXPECT_EQ(eng::WallClock::nowMillis(), c.reads);
  }
  eng::WallClock::set(kMax);
  EXPECT_EQ(eng::WallClock::nowMillis(), eng::WallClock::kLatestMillis);
  eng::WallClock::advance(1.0);  // at the edge it stays there
  EXPECT_EQ(eng::WallClock::nowMillis(), eng::WallClock::kLatestMillis);
  eng::WallClock::useRealTime();
  EXPECT_GT(eng::WallClock::nowMillis(), start - 10 * 365 * 86'400'000LL);
}

// The fair clock starts at the mark or the wall clock, whichever is later, then moves only as time passes:
// setting the wall clock either way while it runs changes nothing.
TEST_F(WallClockTest, TheFairClockNeverRunsBackAndIgnoresTheClockBeingSet) {
  const std::int64_t start = 1'800'000'000'000;
  eng::WallClock::simulate(start);
  eng::FairClock clock;
  EXPECT_FALSE(clock.started());
  clock.start(start + 5'000);
  EXPECT_EQ(clock.nowMillis(), start + 5'000);
  eng::WallClock::advance(1.0);
  EXPECT_EQ(clock.nowMillis(), start + 6'000);
  for (const double step : {-3600.0, -1e20}) {
    eng::WallClock::advance(step);
    EXPECT_EQ(clock.nowMillis(), start + 6'000) << step;
  }
  eng::WallClock::set(start + 86'400'000);
  EXPECT_EQ(clock.nowMillis(), start + 6'000);
  eng::WallClock::advance(2.0);
  EXPECT_EQ(clock.nowMillis(), start + 8'000);
  eng::WallClock::advance(1e20);  // the far end of time holds it at the last millisecond
  EXPECT_EQ(clock.nowMillis(), eng::WallClock::kLatestMillis);
  // Another clock source: the readings of the old one mean nothing there, so it is started again.
  EXPECT_TRUE(clock.started());
  eng::WallClock::simulate(start + 86'400'000);
  EXPECT_FALSE(clock.started());
  clock.start(start + 8'000);
  EXPECT_EQ(clock.nowMillis(), start + 86'400'000);
  eng::WallClock::useRealTime();
  EXPECT_FALSE(clock.started());
}

TEST(SaturatingTest, SumsDifferencesAndProductsStopAtTheLimits) {
  struct Case {
    std::int64_t a, b, sum, difference, product;
  };
  const Case cases[] = {
      {2, 3, 5, -1, 6},
      {kMax, 1, kMax, kMax - 1, kMax},
      {kMin, -1, kMin, kMin + 1, kMax},
      {kMin, 1, kMin + 1, kMin, kMin},
      {kMax, kMin, -1, kMax, kMin},
      {0, kMin, kMin, kMax, 0},
      {-3'000'000'000'000, 4'000'000'000, -2'996'000'000'000, -3'004'000'000'000, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    EXPECT_EQ(eng::addSaturated(c.a, c.b), c.sum);
    EXPECT_EQ(eng::subSaturated(c.a, c.b), c.difference);
    EXPECT_EQ(eng::mulSaturated(c.a, c.b), c.product);
  }
  EXPECT_EQ(eng::addSaturated(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
}

TEST(SaturatingTest, FloatingPointConvertsInsideTheIntegersRange) {
  EXPECT_EQ(eng::truncateSaturated<std::int64_t>(1e20), kMax);
  EXPECT_EQ(eng::truncateSaturated<std::int64_t>(-1e20), kMin);
  EXPECT_EQ(eng::truncateSaturated<std::int64_t>(9223372036854775808.0), kMax);  // 2^63, just past the top
  EXPECT_EQ(eng::truncateSaturated<std::int64_t>(-9223372036854775808.0), kMin);
  EXPECT_EQ(eng::truncateSaturated<std::int64_t>(kInf), kMax);
  EXPECT_EQ(eng::truncateSaturated<std::int64_t>(kNaN), 0);
  EXPECT_EQ(eng::truncateSaturated<std::int64_t>(-2.9), -2);
  EXPECT_EQ(eng::truncateSaturated<int>(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(eng::truncateSaturated<int>(2147483520.0f), 2147483520);  // the largest float below 2^31
}

} // namespace
