// Owns every factory, knows the factory on screen and the current world, advances the current world's
// factories each frame, sums the income of all factories, runs the speed boost (×3 for 300 s) and
// auto-collect (600 s), and answers the bottom panel's navigation questions.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/RefTables.h"
#include "game/model/FactoryInfo.h"

#include <map>
#include <memory>
#include <vector>

class FactoryMgr : public Singleton<FactoryMgr> {
public:
  static constexpr float MAX_BOOST_TIME = 300.0f;
  static constexpr float MAX_COLLEC_TIME = 600.0f;
  static constexpr int FIRST_WORLD_ID = 100;  // where a new game starts

  // Builds every factory from the floor table, then registers its eight handlers. A saved world or
  // factory id that names none is damaged: the first world, and the start factory of the world.
  void Init();
  void Clear();
  // Production of the current world, then the speed boost, then auto-collect.
  void Update();

  int CurFactoryID() const { return m_curFactoryID; }
  void SetCurFactoryID(int factoryID);  // saved; sends FactoryChange
  int CurWorldID() const { return m_curWorldID; }
  void SetCurWorldID(int worldID);  // saved

  bool IsCurrntChooseFactory(int factoryID) const { return factoryID == m_curFactoryID; }
  FactoryInfo* GetCurrentFactory() const;
  // Null, with "FactoryInfo is null: <id>", for an id that names no factory.
  FactoryInfo* GetFacotryInfoFromID(int factoryID) const;
  FactoryInfo* FindFactory(int factoryID) const;  // the same without the error line
  int GetWorldID(int factoryID) const;
  // The neighbour factory the bottom panel may move to, or 0.
  int GetNextFactoryID(bool isNext) const;
  FactoryInfo* GetNextFactory(bool isNext) const;
  const RefMap* GetMapFromID(int id) const;
  const RefMap* GetCurrentMap() const { return GetMapFromID(m_curFactoryID); }
  int GetUnlcokFloorCount() const;
  bool IsInCurrentWorld(int factoryID) const;

  void RefreshTotalPerSecondIncome();
  bool HasIncome() const { return FactorysPerSecondIncome > 0.0; }
  void RefreshProfit();
  // The summed profit of a world's collected achievements, as the achievements report it (0 for a world
  // without any); the floors of that world take it as their achievement multiplier. The achievements
  // set it as they load and as it changes, then send AchievementProfitChange.
  float GetAchievementProfit(int worldID) const;
  void SetAchievementProfit(int worldID, float profit) { achievementProfitDic[worldID] = profit; }
  // Collects every buffer of the current world into cash.
  void TotalCollect();

  float GetBoostSpeedMul() const { return BoostOpen ? BoostMul : 1.0f; }
  int GetCollectTime() const { return static_cast<int>(MAX_COLLEC_TIME - collectTime); }
  int GetBoostTime() const { return static_cast<int>(MAX_BOOST_TIME - boostTime); }

  int GetPointCount() const;
  bool IsFactoryInfoComplete(int index) const;
  int GetPortalID() const;
  bool IsCanPortal() const { return RefWorld && m_curWorldID < maxWorldID; }
  bool IsShowNextWorld() const { return GetNextFactoryID(true) != 0 && !InPortal; }
  bool IsShowPreWorld() const { return GetNextFactoryID(false) > 0 || InPortal; }
  bool IShowPortalworld() const { return !IsToNextFactory() && !InPortal; }
  bool IsToNextFactory() const;
  void ToNextFactory();
  bool IsLastFloorCanUnlock() const;
  void EnterNextWorld();
  void UnlockAll();
  void AllToMax();

  // Bus handlers, registered by Init.
  void OnSaveGame(MsgArgs& args);
  void OnOpenBoost(MsgArgs& args);
  void OnCEOUpgrade(MsgArgs& args);
  void OnUpgradeRefresh(MsgArgs& args);
  void OnOfflineTimeGain(MsgArgs& args);  // [0] seconds away (std::int64_t)
  void OnOpenAutoCollect(MsgArgs& args);
  void OnTrySetTotalSecondIncome(MsgArgs& args);
  void OnAchievementProfitChange(MsgArgs& args);

  const std::vector<std::unique_ptr<FactoryInfo>>& FactoryDic() const { return factoryDic; }
  int MaxWorldID() const { return maxWorldID; }

  bool InPortal = false;
  float BoostMul = 3.0f;
  bool BoostOpen = false;
  bool AutoCollect = false;
  const ::RefWorld* RefWorld = nullptr;
  double FactorysPerSecondIncome = 0.0;

private:
  friend class Singleton<FactoryMgr>;
  FactoryMgr() = default;

  void InitMsg();
  void UpdateInfo();
  void UpdateBoost();
  void UpdateAutoCollect();

  int m_curFactoryID = 1;
  int m_curWorldID = FIRST_WORLD_ID;
  float collectTime = 0.0f;
  float lastCollectTime = 0.0f;
  float offsetCollectTime = 1.0f;
  float boostTime = 0.0f;
  int maxWorldID = 0;
  // Research that lengthens the bonuses; read and kept, but the bonuses stay at 300 s and 600 s.
  float extraAutoTime = 0.0f;
  float extraBoostTime = 0.0f;
  std::vector<std::unique_ptr<FactoryInfo>> factoryDic;  // in order of first appearance in the floor table
  std::map<int, float> achievementProfitDic;              // world id → achievement profit
  MsgSubscriptions m_msgs;
};
