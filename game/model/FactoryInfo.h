// One factory: its ten floors, the pool of product objects they run, and the coin buffer that sold
// products fill and the player collects into cash.
#pragma once

#include "game/data/RefTables.h"
#include "game/model/FloorInfo.h"
#include "game/model/ProductInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FactoryInfo {
public:
  static constexpr int MAX_FLOOR_LEVEL = 25;

  // Reads the saved buffer and builds a floor per row, in row order.
  FactoryInfo(int factoryID, const std::vector<const RefFloor*>& refFloorList);
  FactoryInfo(const FactoryInfo&) = delete;
  FactoryInfo& operator=(const FactoryInfo&) = delete;

  int MaxFloorLevel() const { return MAX_FLOOR_LEVEL; }
  double Coin() const { return m_coin; }
  // Held between 0 and the largest amount, rounded half to even; sends FactoryCoinChange [FactoryID] for
  // the factory on screen.
  void SetCoin(double value);
  int SID() const { return m_sid; }
  void SetSID(int value);  // the int maximum wraps to 0

  void SaveData() const;
  bool IsCurrntChooseFactory() const;

  // The gain times the boost-item multiplier goes into the buffer.
  void AddCoin(double gain);
  // The buffer goes into cash; the emptied buffer is saved at once so that a crash cannot pay it twice.
  void CollectCoin();
  void Update(float speedMul);
  // Sum of the open floors' income per second, without the speed boost.
  void RefreshSecondIncome();
  // Both refreshes re-sum the income, then the factory manager's total.
  void RefreshProfit();
  void RefreshFloorData();

  FloorInfo* GetFloorInfoFromID(int floorID) const;
  // The first free product of the pool, or a new one added to it.
  ProductInfo* GetProductInfo();
  // true: the highest open floor; false: the next floor to open. Null when there is none.
  FloorInfo* GetLastFloor(bool isUnlock) const;
  bool IsUnlock() const;     // the first floor has a level
  bool IsCompleted() const;  // every floor has a level
  int GetCanUpgradeCount() const;
  void OffTimeGain(std::int64_t offTime);
  void UnlockAll();
  void AllToMAX();

  const std::vector<std::unique_ptr<FloorInfo>>& FloorDic() const { return floorDic; }
  const std::vector<std::unique_ptr<ProductInfo>>& TotalProductList() const { return totalProductList; }

  const int FactoryID;
  double FloorsPerSecondIncome = 0.0;

private:
  void InitFloorInfoDic(const std::vector<const RefFloor*>& refFloorList);

  double m_coin = 0.0;
  int m_sid = 0;
  std::vector<std::unique_ptr<FloorInfo>> floorDic;  // in floor-table order
  std::vector<std::unique_ptr<ProductInfo>> totalProductList;
};
