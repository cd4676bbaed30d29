// Texts of durations and calendar times: the "26:05:09" countdown, dates stored as "yyyy-MM-dd HH:mm:ss"
// and stamps in file names, "yyyyMMdd-HHmmss".
// Calendar times here are UTC; which zone a caller shows is the caller's choice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng::text {

struct CivilTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Whole hours (days included) as a plain number, then minutes and seconds with two digits each:
// 93909 s → "26:05:09". A negative duration (a timer already past) shows as "0:00:00".
std::string hoursMinutesSeconds(std::int64_t seconds);

CivilTime civilFromUnixSeconds(std::int64_t seconds);
std::int64_t unixSecondsFromCivil(const CivilTime& time);  // time must be a real date (parseIsoText checks)

// "2026-03-07 09:05:00": every field zero-padded, the year to four digits (held to 0..9999).
std::string toIsoText(const CivilTime& time);

// Reads what toIsoText writes, or a date alone ("2026-03-07", midnight). Blanks around are allowed; a field out
// of range (month 13, 30 February, hour 24) or any other text is none.
std::optional<CivilTime> parseIsoText(std::string_view text);

// The same time as one word for file names, "20260307-090500"; parseCompactStamp reads exactly that back.
std::string toCompactStamp(const CivilTime& time);
std::optional<CivilTime> parseCompactStamp(std::string_view stamp);

} // namespace eng::text
