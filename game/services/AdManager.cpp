/*
 * Stands between the game and AdsHandler: it decides whether a show may start, keeps the caller's
 * callbacks and saves the counts. A rewarded show stores its name and callbacks, and the handler's
 * events later pick them up: a reward is counted and paid by a delayed routine, a failed show runs
 * the failure callback. Interstitials also have to pass a timer that onUpdate advances and that a
 * show, a close or a payout resets. Init needs the AdsHandler instance to exist already.
 */
#include "game/services/AdManager.h"

#include "game/core/LocalSave.h"
#include "game/services/SDKBundle.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <limits>

namespace VexaGames {

namespace {

void ReportCount(const char* kind, int count) {
  // Only an exact hit is reported: a count of 5 sends ad_Reward_Count_5, a count of 6 sends
  // nothing.
  if (std::find(AdManager::adCountList.begin(), AdManager::adCountList.end(), count) != AdManager::adCountList.end())
    SDKBundle::TrackCustomEvent(eng::text::format("ad_{0}_Count_{1}", {kind, count}));
}

} // namespace

void AdManager::Init() {
  m_rewardAdCount = LocalSave::GetInt(REWARD_AD_COUNT, 0, 0, std::numeric_limits<int>::max());
  m_intertitialAdCount = LocalSave::GetInt(INTERSTITIAL_AD_COUNT, 0, 0, std::numeric_limits<int>::max());
  const std::optional<AdSettings> settings = AdSettings::Load();
  const AdSettings used = settings.value_or(AdSettings{});
  interstitialIntervalTime = used.interstitialIntervalTime;
  // The interval counts as passed at start, so the first interstitial may show at once.
  curInterTime = interstitialIntervalTime;
  // Only a stored 1 turns interstitials off; the default -1 leaves them on. Rewarded
  // advertisements do not look at this flag.
  m_isRemoveAD = LocalSave::GetInt(REMOVE_AD_KEY, -1) == 1;

  AdsHandler& handler = AdsHandler::Instance();
  // Subscribed before the handler starts, so no event is missed. AdEvent cannot unsubscribe, so
  // Init must run once: a second run would count each reward twice.
  handler.OnInterCloseEvent += [this] { OnInterClose(); };
  handler.OnRVCloseEvent += [this] { OnRVClose(); };
  handler.OnRVRewardUserEvent += [this] { OnRVRewardUser(); };
  handler.OnRVFailedToShowEvent += [this](const std::string&) { OnRVFailedToShow(); };
  // A show that fails sends no close: nothing is on screen any more.
  handler.OnInterFailedToShowEvent += [this](const std::string&) { IsPlayingAD = false; };
  handler.Init(used);
}

void AdManager::SetRewardAdCount(int value) {
  m_rewardAdCount = value;
  LocalSave::SetInt(REWARD_AD_COUNT, value);
  ReportCount("Reward", value);
}

void AdManager::SetInterstitialAdCount(int value) {
  m_intertitialAdCount = value;
  LocalSave::SetInt(INTERSTITIAL_AD_COUNT, value);
  ReportCount("Interstitial", value);
}

void AdManager::onUpdate() {
  const float dt = eng::Time::delta();
  interLogEvent.Update(dt);
  rewardLogEvent.Update(dt);
  // Once ready, the timer rests until the flag is cleared again. As Init starts it at the full
  // interval, the first update already sets the flag.
  if (!m_isRemoveAD && !isReadyInterTime) {
    curInterTime += dt;
    if (curInterTime >= interstitialIntervalTime) {
      isReadyInterTime = true;
      curInterTime = 0.0f;
    }
  }
}

bool AdManager::IsRewardADReady() const { return AdsHandler::HasInstance() && AdsHandler::Instance().IsRewardReady(); }

void AdManager::ShowRewardAD(const std::string& name, std::function<void()> done, std::function<void()> failed) {
  SDKBundle::DesignEvent("ad_" + name + "_Reward_BtnClick");
  if (!IsRewardADReady()) {
    // Both reports share one throttle: for 5 seconds after a reported miss, further clicks send
    // only the click event.
    if (rewardLogEvent.IsFree()) {
      rewardLogEvent.AddDelayTime();
      SDKBundle::DesignEvent("ad_Total_Reward_Not_Load");
      SDKBundle::DesignEvent("ad_" + name + "_Reward_Not_Load");
    }
    return;
  }
  // Stored only after the readiness check, so a refused request cannot replace the callbacks of a
  // show whose payout is still pending.
  AdName = name;
  rewardDoneCallBack = std::move(done);
  rewardFailedCallBack = std::move(failed);
  SDKBundle::DesignEvent("ad_" + name + "_Reward_Showed");
  // Set before the show, whose failure may come back at once and clear it.
  IsPlayingAD = true;
  AdsHandler::Instance().ShowRewardAD();
}

void AdManager::ShowInterstitialAD() {
  if (m_isRemoveAD || !isReadyInterTime) {
    eng::log::info(eng::text::format("【Skip Inter! IsRemoveAD_{0}:InterTime_{1}", {m_isRemoveAD, isReadyInterTime}));
    return;
  }
  if (!AdsHandler::HasInstance() || !AdsHandler::Instance().IsInterReady()) {
    if (interLogEvent.IsFree()) {
      interLogEvent.AddDelayTime();
      SDKBundle::DesignEvent("ad_Total_Interstitial_Not_Load");
    }
    return;
  }
  IsPlayingAD = true;
  AdsHandler::Instance().ShowInterstitialAD();
  // Saturating, so the count stops at the largest int instead of overflowing.
  SetInterstitialAdCount(eng::addSaturated(m_intertitialAdCount, 1));
  isReadyInterTime = false;
  curInterTime = 0.0f;
}

void AdManager::OnInterClose() {
  // The show has already reset the timer; resetting it again here keeps the time spent on screen
  // out of the interval.
  curInterTime = 0.0f;
  IsPlayingAD = false;
  isReadyInterTime = false;
}

// Closing pays nothing by itself: the payout hangs on the reward event alone.
void AdManager::OnRVClose() { IsPlayingAD = false; }

void AdManager::OnRVRewardUser() {
  SetRewardAdCount(eng::addSaturated(m_rewardAdCount, 1));
  SDKBundle::DesignEvent("ad_" + AdName + "_Reward_Done");
  AdName.clear();
  startRoutine(DelayReward(), "DelayReward");
}

eng::Routine AdManager::DelayReward() {
  co_await eng::WaitSeconds{DELAY_REWARD_TIME};
  // The slot is emptied before the call, so the action runs at most once and may store new
  // callbacks through another show without losing them.
  if (const auto done = std::exchange(rewardDoneCallBack, nullptr)) done();
  // A paid-out reward counts like an interstitial: the next one waits a full interval.
  isReadyInterTime = false;
  curInterTime = 0.0f;
}

void AdManager::OnRVFailedToShow() {
  IsPlayingAD = false;
  SDKBundle::DesignEvent("ad_" + AdName + "_Reward_FailedShow");
  if (const auto failed = std::exchange(rewardFailedCallBack, nullptr)) failed();
}

} // namespace VexaGames
