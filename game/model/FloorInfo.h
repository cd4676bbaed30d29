// One floor of a factory: a production line that starts a product on a timer, and every number of the
// floor (interval, gain, income per second, upgrade and unlock costs), its level, prestige and build timer.
//
//   FloorState      the floor's place in the unlock, build timer and levelling cycle
//   LevelPurchase   several levels bought with one press: their count and total price
//   FloorInfo       construction from the save, production, levelling up, unlock, skip and prestige
#pragma once

#include "game/data/Enums.h"
#include "game/data/RefTables.h"
#include "game/model/Refusal.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FactoryInfo;
class ProductInfo;

enum class FloorState : std::int32_t { Lock = 0, Unlock = 1, WaitCutDown = 2, CompleteCutDown = 3 };

// A purchase of several levels at once, before it is made: how many levels it takes, their total price
// (each level at its own price) and whether the cash pays for every one of them.
struct LevelPurchase {
  int levels = 0;
  double cost = 0.0;
  bool paid = false;
};

class FloorInfo {
public:
  static constexpr float BASE_SPEED = 0.55f;
  static constexpr float DISTANCE = 2.0f;
  static constexpr double BASE_GAIN = 10.0;
  static constexpr double BASE_LEVEL_GAIN = 7.0;
  static constexpr int STEP_MUL = 5;
  static constexpr double INCOME_BOOST_MUL = 3.0;
  static constexpr double INCOME_NORMAL_MUL = 1.0;
  static constexpr int MAX_FLOOR_COUNT = 10;
  static constexpr float REFRESH_TIME = 1.0f;
  static constexpr int MAX_PRODUCTS_PER_FRAME = 64;
  static constexpr double NEW_BALANCE_MUL = 3.0;
  static constexpr int LAST_STEP_Level = 15;

  // Reads the floor's saved keys and computes its numbers; writes nothing and sends nothing.
  FloorInfo(FactoryInfo* owner, const RefFloor& row);
  FloorInfo(const FloorInfo&) = delete;
  FloorInfo& operator=(const FloorInfo&) = delete;

  int Level() const { return m_level; }
  void SetLevel(int level);  // saved; the visual step follows
  std::int64_t UnlockTime() const { return m_unlockTime; }
  void SetUnlockTime(std::int64_t unixSeconds);  // saved
  int PrestigeLv() const { return m_prestigeLv; }
  void SetPrestigeLv(int level);  // saved

  const RefFloor& GetRefFloor() const { return refFloor; }
  FactoryInfo* GetFactoryInfo() const { return factoryInfo; }
  const std::vector<ProductInfo*>& ProductInfoList() const { return productInfoList; }
  std::string GetSaveKey(std::string_view prefix) const;

  // ---- numbers ----
  void SetStepLevel() { CurStepLevel = m_level % STEP_MUL + 1; }
  // Re-reads research and achievement multipliers, then RefreshData.
  void RefreshProfit();
  // Recomputes prestige factor, production interval, gain and build time after any change.
  void RefreshData();
  // Production speed of the level; also sets the production interval.
  float GetSpeed();
  double GetGain() const;
  // Income per second shown for the floor: ×3 while the speed boost runs.
  double GetPerSecondIncome() const;
  // Income per second without the speed boost: what the factory totals and offline earnings use.
  double GetBaseSecondIncome() const;
  double GetPrestigeProfit(int lv) const;  // 2^lv; 0 means the current prestige level
  float GetUnlockTime() const;             // build minutes after the CEO reduction
  double Gain() const { return gain; }
  float ProductTime() const { return productTime; }
  float ProductMoveTime() const { return 3.0f; }

  // ---- production ----
  void Update(float speedMul);
  // Starts the products due by the end of this frame.
  void ProduceDue(float speedMul);
  // headStart: the product's travel already behind it (the time since it was due, at conveyor speed).
  void Produce(float headStart = 0.0f);
  void AddProductInfo(ProductInfo* product);
  void RemoveProductInfo(ProductInfo* product);
  // One sold product: called by the product's view when it reaches its selling point.
  void AddCoin();

