/*
 * Counts play time in whole minutes and keeps the count, the first date and the day count in
 * LocalSave. Init has to run before Tick: it restores these values or, on a first run, creates
 * them. Tick adds up seconds, and each full minute is saved, then reported, and only then is the
 * day count refreshed. Dates are worked with as day numbers and saved as text.
 */
#include "game/services/VexaSDKTime.h"

#include "game/core/LocalSave.h"
#include "game/services/SDKBundle.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace VexaGames {

namespace {

// Civil date <-> days since 1970-01-01 (proleptic Gregorian), after H. Hinnant's algorithms.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is taken to start in March, which puts the leap day last. For 1970-01-01 y becomes
  // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is day 0.
  y -= m <= 2;
  // Subtracting 399 rounds the division down for negative years, which keeps yoe within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The reverse of DaysFromCivil: day 0 gives doe 135080, yoe 369, doy 306 and mp 10, which is
// January 1, 1970.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

bool ReadNumber(const std::string& text, std::size_t from, std::size_t length, int& out) {
  if (from + length > text.size()) return false;
  const char* begin = text.data() + from;
  // from_chars alone would accept a leading minus sign.
  for (std::size_t i = 0; i < length; ++i)
    if (begin[i] < '0' || begin[i] > '9') return false;
  return std::from_chars(begin, begin + length, out).ec == std::errc();
}

} // namespace

std::string VexaSDKTime::DateText(std::int64_t day) {
  std::int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(day, y, m, d);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
  return text;
}

// day may be written even when the result is false: 2023-02-30 stores the number of 2023-03-02,
// whose text then differs.
bool VexaSDKTime::TryParseDate(const std::string& text, std::int64_t& day) {
  int y = 0, m = 0, d = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ReadNumber(text, 0, 4, y) ||
      !ReadNumber(text, 5, 2, m) || !ReadNumber(text, 8, 2, d) || m < 1 || m > 12 || d < 1)
    return false;
  day = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
  // A day beyond the month's end would roll over into the next month: not a date.
  return DateText(day) == text;
}

std::int64_t VexaSDKTime::Today() {
  const std::int64_t millis = eng::WallClock::nowMillis();
  const std::int64_t perDay = 86400000;
  // Rounds down before 1970 too: -1 ms is day -1, not day 0.
  return millis >= 0 ? millis / perDay : (millis - perDay + 1) / perDay;
}

void VexaSDKTime::Init() {
  m_countDayKey = LocalSave::GetInt(COUNT_DAY_KEY, 0, 0, std::numeric_limits<int>::max());
  // -1 until the first start has stored the first date.
  m_countMinutes = LocalSave::GetInt(COUNT_MINUTE_KEY, -1, -1, std::numeric_limits<int>::max());
  if (m_countMinutes < 0) {
    m_firstTime = Today();
    // The date is saved before the count, because a stored count is what marks the first run as
    // done.
    LocalSave::SetString(FIRST_TIME_KEY, DateText(m_firstTime));
    SetCountMinutes(0);
    SendMinutesEvent();
  } else {
    const std::string stored = LocalSave::GetString(FIRST_TIME_KEY, DateText(Today()));
    if (!TryParseDate(stored, m_firstTime)) {
      // A damaged date must not stop the start: it reads as the key's default, today.
      eng::log::error("VexaSDKTime first date unreadable, using today: " + stored);
      m_firstTime = Today();
    }
  }
  // Once it is 1 or more the day count stays fixed: a first return after three days leaves it at
  // 3.
  if (m_countDayKey < 1) RefreshCountDay();
}

void VexaSDKTime::RefreshCountDay() {
  m_countDayKey = static_cast<int>(Today() - m_firstTime);
  LocalSave::SetInt(COUNT_DAY_KEY, m_countDayKey);
}

void VexaSDKTime::SetCountMinutes(int value) {
  m_countMinutes = value;
  LocalSave::SetInt(COUNT_MINUTE_KEY, value);
}

void VexaSDKTime::onUpdate() { Tick(eng::Time::delta()); }

void VexaSDKTime::Tick(float deltaSeconds) {
  if (m_countMinutes >= TIME_LIMIT) return;
  countTime += deltaSeconds;
  if (countTime < MINUTES) return;
  // One call counts at most one minute; seconds beyond it are not carried over.
  countTime = 0.0f;
  SetCountMinutes(m_countMinutes + 1);
  SendMinutesEvent();
  if (m_countDayKey < 1) RefreshCountDay();
}

void VexaSDKTime::SendMinutesEvent() const {
  const std::string minutes = std::to_string(m_countMinutes);
  SDKBundle::TrackCustomEvent(THOUSAND_MINUTES_EVENT, {minutes});
  // Uses the day count of the last refresh. Minutes 0 and 50 are both reported.
  if (m_countDayKey <= 0 && m_countMinutes <= 50) SDKBundle::TrackCustomEvent(MINUTES_EVENT, {minutes});
}

} // namespace VexaGames
