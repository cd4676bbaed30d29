// Earnings for the time the game was away (paused, minimised or closed): remembers when the player left,
// measures and caps the time away on return, and announces it with OfflineTimeGain. The factories pay
// a share of their income for it, split by the boosts that were running.
#pragma once

#include "game/core/Singleton.h"

#include <cstdint>
#include <functional>

class OfflineMgr : public Singleton<OfflineMgr> {
public:
  void Init();
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}

  std::int64_t OfflineDate() const { return m_offlineDate; }
  void SetOfflineDate(std::int64_t value);
  // Seconds away since OfflineDate, at most the cap.
  std::int64_t CountOffTime() const;
  // The most seconds away that are paid: 300 plus the AwayTime skills (in minutes).
  std::int64_t GetMaxOffTime() const;
  // True when the game stops running (focus lost, quit), false when it runs again.
  void OnPause(bool pause);
  float GetOffTimeRewardMul() const;
  // Income over `time` seconds, with the boosts that were running while away.
  double CountBoostReward(double income, std::int64_t time) const;

  // The offline window registers here: the model opens it without knowing windows.
  void SetOfflineWindowOpener(std::function<void(std::int64_t)> opener) { openOfflineWindow = std::move(opener); }

  bool hasInit = false;
  int maxOffTime = 300;
  int showWindowTime = 60;
  float rewardMul = 0.1f;

private:
  friend class Singleton<OfflineMgr>;
  OfflineMgr() = default;
  std::int64_t m_offlineDate = 0;
  std::function<void(std::int64_t)> openOfflineWindow;
};