  int GetProductID() const { return refFloor.ProductID; }
  int GetFloorIndex() const;  // 0-based position in the factory
  int GetFloorID() const;     // 1-based position in the factory
  bool IsMax() const;

  // ---- levelling up ----
  double GetUpgradeCost() const;
  bool CanUpgrade() const;
  // Why TryUpgrade would refuse: not open, at the highest level, not enough cash.
  Refusal UpgradeRefusal() const;
  bool TryUpgrade();
  void UpgradeSuccess();
  // Several levels with one press. A count of MAX_LEVELS takes as many levels as the cash pays for (at
  // least the next one, to show its price); any count stops at the highest level.
  static constexpr int MAX_LEVELS = 0;
  LevelPurchase GetUpgradeMany(int count) const;
  // Why TryUpgradeMany would refuse: as UpgradeRefusal, and not enough cash for every level of the purchase.
  Refusal UpgradeManyRefusal(int count) const;
  // The purchase as that many TryUpgrade calls, each with its own charge, messages and missions.
  bool TryUpgradeMany(int count);
  float GetStepProgress() const;
  int GetShowStep() const;

  // ---- unlock, build timer, skip, prestige ----
  bool IsFreeFloor() const;  // first floor of any factory: its timer completes the unlock by itself
  bool IsFreeCost() const;   // floor 1, or the first floor of the current world's first factory
  double GetUnlockCost() const;
  bool CanUnlock() const;
  // Why TryUnlock would refuse: already open, being built (the floor shows its build panel until the
  // timer ends), not enough cash.
  Refusal UnlockRefusal() const;
  // Starts the build timer (returns false) or opens the floor (returns true); charges on every success.
  bool TryUnlock(bool skipTime, bool isAdUnlock);
  float GetUnlockTimeProgress() const;
  void CheckUnlockTimeProgress();
  double GetSkipUnlockTimeCost() const;
  bool CanSkipUnlockTime() const;
  // Why TrySkipUnlockTime would refuse: already open, no timer, a finished timer (nothing left to skip,
  // except on a first floor still waiting for its second charge), not enough diamonds for a diamond skip.
  // An advertisement skip is asked for after the advertisement has paid.
  Refusal SkipRefusal(UnLockType unLockType) const;
  bool TrySkipUnlockTime(UnLockType unLockType);
  bool IsPrestigeMax() const;
  // Why the reset window would not offer a prestige: not open, below the highest level, every stage taken.
  Refusal PrestigeRefusal() const;
  // No checks: the window that offers it decides, by PrestigeRefusal.
  void PrestigeUpgrade();

  int CurStepLevel = 1;
  FloorState State = FloorState::Lock;
  ::FactoryType FactoryType{};
  float TotalUnlockTime = 0.0f;
  bool IsAdUnlock = false;
  double CurPrestigeProfit = 1.0;
  float ConveyorSpeedMul = 1.0f;

private:
  bool IsOnScreen() const;
  double UpgradeCostAt(int level) const;
  void SendFloorUnlock() const;
  // [floor id, built]: built once the build timer has run out, false as it starts (the sound tells them apart).
  void SendRefreshFloorView(bool built) const;

  RefFloor refFloor;
  FactoryInfo* factoryInfo;
  std::vector<ProductInfo*> productInfoList;

  int m_level = 0;
  std::int64_t m_unlockTime = 0;
  int m_prestigeLv = 0;
  float achieveProfit = 1.0f;
  double gain = 0.0;
  float productTime = 0.0f;
  float minuteToSecond = 60.0f;
  int baseCost = 10;
  int baseCostMul = 2;
  float curTime = 0.0f;
  float productPriceMul = 1.0f;
  float efficiencyMul = 1.0f;
  float revenueMul = 1.0f;
};
