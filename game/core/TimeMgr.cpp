#include "game/core/TimeMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/data/Enums.h"
#include "game/model/FactoryMgr.h"

#include "engine/core/Time.h"

#include <cmath>
#include <ctime>

void TimeMgr::Init() { m_countMinute = LocalSave::GetInt(SaveKeys::CountMinute, 0); }

void TimeMgr::SetCountMinute(int value) {
  m_countMinute = value;
  LocalSave::SetInt(SaveKeys::CountMinute, value);
}

void TimeMgr::Update() {
  if (FactoryMgr::Instance().FactorysPerSecondIncome == 0.0) return;
  countTime += eng::Time::delta();
  if (countTime >= 60.0f) {
    countTime = 0.0f;
    SetCountMinute(m_countMinute + 1);
    Send::SendMsg(SendType::MissionValueAdd, {std::any(MissionType::PlayTime), std::any(1.0), std::any(0)});
  }
}

std::int64_t TimeMgr::GetTimeStamp(bool bflag) {
  const double millis = static_cast<double>(eng::WallClock::nowMillis());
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
