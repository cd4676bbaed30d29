// Minutes of play, counted while the factories earn, and Unix time stamps.
#pragma once

#include "game/core/Singleton.h"

#include <cstdint>
#include <string>

class TimeMgr : public Singleton<TimeMgr> {
public:
  void Init();
  void Clear() {}
  // Each frame, also while loading: a minute counts once 60 s of earning frames have run.
  void Update();

  int CountMinute() const { return m_countMinute; }
  void SetCountMinute(int value);

  // Seconds (bflag) or milliseconds since 1970 UTC, rounded to the nearest, ties to even.
  static std::int64_t GetTimeStamp(bool bflag);
  // The current local date and time as text.
  static std::string GetTimeDesc();

  float countTime = 0.0f;

private:
  friend class Singleton<TimeMgr>;
  TimeMgr() = default;
  int m_countMinute = 0;
};
