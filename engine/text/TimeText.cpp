/*
 * Turns durations and calendar times into text and back without a locale or a clock. The writers
 * build on helpers that pad with zeros, the readers on helpers that move a shared position past
 * what they have matched. The dashed ISO form carries the real rules: the compact stamp is written
 * by filtering that text and read by rebuilding it, so both forms accept the same dates. The
 * conversions to and from Unix seconds count whole days and the seconds within a day separately.
 */
#include "engine/text/TimeText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>

namespace eng::text {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Holds for 0..99 only: a larger tens part would run past '9' in the character set.
void appendTwoDigits(std::string& out, std::int64_t value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

// Pads but does not cut: 7 with minDigits 4 gives "0007", while 12345 stays whole. Twenty
// characters hold the longest 64-bit value, sign included.
void appendDigits(std::string& out, std::int64_t value, int minDigits) {
  std::array<char, 20> digits;
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  const auto length = static_cast<int>(written.ptr - digits.data());
  out.append(static_cast<std::size_t>(std::max(minDigits - length, 0)), '0');
  out.append(digits.data(), written.ptr);
}

// Takes exactly width digits, so no sign or blank gets through. On failure pos stays where it was,
// but value may already be overwritten.
bool readField(std::string_view text, std::size_t& pos, std::size_t width, int& value) {
  if (pos + width > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += width;
  return true;
}

bool readSeparator(std::string_view text, std::size_t& pos, char separator) {
  if (pos >= text.size() || text[pos] != separator) return false;
  ++pos;
  return true;
}

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace

std::string hoursMinutesSeconds(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  std::string text;
  // For 93909 the three fields are 93909 / 3600 = 26, 1565 % 60 = 5 and 93909 % 60 = 9.
  appendDigits(text, seconds / 3600, 1);
  text += ':';
  appendTwoDigits(text, seconds / 60 % 60);
  text += ':';
  appendTwoDigits(text, seconds % 60);
  return text;
}

CivilTime civilFromUnixSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t rest = seconds % kSecondsPerDay;
  // Division truncates toward zero, so times before 1970 leave a negative rest. For -1 that is day
  // 0, rest -1, which becomes day -1, rest 86399: 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(rest / 3600),
          static_cast<int>(rest / 60 % 60),
          static_cast<int>(rest % 60)};
}

std::int64_t unixSecondsFromCivil(const CivilTime& time) {
  const std::chrono::year_month_day date{std::chrono::year{time.year},
                                         std::chrono::month{static_cast<unsigned>(time.month)},
                                         std::chrono::day{static_cast<unsigned>(time.day)}};
  const std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
  return days * kSecondsPerDay + time.hour * 3600 + time.minute * 60 + time.second;
}

std::string toIsoText(const CivilTime& time) {
  std::string text;
  appendDigits(text, std::clamp(time.year, 0, 9999), 4);  // the four digits parseIsoText reads
  text += '-';
  appendTwoDigits(text, time.month);
  text += '-';
  appendTwoDigits(text, time.day);
  text += ' ';
  appendTwoDigits(text, time.hour);
  text += ':';
  appendTwoDigits(text, time.minute);
  text += ':';
  appendTwoDigits(text, time.second);
  return text;
}

std::optional<CivilTime> parseIsoText(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  CivilTime time;
  std::size_t pos = 0;
  if (!readField(text, pos, 4, time.year) || !readSeparator(text, pos, '-') || !readField(text, pos, 2, time.month) ||
      !readSeparator(text, pos, '-') || !readField(text, pos, 2, time.day)) {
    return std::nullopt;
  }
  // A date alone ends here and keeps the zero hour, minute and second that CivilTime starts with.
  if (pos != text.size()) {
    if (!readSeparator(text, pos, ' ') || !readField(text, pos, 2, time.hour) || !readSeparator(text, pos, ':') ||
        !readField(text, pos, 2, time.minute) || !readSeparator(text, pos, ':') ||
        !readField(text, pos, 2, time.second) || pos != text.size()) {
      return std::nullopt;
    }
  }
  const std::chrono::year_month_day date{std::chrono::year{time.year},
                                         std::chrono::month{static_cast<unsigned>(time.month)},
                                         std::chrono::day{static_cast<unsigned>(time.day)}};
  // Only upper limits need a test for the time, as readField yields no negatives; ok() covers
  // month and day, leap years included.
  if (!date.ok() || time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
  return time;
}

std::string toCompactStamp(const CivilTime& time) {
  std::string stamp;
  for (char c : toIsoText(time))
    if (c != '-' && c != ':') stamp += c == ' ' ? '-' : c;
  return stamp;
}

std::optional<CivilTime> parseCompactStamp(std::string_view stamp) {
  // The length is tested first, which keeps index 8 and every substr below within the stamp: eight
  // date digits, the dash, six time digits.
  if (stamp.size() != 15 || stamp[8] != '-') return std::nullopt;
  for (std::size_t i = 0; i < stamp.size(); ++i)
    if (i != 8 && (stamp[i] < '0' || stamp[i] > '9')) return std::nullopt;
  std::string iso;
  iso.append(stamp.substr(0, 4)).append("-").append(stamp.substr(4, 2)).append("-").append(stamp.substr(6, 2));
  iso.append(" ").append(stamp.substr(9, 2)).append(":").append(stamp.substr(11, 2)).append(":").append(stamp.substr(13, 2));
  return parseIsoText(iso);
}

} // namespace eng::text
