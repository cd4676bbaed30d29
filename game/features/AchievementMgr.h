// Achievements: counts of products made, whose completion multiplies the profit of a world's floors.
#pragma once

#include "game/core/Singleton.h"

class AchievementMgr : public Singleton<AchievementMgr> {
public:
  void Init() {}
  // The profit multiplier of a world's completed achievements, at least 1.
  float GetProfit(int worldId) const;

private:
  friend class Singleton<AchievementMgr>;
  AchievementMgr() = default;
};
