/*
 * Checks the frame-time percentiles and the text line made from them. Times are gathered in
 * buckets, so the tests accept a result from the true value up to 1/64 above it instead of asking
 * for equality.
 */
#include "engine/app/FrameStats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>

namespace {

TEST(FrameStatsTest, PercentilesAreTheUpperEdgeOfANarrowBucket) {
  // Exact below 64 ns; above, within 1/64 of the time and never below it.
  for (const std::int64_t ns : {0LL, 1LL, 63LL, 64LL, 65LL, 1000LL, 16'666'667LL, 999'999'999LL, 123'456'789'012LL}) {
    // A fresh collector holds this one time, so the percentile is its bucket's edge: 1000 ns may
    // give 1000 to 1016. The extra 1 ns in the bound leaves room for rounding.
    eng::FrameTimes times;
    times.record(ns);
    const std::int64_t p = times.percentile(0.5);
    EXPECT_GE(p, ns) << ns;
    EXPECT_LE(static_cast<double>(p), static_cast<double>(ns) * (1.0 + 1.0 / 64.0) + 1.0) << ns;
  }
  eng::FrameTimes huge;
  huge.record(INT64_MAX);
  huge.record(-5);  // a clock step backwards counts as 0
  EXPECT_EQ(huge.percentile(0.0), 0);
  EXPECT_GT(huge.percentile(1.0), 1'000'000'000'000LL) << "the longest frames share the last bucket";
  EXPECT_EQ(eng::FrameTimes().percentile(0.99), 0);
}

TEST(FrameStatsTest, RanksFollowTheShareOfFrames) {
  eng::FrameTimes times;
  // Of 1000 frames, the share 0.50 falls on the 500th shortest, 500 µs, whatever order they came
  // in.
  for (int us = 1000; us >= 1; --us) times.record(us * 1000LL);  // 1 µs … 1 ms, in any order
  EXPECT_EQ(times.count(), 1000u);
  const auto near = [](std::int64_t got, std::int64_t want) {
    return got >= want && static_cast<double>(got) <= static_cast<double>(want) * (1.0 + 1.0 / 64.0);
  };
  EXPECT_TRUE(near(times.percentile(0.50), 500'000)) << times.percentile(0.50);
  EXPECT_TRUE(near(times.percentile(0.95), 950'000)) << times.percentile(0.95);
  EXPECT_TRUE(near(times.percentile(0.99), 990'000)) << times.percentile(0.99);
  EXPECT_TRUE(near(times.percentile(1.0), 1'000'000)) << times.percentile(1.0);
}

TEST(FrameStatsTest, TheLineSaysFramesPercentilesInMillisecondsAndPeakMemory) {
  eng::FrameTimes times;
  times.record(2'000'000);
  // The bytes are 3.5 * 1024 * 1024, hence "3.5 MB". The 2 ms frame may read up to 2.03, so the
  // pattern leaves the later digits open.
  const std::string line = eng::frameStatsLine(times, 3 * 1024 * 1024 + 512 * 1024);
  EXPECT_TRUE(std::regex_match(line, std::regex(R"(frames 1, frame time p50 2\.0\d* ms, p95 2\.0\d* ms, )"
                                                R"(p99 2\.0\d* ms, peak RSS 3\.5 MB)")))
      << line;
  EXPECT_GT(eng::peakResidentBytes(), 1024u * 1024u);
  EXPECT_TRUE(eng::frameStatsLine(times, 0, 14).ends_with(" ms, peak RSS 0.0 MB, GPU objects 14")) << "in a window";
}

} // namespace
