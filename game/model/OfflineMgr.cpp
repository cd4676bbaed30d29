#include "game/model/OfflineMgr.h"

// Time away is not counted yet: nothing is credited on return.
void OfflineMgr::OnPause(bool) {}

float OfflineMgr::GetOffTimeRewardMul() const { return rewardMul; }

// Without boost items every second away earns the plain income.
double OfflineMgr::CountBoostReward(double income, std::int64_t time) const {
  return income * static_cast<double>(time);
}
