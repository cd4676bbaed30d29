// Boost items: timed multipliers of production earnings, stocked and used by the player. Their timers
// run on the wall clock, so a boost keeps running (and may run out) while the game is closed.
// Also paces the flying reward offer: one every 60 s of play.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/Enums.h"
#include "game/data/RefTables.h"
#include "game/model/Refusal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One row of the boost table with the player's stock of it.
class BoostInfo {
public:
  explicit BoostInfo(const RefBoost& _ref);

  int BoostBackpack() const { return m_boostBackpack; }
  // Stores, saves and sends BoostBackpackChange.
  void SetBoostBackpack(int value);
  // Why Use(1) would change nothing: an empty stock.
  Refusal UseRefusal() const { return m_boostBackpack < 1 ? Refusal::NoneInStock : Refusal::None; }
  // Takes count items from the stock and runs their time; an empty stock logs and changes nothing.
  void Use(int count);
  void Add(bool showTip);

  const RefBoost& refBoost;
  int index;

private:
  int m_boostBackpack = 0;
};

// The wall-clock timer of one boost type. TotalTime is when the boost ends; LastTime when the game was
// last saved (or when an expired timer was restarted), which the offline earnings split their time by.
class BoostTimer {
public:
  explicit BoostTimer(BoostType _type);

  std::int64_t TotalTime() const { return m_totalTime; }
  void SetTotalTime(std::int64_t value);
  std::int64_t LastTime() const { return m_lastTime; }
  void SetLastTime(std::int64_t value);

  // While running: counts once a second of frame time.
  void Update();
  // Starts or stops the boost by the wall clock and reports the seconds left.
  void CountTime();
  // Extends a running boost, or starts an expired one from now.
  void AddTime(std::int64_t addTime);
  void QuitGame();
  // Seconds of boost left at the last save; 0 when never saved or already over then.
  std::int64_t GetChange() const;

  BoostType type;
  std::string iconStr;
  std::int64_t OffestTime = 0;
  float multiple = 1.0f;
  float curTime = 0.0f;
  float refreshTime = 1.0f;
  bool inUse = false;

private:
  std::int64_t m_totalTime = 0;
  std::int64_t m_lastTime = 0;
};

class BoostMgr : public Singleton<BoostMgr> {
public:
  static constexpr float MAX_SHOW_FLY_TIME = 60.0f;

  void Init();
  void InitList();
  void InitMsg();
  void ClearMsg();
  // Each frame of play: the timers, then the fly-reward pacing.
  void Update();

  // The summed factor of the running boosts, at least 1.
  float GetTotalMul() const;
  // Recomputes TotalMul and sends TotalBoostMulChange when it changed.
  void SetTotalMul();

  void AddTime(BoostType type, std::int64_t time);
  // One more item in stock, used at once when use is set (a shop purchase).
  void AddBoost(int index, bool use, bool showTip);
  BoostInfo* GetInfo(int index);
  BoostTimer* GetTimer(BoostType type);
  void QuitGame();
  // Factor → seconds of boost left at the last save, fewest seconds first.
  std::vector<std::pair<float, std::int64_t>> GetUseTimeDic() const;
  // "x6" while boosts run; none without.
  std::optional<std::string> GetBoostMulDes() const;

  void OnSaveGame(MsgArgs& args);
  void OnHideFlyReward(MsgArgs& args);

  std::vector<BoostInfo> infoList;
  std::vector<BoostTimer> timerList;
  bool IsShowFly = false;
  float TotalMul = 0.0f;
  float curShowFlyTime = 0.0f;

private:
  friend class Singleton<BoostMgr>;
  BoostMgr() = default;
  void UpdateFlyTime();

  MsgSubscriptions m_msgs;
};
