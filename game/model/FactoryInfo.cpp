/*
 * Ties a factory's floors to one shared coin buffer. Floors pay into it through AddCoin,
 * CollectCoin moves the sum to the wallet, and SaveData writes it out. The income sum is derived
 * data: after a floor's level or multipliers change, RefreshSecondIncome has to run before the
 * manager's total is summed again, and the refresh methods keep that order.
 */
#include "game/model/FactoryInfo.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/core/Util.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"

#include "engine/core/Log.h"
#include "engine/text/Rounding.h"

#include <algorithm>
#include <limits>

FactoryInfo::FactoryInfo(int factoryID, const std::vector<const RefFloor*>& refFloorList) : FactoryID(factoryID) {
  m_coin = LocalSave::GetMoney(SaveKeys::FactoryCoinKey(FactoryID));
  InitFloorInfoDic(refFloorList);
  RefreshSecondIncome();
}

void FactoryInfo::InitFloorInfoDic(const std::vector<const RefFloor*>& refFloorList) {
  for (const RefFloor* row : refFloorList) {
    // The first row given for an id wins. A second floor with the same id would share its save
    // keys and count its income twice.
    if (GetFloorInfoFromID(row->FloorID)) {
      eng::log::error("FactoryInfo " + std::to_string(FactoryID) + ": floor " + std::to_string(row->FloorID) +
                      " is given twice");
      continue;
    }
    floorDic.push_back(std::make_unique<FloorInfo>(this, *row));
  }
}

void FactoryInfo::SetCoin(double value) {
  m_coin = eng::text::roundHalfEven(Util::ClampAmount(value, m_coin));
  if (IsCurrntChooseFactory()) Send::SendMsg(SendType::FactoryCoinChange, {std::any(FactoryID)});
}

void FactoryInfo::SetSID(int value) { m_sid = value == std::numeric_limits<int>::max() ? 0 : value; }

void FactoryInfo::SaveData() const { LocalSave::SetMoney(SaveKeys::FactoryCoinKey(FactoryID), m_coin); }

bool FactoryInfo::IsCurrntChooseFactory() const { return FactoryID == FactoryMgr::Instance().CurFactoryID(); }

void FactoryInfo::AddCoin(double gain) {
  SetCoin(Coin() + static_cast<double>(BoostMgr::Instance().GetTotalMul()) * gain);
}

void FactoryInfo::CollectCoin() {
  CurrencyMgr::Instance().AddCoin(Coin());
  SetCoin(0.0);
  SaveData();
}

void FactoryInfo::Update(float speedMul) {
  for (const auto& floor : floorDic) floor->Update(speedMul);
}

void FactoryInfo::RefreshSecondIncome() {
  double sum = 0.0;
  for (const auto& floor : floorDic)
    if (floor->Level() > 0) sum += floor->GetBaseSecondIncome();
  FloorsPerSecondIncome = sum;
}

void FactoryInfo::RefreshProfit() {
  for (const auto& floor : floorDic) floor->RefreshProfit();
  RefreshSecondIncome();
  FactoryMgr::Instance().RefreshTotalPerSecondIncome();
}

void FactoryInfo::RefreshFloorData() {
  for (const auto& floor : floorDic) floor->RefreshData();
  RefreshSecondIncome();
  FactoryMgr::Instance().RefreshTotalPerSecondIncome();
}

FloorInfo* FactoryInfo::GetFloorInfoFromID(int floorID) const {
  for (const auto& floor : floorDic)
    if (floor->GetRefFloor().FloorID == floorID) return floor.get();
  return nullptr;
}

ProductInfo* FactoryInfo::GetProductInfo() {
  // A product in state None is free for reuse, so the pool grows when none is idle. Holding
  // unique_ptr keeps each address stable while the vector grows, which the raw pointers in the
  // floors' lists depend on.
  for (const auto& product : totalProductList)
    if (product->State == ItemState::None) return product.get();
  totalProductList.push_back(std::make_unique<ProductInfo>("Product_" + std::to_string(m_sid)));
  // Passing through SetSID keeps m_sid below the int maximum, so the + 1 here cannot overflow.
  SetSID(m_sid + 1);
  return totalProductList.back().get();
}

FloorInfo* FactoryInfo::GetLastFloor(bool isUnlock) const {
  FloorInfo* found = nullptr;
  for (const auto& floor : floorDic) {
    if (isUnlock) {
      // No early return here: later open floors overwrite earlier ones, so the last in table order
      // wins, while the other branch stops at its first hit.
      if (floor->State == FloorState::Unlock) found = floor.get();
    } else if (floor->State != FloorState::Unlock) {
      return floor.get();
    }
  }
  return found;
}

bool FactoryInfo::IsUnlock() const {
  if (floorDic.empty()) {
    eng::log::error("floorDic count is Error!");
    return false;
  }
  return floorDic.front()->Level() > 0;
}

bool FactoryInfo::IsCompleted() const {
  return std::all_of(floorDic.begin(), floorDic.end(), [](const auto& floor) { return floor->Level() > 0; });
}

int FactoryInfo::GetCanUpgradeCount() const {
  // Each floor is measured against the whole wallet by itself, so a result of 3 does not mean that
  // the three can be bought together.
  return static_cast<int>(std::count_if(floorDic.begin(), floorDic.end(), [](const auto& floor) {
    return !floor->IsMax() && (floor->CanUnlock() || floor->CanUpgrade());
  }));
}

void FactoryInfo::OffTimeGain(std::int64_t offTime) {
  if (offTime <= 0 || FloorsPerSecondIncome <= 0.0) return;
  const OfflineMgr& offline = OfflineMgr::Instance();
  const double reward = offline.CountBoostReward(FloorsPerSecondIncome, offTime);
  // Straight into the buffer: the reward already counts the boosts that ran while away, so the boost
  // multiplier of AddCoin would pay a boost still running at the return twice.
  SetCoin(Coin() + reward * static_cast<double>(offline.GetOffTimeRewardMul()));
}

void FactoryInfo::UnlockAll() {
  // UpgradeSuccess takes no cash, so closed floors go from level 0 to 1 free of charge, even with
  // a build timer running.
  for (const auto& floor : floorDic)
    if (floor->Level() <= 0) floor->UpgradeSuccess();
  Send::SendMsg(SendType::UnlockAllView);
}

void FactoryInfo::AllToMAX() {
  // Unlike UnlockAll this spends cash: closed floors refuse, and floors early in the table take
  // their levels from the wallet first.
  for (const auto& floor : floorDic) floor->TryUpgradeMany(FloorInfo::MAX_LEVELS);
}
