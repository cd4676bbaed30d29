// The prize wheel: one rewarded advertisement per spin, one row of the spin table drawn by weight, paid
// in cash (seconds of the current income) or diamonds.
#pragma once

#include "game/core/SingletonMonoBehavior.h"
#include "game/data/RefTables.h"
#include "game/model/Refusal.h"

#include <vector>

class SpinInfo {
public:
  explicit SpinInfo(const RefSpin& row) : refSpin(&row) {}
  double GetRewardValue() const;
  void GetReward() const;

  const RefSpin* refSpin;
};

class SpinMgr : public SingletonMonoBehavior<SpinMgr> {
public:
  void Init() { InitDic(); }
  void InitDic();

  // Why the spin button would not start a spin: no prize can be drawn (an empty table, or every weight
  // 0: the player would watch the advertisement for nothing), or no advertisement is ready.
  Refusal SpinRefusal() const;
  // The Index of the drawn row; 0 when no row can be drawn (an empty table, or every weight 0).
  int GetSpinIndex() const;
  // The row drawn for r in 1…totalProbability: the first whose running weight reaches r.
  int IndexForDraw(int r) const;
  const SpinInfo* GetSpinInfo(int index) const;
  // Pays the drawn row at the end of the turn; a draw that names no row pays nothing. True when paid.
  bool PayReward(int index) const;

  std::vector<SpinInfo> infoList;
  int totalProbability = 0;
};
