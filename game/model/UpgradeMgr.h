// Research: permanent bonuses bought level by level. Common research costs cash and belongs to one world;
// Epic research costs diamonds and counts everywhere. Every floor reads the summed bonuses of the
// current world.
#pragma once

#include "game/core/Singleton.h"
#include "game/data/Enums.h"
#include "game/data/RefTables.h"
#include "game/model/Refusal.h"

#include <map>
#include <string>
#include <vector>

class UpgradeInfo {
public:
  explicit UpgradeInfo(const RefUpgrade& _refUpgrade);

  void InitData();
  void ResetAll() { InitData(); }
  int Lv() const { return m_Lv; }
  void SetLv(int value);
  bool IsMax() const { return Lv() >= refUpgrade.Max; }
  float GetLvProgress() const;
  // The price of level Lv + 1: cash for Common research, diamonds for Epic.
  double GetCost() const;
  bool CanUpgrade() const;
  // Why a bought level would be refused: another world's research, the highest level, no price, or not
  // enough cash (Common) or diamonds (Epic).
  Refusal UpgradeRefusal() const;
  // The bonus of lv levels (of the level held when lv is 0), as a fraction.
  float GetProfit(int _lv) const;
  // That bonus as the research window shows it: "+30%", "+1 min", "-10%".
  std::string GetProfitStr(int _lv) const;
  // Buys one level (for free after an advertisement) and sends ResearchRefresh; the caller checks first.
  void Upgrade(bool isFree);
  bool IsUnLock() const;
  // 1 when the player could take a level for watching an advertisement instead of paying.
  int CanFreeUpgradeCount() const;

  const RefUpgrade& refUpgrade;

private:
  // Common research is priced by its world's first factory: without that world's row it has no price
  // and cannot be bought, for cash or for an advertisement.
  bool IsPriced() const;

  int m_Lv = 0;
};

class UpgradeMgr : public Singleton<UpgradeMgr> {
public:
  void Init();
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}

  // The summed bonus of one type in the current world, as a fraction (0.25 is +25 %).
  float GetProfit(ProfitType type) const;
  // The same for any world: its own research and the research of every world (world 0).
  float GetWorldProfit(ProfitType type, int worldId) const;
  int GetCanUpgradeCount() const;
  // The research the window lists for a kind: all Epic research; the current world's Common research and
  // that of later worlds up to 102, shown locked.
  std::vector<UpgradeInfo*> GetTypeList(UpgradeType type);
  void ResetAll();

  std::map<UpgradeType, std::vector<UpgradeInfo>> upgradeDic;

private:
  friend class Singleton<UpgradeMgr>;
  UpgradeMgr() = default;
};
