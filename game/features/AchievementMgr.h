// Achievements: per world, counts of products made. Each collected one adds its profit bonus to its
// world's total, which the floors of that world take as their achievement multiplier.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/RefTables.h"
#include "game/model/Refusal.h"

#include <map>
#include <memory>
#include <vector>

enum class AchievementState : std::int32_t { Doing = 1, Skip = 2, Complete = 3 };

class AchievementInfo;

class AchievementData {
public:
  AchievementData(AchievementInfo& info, const RefAchievement& row);

  // Counts value items of this type and product while open and short of the condition.
  void AddValue(AchievementType type, int productID, int value);
  void Skip();
  float GetProgress() const;
  void SaveData() const;
  bool CanComplete() const { return m_state == AchievementState::Doing && m_curValue >= GetCondition(); }
  // Why Complete would collect nothing: collected already, abandoned, or short of its condition.
  Refusal ClaimRefusal() const;
  // Collects it (nothing unless CanComplete) and updates its world's profit.
  void Complete();
  // Condition × Difficulty in single precision, truncated.
  int GetCondition() const;

  int CurValue() const { return m_curValue; }
  AchievementState State() const { return m_state; }

  AchievementInfo* achInfo;
  const RefAchievement* refAchievement;

private:
  void SetState(AchievementState state);  // saved at once

  int m_curValue = 0;
  AchievementState m_state = AchievementState::Doing;
};

class AchievementInfo {
public:
  explicit AchievementInfo(int world) : worldID(world) {}
  void InitAchievement(const RefAchievement& row);
  void AddAchievement(AchievementType type, int productID, int value);
  void CheckProfit();
  void Skip();
  void SaveData() const;

  int worldID;
  std::vector<std::unique_ptr<AchievementData>> dataList;
  float TotalProfit = 0.0f;
};

class AchievementMgr : public Singleton<AchievementMgr> {
public:
  void Init() {
    InitDic();
    InitMsg();
  }
  void Clear() { ClearMsg(); }
  void InitMsg();
  void ClearMsg();
  void InitDic();

  // The summed profit of a world's collected achievements; 0 for a world without any.
  float GetProfit(int worldID) const;
  void SaveData() const;
  // Abandons the open achievements of every world below worldID.
  void Skip(int worldID);
  // What the list shows: the current world and the later ones up to world 102, or only the current world.
  std::vector<AchievementData*> GetDataList() const;
  int GetCanCompleteCount() const;
  AchievementInfo* GetInfo(int worldID) const;

  std::map<int, std::unique_ptr<AchievementInfo>> infoDic;

private:
  friend class Singleton<AchievementMgr>;
  AchievementMgr() = default;
  void OnAddAchievement(MsgArgs& args);
  void OnSaveGame(MsgArgs& args);
  void OnWorldChange(MsgArgs& args);

  MsgSubscriptions m_msgs;
};
