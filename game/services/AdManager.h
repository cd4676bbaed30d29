// What the game calls to show advertisements: readiness of a rewarded one, showing it with the caller's
// success action (paid 0.1 s after the reward is earned), and interstitials no more often than the
// settings' interval, counted from the last interstitial or paid-out rewarded advertisement.
#pragma once

#include "game/core/SaveKeys.h"
#include "game/core/SingletonMonoBehavior.h"
#include "game/services/AdsHandler.h"

#include <array>
#include <functional>
#include <string>

namespace VexaGames {

// Throttle of the "not loaded" reports of one kind (one for interstitials, one for rewarded).
class WaitLogEvent {
public:
  static constexpr float DELAY_TIME = 5.0f;
  void Update(float deltaSeconds) {
    if (waitTime > 0.0f) waitTime -= deltaSeconds;
  }
  bool IsFree() const { return waitTime <= 0.0f; }
  void AddDelayTime() { waitTime += DELAY_TIME; }

  float waitTime = 0.0f;
};

class AdManager : public SingletonMonoBehavior<AdManager> {
public:
  static constexpr std::string_view REWARD_AD_COUNT = SaveKeys::PlayerAdCount;
  static constexpr std::string_view INTERSTITIAL_AD_COUNT = SaveKeys::PlayerInterstitialAdCount;
  static constexpr std::string_view REMOVE_AD_KEY = SaveKeys::RemoveNo;
  // Counts of advertisements that are reported once reached.
  static constexpr std::array<int, 5> adCountList{1, 5, 10, 15, 20};
  // Seconds from a rewarded advertisement's reward to the caller's success action.
  static constexpr float DELAY_REWARD_TIME = 0.1f;

  // Reads the counts and the removal flag, subscribes to the handler and starts it. Without settings the
  // façade still answers, with nothing ever ready.
  void Init();

  bool IsRewardADReady() const;
  void ShowRewardAD(const std::string& name, std::function<void()> done, std::function<void()> failed);
  void ShowInterstitialAD();

  int RewardAdCount() const { return m_rewardAdCount; }
  void SetRewardAdCount(int value);
  int InterstitialAdCount() const { return m_intertitialAdCount; }
  void SetInterstitialAdCount(int value);
  bool IsRemoveAD() const { return m_isRemoveAD; }
  bool IsReadyInterTime() const { return isReadyInterTime; }

  bool IsPlayingAD = false;
  float curInterTime = 0.0f;
  std::string AdName;

protected:
  void onUpdate() override;

private:
  void OnInterClose();
  void OnRVClose();
  void OnRVRewardUser();
  void OnRVFailedToShow();
  eng::Routine DelayReward();

  float interstitialIntervalTime = 30.0f;
  bool isReadyInterTime = false;
  std::function<void()> rewardDoneCallBack, rewardFailedCallBack;
  WaitLogEvent interLogEvent, rewardLogEvent;
  int m_rewardAdCount = 0;
  int m_intertitialAdCount = 0;
  bool m_isRemoveAD = false;
};

} // namespace VexaGames
