/*
 * Counts minutes of play and keeps a saved mark of the latest time seen, which gives the clock its
 * floor. Init reads both from the save; after that Update, called each frame, and the SaveGame
 * message push the mark forward. The clock starts on the first time stamp request, from the mark,
 * so stamps do not fall behind an earlier session.
 */
#include "game/core/TimeMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"

#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/text/Parse.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

void TimeMgr::Init() {
  m_countMinute = LocalSave::GetInt(SaveKeys::CountMinute, 0, 0, std::numeric_limits<int>::max());
  // A value that is present but unusable reads as 0. This check has to come before SaveLatestTime,
  // which overwrites the damaged text.
  if (LocalSave::HasKey(SaveKeys::LatestTimeSeen) && SavedLatestTime() == 0)
    LocalSave::LogDamaged(SaveKeys::LatestTimeSeen, LocalSave::GetString(SaveKeys::LatestTimeSeen, ""),
                          "not a time since 2000");
  SaveLatestTime();
  m_msgs.Listen(this, {{SendType::SaveGame, &TimeMgr::OnSaveGame}});
}

void TimeMgr::Clear() { m_msgs.Clear(); }

void TimeMgr::SetCountMinute(int value) {
  m_countMinute = value;
  LocalSave::SetInt(SaveKeys::CountMinute, value);
}

bool TimeMgr::Update(double perSecondIncome) {
  // Stands before the income test so that the mark also rises while nothing is earned. A zero
  // m_savedMark means Init has not run yet.
  if (m_savedMark != 0 && GetTimeStamp(true) - m_savedMark >= MARK_SAVE_SECONDS) SaveLatestTime();
  if (perSecondIncome == 0.0) return false;
  countTime += eng::Time::delta();
  if (countTime < 60.0f) return false;
  // One call counts at most one minute: at 130 s it leaves 70 s, and the next earning frame counts
  // another.
  countTime -= 60.0f;  // minutes of play keep count whatever the frame length
  SetCountMinute(eng::addSaturated(m_countMinute, 1));
  return true;
}

std::int64_t TimeMgr::GetTimeStamp(bool bflag) {
  eng::FairClock& clock = Instance().m_clock;
  if (!clock.started()) clock.start(eng::mulSaturated<std::int64_t>(SavedLatestTime(), 1000));
  const double millis = static_cast<double>(clock.nowMillis());
  // Ties go to even: 2500 ms gives 2 s, 3500 ms gives 4 s.
  return static_cast<std::int64_t>(std::nearbyint(bflag ? millis / 1000.0 : millis));
}

std::string TimeMgr::GetTimeDesc() {
  const std::time_t now = static_cast<std::time_t>(eng::WallClock::nowMillis() / 1000);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::int64_t TimeMgr::SavedLatestTime() {
  const auto value = eng::text::parseInt64(LocalSave::GetString(SaveKeys::LatestTimeSeen, "0"));
  return value && *value >= EARLIEST_TIME ? *value : 0;
}

std::int64_t TimeMgr::LatestTimeSeen() { return std::max(SavedLatestTime(), GetTimeStamp(true)); }

bool TimeMgr::IsPlausibleTime(std::int64_t unixSeconds) {
  if (unixSeconds == 0) return true;
  // The saturating sum keeps the upper bound from wrapping when the mark is huge.
  return unixSeconds >= EARLIEST_TIME && unixSeconds <= eng::addSaturated(LatestTimeSeen(), ONE_YEAR);
}

void TimeMgr::SaveLatestTime() {
  // Taking the later of mark and clock means that saving never lowers the mark.
  m_savedMark = LatestTimeSeen();
  LocalSave::SetTime(SaveKeys::LatestTimeSeen, m_savedMark);
}

void TimeMgr::OnSaveGame(MsgArgs&) { SaveLatestTime(); }
