/*
 * Checks the countdown text, the conversion between Unix seconds and calendar fields, and the
 * reading of stored dates. Each calendar row is run in both directions and through its text, so
 * the four functions must agree with one another.
 */
#include "engine/text/TimeText.h"

#include <gtest/gtest.h>

namespace {

using eng::text::CivilTime;

TEST(TimeText, CountdownShowsWholeHoursThenTwoDigitMinutesAndSeconds) {
  struct Case {
    std::int64_t seconds;
    const char* expected;
  };
  // 93909 is 26 * 3600 + 5 * 60 + 9. Hours have no upper limit or padding, and a negative rest
  // shows as zero.
  const Case cases[] = {
      {93909, "26:05:09"},  // a day and two hours are 26 hours
      {0, "0:00:00"},      {59, "0:00:59"},     {60, "0:01:00"},
      {3600, "1:00:00"},   {360000, "100:00:00"}, {-5, "0:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::text::hoursMinutesSeconds(c.seconds), c.expected) << c.seconds;
}

TEST(TimeText, UnixSecondsAndCalendarTimesConvertBothWays) {
  struct Case {
    std::int64_t seconds;
    CivilTime time;
    const char* text;
  };
  // Second -1 belongs to the day before the epoch, so the day count must round down, not toward
  // zero. The year 2000 is a leap year because it divides by 400.
  const Case cases[] = {
      {0, {1970, 1, 1, 0, 0, 0}, "1970-01-01 00:00:00"},
      {-1, {1969, 12, 31, 23, 59, 59}, "1969-12-31 23:59:59"},
      {951782400, {2000, 2, 29, 0, 0, 0}, "2000-02-29 00:00:00"},
      {1700000000, {2023, 11, 14, 22, 13, 20}, "2023-11-14 22:13:20"},
      {4102444799, {2099, 12, 31, 23, 59, 59}, "2099-12-31 23:59:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::text::civilFromUnixSeconds(c.seconds), c.time) << c.seconds;
    EXPECT_EQ(eng::text::unixSecondsFromCivil(c.time), c.seconds) << c.text;
    EXPECT_EQ(eng::text::toIsoText(c.time), c.text);
    EXPECT_EQ(eng::text::parseIsoText(c.text), c.time) << c.text;
  }
}

TEST(TimeText, StoredDatesReadWithOrWithoutATime) {
  EXPECT_EQ(eng::text::parseIsoText("2026-03-07"), (CivilTime{2026, 3, 7, 0, 0, 0}));
  EXPECT_EQ(eng::text::parseIsoText(" 2026-03-07 09:05:00\n"), (CivilTime{2026, 3, 7, 9, 5, 0}));
  // Blanks around the text are accepted, but other trailing text, one-digit months, impossible
  // days and a time without seconds are not.
  for (const char* text : {"", "2026", "2026-02-30", "2025-02-29", "2026-13-01", "2026-00-10", "2026-1-7",
                           "2026-03-07T09:05:00", "2026-03-07 24:00:00", "2026-03-07 09:60:00",
                           "2026-03-07 09:05", "2026-03-07 09:05:00 x", "07/03/2026"}) {
    EXPECT_EQ(eng::text::parseIsoText(text), std::nullopt) << text;
  }
}

} // namespace
