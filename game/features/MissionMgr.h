// Missions: three slots, each counting one activity towards a target and paying diamonds when collected.
// Table missions come first, in table order, and count on shared counters that keep counting while no slot
// holds them; when the table has nothing suitable a slot gets a random play-time, earn or spend mission
// scaled to the current income.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/RefTables.h"
#include "game/model/Refusal.h"

#include <memory>
#include <string>
#include <vector>

enum class MissionState : std::int32_t { Idle = 0, Doing = 1, Complete = 2 };

// The saved state of one table mission.
class MissionData {
public:
  explicit MissionData(const RefMission& row);
  MissionState State() const { return m_state; }
  void SetState(MissionState state);  // saved
  void Complete() { SetState(MissionState::Complete); }

  const RefMission* refMission;

private:
  MissionState m_state = MissionState::Idle;
};

// One mission slot.
class MissionInfo {
public:
  // Reads the slot. One that cannot be read (an id that names no mission in play, a type no slot holds,
  // a mission without a target) is logged and saved empty, and the start-up fills it afresh.
  explicit MissionInfo(int index);

  // A random mission (saved), or a table mission (its progress is its shared counter).
  void SetData(MissionType type, double target, int reward);
  void SetData(MissionData* data);
  // Loads the slot's values from its table mission or from the save, without saving them again.
  void RefreshData();
  void AddValue(double amount);
  bool CanComplete() const { return m_targetValue > 0.0 && m_curValue >= m_targetValue; }
  // Why CompleteMission would pay nothing: an empty slot, or a mission short of its target.
  Refusal ClaimRefusal() const;
  // Pays the reward and refills the slot; nothing unless CanComplete.
  void CompleteMission();
  // The description as a format text; DescText fills it in as the mission list shows it.
  std::string GetDesc() const;
  std::string DescText() const;

  int DataID() const { return m_dataID; }
  double CurValue() const { return m_curValue; }
  double TargetValue() const { return m_targetValue; }
  int Reward() const { return m_reward; }
  ::MissionType MissionType() const { return m_type; }

  const int MissionIndex;
  MissionData* missionData = nullptr;

private:
  std::string WhyUnreadable() const;  // empty for a slot that holds a whole mission, or none
  void Discard(const std::string& why);
  void SetDataID(int id);
  void SetCurValue(double value);
  void SetTargetValue(double value);
  void SetReward(int reward);
  void SetMissionType(::MissionType type);

  int m_dataID = 0;
  double m_curValue = 0.0;
  double m_targetValue = 0.0;
  int m_reward = 0;
  ::MissionType m_type = ::MissionType::Null;
};

class MissionMgr : public Singleton<MissionMgr> {
public:
  void Init() {
    InitList();
    InitMsg();
  }
  void Clear() { ClearMsg(); }
  void InitMsg();
  void ClearMsg();
  void InitList();
  void InitCurMission();

  MissionInfo* GetMissionInfo(int slot) const;
  MissionData* GetMissionData(int missionId) const;
  // Fills a slot: the first idle table mission unless its type is already in a slot, else a random one.
  void SetMissionInfo(MissionInfo& info);
  void MissionComplete(MissionInfo& info);
  void RefreshMissionTip();
  void MissionValueAdd(::MissionType type, double amount, int id);

  // The shared counter of a table mission type: its key, and its value (0 when missing or unreadable).
  static std::string CounterKey(::MissionType type, int factoryId);
  static double CounterValue(::MissionType type, int factoryId);

  int CompleteCount = 0;
  std::vector<std::unique_ptr<MissionInfo>> CurMissionList;
  static constexpr int maxSelectMission = 3;
  std::vector<std::unique_ptr<MissionData>> missionDataList;
  const std::vector<::MissionType> randomTypeList{::MissionType::PlayTime, ::MissionType::Earn,
                                                  ::MissionType::Spend};

private:
  friend class Singleton<MissionMgr>;
  MissionMgr() = default;
  void OnMissionValueAdd(MsgArgs& args);
  bool SlotHasType(::MissionType type) const;

  MsgSubscriptions m_msgs;
};
