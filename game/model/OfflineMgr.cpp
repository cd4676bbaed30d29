#include "game/model/OfflineMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/core/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"

#include <algorithm>

void OfflineMgr::Init() {
  // A damaged date reads as never left (the reader logs it): that absence pays nothing.
  m_offlineDate = LocalSave::GetTime(SaveKeys::OfflineDate);
  hasInit = true;
}

void OfflineMgr::SetOfflineDate(std::int64_t value) {
  m_offlineDate = value;
  LocalSave::SetTime(SaveKeys::OfflineDate, value);
}

std::int64_t OfflineMgr::CountOffTime() const {
  const std::int64_t away = OfflineDate() == 0 ? 0 : eng::subSaturated(TimeMgr::GetTimeStamp(true), OfflineDate());
  return std::min(away, GetMaxOffTime());
}

std::int64_t OfflineMgr::GetMaxOffTime() const {
  const float cap = static_cast<float>(maxOffTime) + CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayTime) * 60.0f;
  return eng::truncateSaturated<std::int64_t>(cap);
}

void OfflineMgr::OnPause(bool pause) {
  if (!hasInit) return;
  if (pause) {
    SetOfflineDate(TimeMgr::GetTimeStamp(true));
    return;
  }
  const std::int64_t off = CountOffTime();
  eng::log::info("OffTime :" + std::to_string(off));
  SetOfflineDate(TimeMgr::GetTimeStamp(true));
  Send::SendMsg(SendType::OfflineTimeGain, {std::any(off)});
  if (off >= showWindowTime && openOfflineWindow) openOfflineWindow(off);
}

float OfflineMgr::GetOffTimeRewardMul() const {
  return rewardMul * CEOMgr::Instance().GetTypeFactor(CEOSkillType::AwayProfit);
}

double OfflineMgr::CountBoostReward(double income, std::int64_t time) const {
  // A clock set back gives a negative time away: it earns nothing rather than taking from the buffer.
  if (time <= 0) return 0.0;
  std::vector<std::pair<float, std::int64_t>> dic = BoostMgr::Instance().GetUseTimeDic();
  if (dic.empty()) return static_cast<double>(time) * income;
  double total = 0.0;
  std::int64_t rem = time;
  // Each boost's seconds left count from the save, so a later boost is paid only for the seconds past
  // the ones already credited with it.
  std::int64_t credited = 0;
  while (!dic.empty()) {
    const std::int64_t t = dic.front().second;
    const std::int64_t span = eng::subSaturated(t, credited);
    const std::int64_t next =
        eng::truncateSaturated<std::int64_t>(std::max(0.0f, static_cast<float>(eng::subSaturated(rem, span))));
    float sum = 0.0f;
    for (const auto& entry : dic) sum += entry.first;
    if (next < 1) return total + static_cast<double>(sum) * income * static_cast<double>(rem);
    total += static_cast<double>(sum) * income * static_cast<double>(span);
    dic.erase(dic.begin());
    rem = next;
    credited = t;
  }
  if (rem >= 1) total += static_cast<double>(rem) * income;
  return total;
}
