// Earnings for the time the game was away (paused, minimised or closed).
#pragma once

#include "game/core/Singleton.h"

#include <cstdint>

class OfflineMgr : public Singleton<OfflineMgr> {
public:
  void Init() {}
  // True when the game stops running (focus lost, quit), false when it runs again.
  void OnPause(bool pause);
  float GetOffTimeRewardMul() const;
  // Income over `time` seconds, with the boosts that were running while away.
  double CountBoostReward(double income, std::int64_t time) const;

  float rewardMul = 0.1f;

private:
  friend class Singleton<OfflineMgr>;
  OfflineMgr() = default;
};
