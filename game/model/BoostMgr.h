// Boost items: timed multipliers of production earnings, stocked and used by the player.
#pragma once

#include "game/core/Singleton.h"

class BoostMgr : public Singleton<BoostMgr> {
public:
  void Init() {}
  void Update() {}
  // The summed factor of the running boosts, at least 1.
  float GetTotalMul() const;

private:
  friend class Singleton<BoostMgr>;
  BoostMgr() = default;
};
