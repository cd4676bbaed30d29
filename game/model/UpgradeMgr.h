// Research: bonuses bought per world that every floor reads.
#pragma once

#include "game/core/Singleton.h"
#include "game/data/Enums.h"

class UpgradeMgr : public Singleton<UpgradeMgr> {
public:
  void Init() {}
  // The summed bonus of one type in the current world, as a fraction (0.25 is +25 %).
  float GetProfit(ProfitType type) const;

private:
  friend class Singleton<UpgradeMgr>;
  UpgradeMgr() = default;
};
