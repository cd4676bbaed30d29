// Minutes of play, counted while the factories earn, Unix time stamps from a clock that setting the
// computer's clock cannot cheat, and the latest time the game has seen, which judges the times a save holds.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"

#include "engine/core/Time.h"

#include <cstdint>
#include <string>

class TimeMgr : public Singleton<TimeMgr> {
public:
  static constexpr std::int64_t EARLIEST_TIME = 946'684'800;  // 2000-01-01 00:00:00 UTC
  static constexpr std::int64_t ONE_YEAR = 365 * 24 * 60 * 60;
  // A crash loses at most this much of the mark's rise, however the clock was set meanwhile.
  static constexpr std::int64_t MARK_SAVE_SECONDS = 60;

  // Reads the play minutes, raises the saved latest time to now and keeps it raised on every SaveGame.
  void Init();
  void Clear();
  // Each frame, also while loading: a minute counts once 60 s of earning frames have run. The launch
  // object passes the factories' income per second (0: not earning) and, on true (a minute was counted),
  // reports the minute to the missions.
  bool Update(double perSecondIncome);

  int CountMinute() const { return m_countMinute; }
  void SetCountMinute(int value);

  // Seconds (bflag) or milliseconds since 1970 UTC, rounded to the nearest, ties to even, as build timers,
  // boosts and time away count them: never less than the latest time seen (kept in the save), and while
  // the game runs moving with real time, whatever the clock is set to meanwhile (eng::FairClock).
  static std::int64_t GetTimeStamp(bool bflag);
  // The current local date and time as text.
  static std::string GetTimeDesc();

  // The latest wall-clock second the game has seen: the mark in the save, or now when that is later.
  static std::int64_t LatestTimeSeen();
  // Whether a stored Unix time can be true: 0 (never), or from 2000 up to a year after LatestTimeSeen.
  // Build timers and boosts end in the future, but never a year ahead.
  static bool IsPlausibleTime(std::int64_t unixSeconds);

  void OnSaveGame(MsgArgs& args);

  float countTime = 0.0f;

private:
  friend class Singleton<TimeMgr>;
  TimeMgr() = default;
  static std::int64_t SavedLatestTime();  // 0 when absent or unreadable
  void SaveLatestTime();
  eng::FairClock m_clock;
  std::int64_t m_savedMark = 0;  // 0 until Init saves it
  int m_countMinute = 0;
  MsgSubscriptions m_msgs;
};
