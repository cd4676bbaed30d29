/*
 * Draws a prize by weight and pays it. InitDic sums the weights, GetSpinIndex draws a number up to
 * that sum, and PayReward finds the row again to pay it. What passes between these steps is the
 * row's Index, not its position in infoList.
 */
#include "game/features/SpinMgr.h"

#include "game/core/ToolMgr.h"
#include "game/features/AdPlacement.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"

#include "engine/core/Log.h"

double SpinInfo::GetRewardValue() const {
  switch (refSpin->RewardType) {
    // Uses the income at the moment of the call, so the amount can change between the draw and the
    // payment.
    case RewardType::Coin: return FactoryMgr::Instance().FactorysPerSecondIncome * refSpin->Value;
    case RewardType::Item: return 1.0;
    case RewardType::Diamond: return refSpin->Value;
  }
  return 0.0;
}

void SpinInfo::GetReward() const {
  const double value = GetRewardValue();
  if (refSpin->RewardType == RewardType::Diamond) CurrencyMgr::Instance().AddDiamond(value);
  else if (refSpin->RewardType == RewardType::Coin) CurrencyMgr::Instance().AddCoin(value);
}

void SpinMgr::InitDic() {
  infoList.clear();
  totalProbability = 0;
  for (const auto& entry : RefSpin::cacheMap) {
    infoList.emplace_back(entry.value);
    totalProbability += entry.value.Probability;
  }
}

int SpinMgr::IndexForDraw(int r) const {
  int sum = 0;
  for (const SpinInfo& info : infoList) {
    // With weights 30, 50 and 20, a draw of 30 takes the first row, 31 to 80 the second and 81 to
    // 100 the third. A row of weight 0 is never chosen for a draw of 1 or more.
    sum += info.refSpin->Probability;
    if (sum >= r) return info.refSpin->Index;
  }
  return 0;
}

Refusal SpinMgr::SpinRefusal() const {
  if (infoList.empty() || totalProbability < 1) return Refusal::NothingToGrant;
  return RewardADRefusal();
}

int SpinMgr::GetSpinIndex() const {
  if (infoList.empty()) return 0;
  return IndexForDraw(ToolMgr::Instance().RangeWithMax(1, totalProbability));
}

const SpinInfo* SpinMgr::GetSpinInfo(int index) const {
  for (const SpinInfo& info : infoList)
    if (info.refSpin->Index == index) return &info;
  return nullptr;
}

bool SpinMgr::PayReward(int index) const {
  const SpinInfo* info = GetSpinInfo(index);
  if (!info) {
    // The player has watched the advertisement already; a table without a drawable row pays nothing.
    eng::log::error("SpinInfo is null: " + std::to_string(index));
    return false;
  }
  info->GetReward();
  return true;
}
