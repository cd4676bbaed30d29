/*
 * Keeps one interstitial and one rewarded advertisement requested ahead of use. Load starts a
 * routine that waits for the kind's gate and sends the request, and OnLoaded takes the answer; a
 * failed load, a failed show or a close leads to the next Load. The routine handle doubles as the
 * mark that a kind is loading, while onUpdate counts down the gates that space the requests. Init
 * has to come first, since it creates both the network and the gates.
 */
#include "game/services/AdsHandler.h"

#include "game/services/SDKBundle.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>

namespace VexaGames {

void WaitRequest::AddFailTime() {
  // RequestCount holds the failures before this one: at 0 nothing is added, at 1 the wait grows by
  // 2^0 = 1 s, at 3 by 2^2 = 4 s.
  if (RequestCount > 0) waitTime += std::ldexp(1.0f, RequestCount - 1);
  ++RequestCount;
}

void AdsHandler::Init(const AdSettings& settings) {
  network = std::make_unique<SimAdNetwork>(settings.profiles);
  networkName = settings.network;
  // Should this callback run at once, before the ids and gates below are set, the loaders just
  // wait: a missing gate counts as not ready.
  network->Initialize([this] {
    LoadInterAD();
    LoadRewardAD();
  });
  rewardId = settings.rewardId;
  interId = settings.interId;
  bannerId = settings.bannerId;
  waitRequestList = {WaitRequest(RequestType::Inter), WaitRequest(RequestType::Reward),
                     WaitRequest(RequestType::Banner)};
  OnADInitEvent.Invoke();
  eng::log::info("【Ads Initialized】");
  // Until this is set, onUpdate returns early and neither the gates nor the network advance.
  isInitSuccess = true;
}

const WaitRequest* AdsHandler::Gate(RequestType type) const {
  for (const WaitRequest& gate : waitRequestList)
    if (gate.CurType() == type) return &gate;
  return nullptr;
}
WaitRequest* AdsHandler::Gate(RequestType type) {
  // Casting const away is legal here because the search starts from a non-const object.
  return const_cast<WaitRequest*>(static_cast<const AdsHandler*>(this)->Gate(type));
}

bool AdsHandler::IsReadyRequest(RequestType type) const {
  const WaitRequest* gate = Gate(type);
  return gate && gate->IsReadyRequest();
}
void AdsHandler::AddRequestDelayTime(RequestType type) {
  if (WaitRequest* gate = Gate(type)) gate->AddDelayTime();
}
void AdsHandler::AddRequestFailTime(RequestType type) {
  if (WaitRequest* gate = Gate(type)) gate->AddFailTime();
}
void AdsHandler::RemoveRequestFailTime(RequestType type) {
  if (WaitRequest* gate = Gate(type)) gate->RemoveFailTime();
}

bool AdsHandler::IsLoading(RequestType type) const {
  // The handle is kept after the routine has sent its request, until the service answers.
  return static_cast<bool>(type == RequestType::Inter ? CoLoadInter : CoLoadReward);
}

void AdsHandler::onUpdate() {
  if (!isInitSuccess) return;
  const float dt = eng::Time::delta();
  // Gates are counted down before the network runs, so a wait added by an answer arriving inside
  // network->Update is not shortened by this frame's delta.
  for (WaitRequest& gate : waitRequestList) gate.Update(dt);
  network->Update(dt);
}

void AdsHandler::Load(RequestType type) {
  // Does nothing before Init or while the kind is loading, so callers may ask freely and a kind
  // has at most one loader under way.
  if (!network || IsLoading(type)) return;
  eng::RoutineHandle& handle = type == RequestType::Inter ? CoLoadInter : CoLoadReward;
  handle = startRoutine(CoLoad(type), type == RequestType::Inter ? "CoLoadInter" : "CoLoadReward");
}

eng::Routine AdsHandler::CoLoad(RequestType type) {
  while (!IsReadyRequest(type)) co_await eng::NextFrame{};
  const bool inter = type == RequestType::Inter;
  const AdKind kind = inter ? AdKind::Interstitial : AdKind::Rewarded;
  network->Destroy(kind);
  network->Load(kind, inter ? interId : rewardId,
                [this, type](bool filled, const std::string& error) { OnLoaded(type, filled, error); });
  SDKBundle::DesignEvent(inter ? "ad_Total_Interstitial_Request" : "ad_Total_Reward_Request");
  AddRequestDelayTime(type);
  eng::log::info(inter ? "【RequestInterAD" : "【RequestRewardAD】");
}

// The handle is released before anything else; otherwise Load would take the kind for still
// loading, and neither the retry below nor a later show could request again.
void AdsHandler::OnLoaded(RequestType type, bool filled, const std::string& error) {
  const bool inter = type == RequestType::Inter;
  (inter ? CoLoadInter : CoLoadReward) = {};
  if (filled) {
    eng::log::info(inter ? "【Interstitial ad loaded】" : "【Rewarded ad loaded】");
    (inter ? OnInterLoadSucceedEvent : OnRVLoadSucceedEvent).Invoke();
    SDKBundle::DesignEvent(inter ? "ad_Total_Interstitial_Loaded" : "ad_Total_Reward_Loaded");
    // Clears the remaining wait as well as the failure count, so the load after the next show is
    // not held back by old failures.
    RemoveRequestFailTime(type);
    return;
  }
  eng::log::info((inter ? "【Interstitial ad failed to load】" : "【Rewarded ad failed to load】") + error);
  (inter ? OnInterLoadFailEvent : OnRVLoadFailedEvent).Invoke(error);
  SDKBundle::DesignEvent((inter ? "ad_Total_Interstitial_LoadFailed:" : "ad_Total_Reward_LoadFailed:") + error);
  // Retried without end; each failure in a row waits longer before the next request.
  Load(type);
  AddRequestFailTime(type);
}

void AdsHandler::ShowInterstitialAD() {
  SimAdNetwork::ShowCallbacks callbacks;
  callbacks.opened = [this] {
    SDKBundle::DesignEvent("ad_Total_Interstitial_Showed");
    SDKBundle::AdShownEvent("interstitial", networkName);
    OnInterShownEvent.Invoke();
  };
  callbacks.failedToShow = [this](const std::string& message) {
    // The façade hears of the failure first, then the replacement is requested.
    OnInterFailedToShowEvent.Invoke(message);
    SDKBundle::DesignEvent("ad_Total_Interstitial_FailedShow:" + message);
    LoadInterAD();
  };
  callbacks.closed = [this] {
    eng::log::info("【Interstitial ad closed】");
    OnInterCloseEvent.Invoke();
    LoadInterAD();
  };
  // A refused show still leads to a new load. If failedToShow has already started one, this call
  // changes nothing.
  if (!network->Show(AdKind::Interstitial, std::move(callbacks))) LoadInterAD();
}

void AdsHandler::ShowRewardAD() {
  SimAdNetwork::ShowCallbacks callbacks;
  callbacks.opened = [this] {
    SDKBundle::DesignEvent("ad_Total_Reward_Showed");
    SDKBundle::AdShownEvent("rewarded", networkName);
    OnRVShownEvent.Invoke();
  };
  // Earning requests no new advertisement; that is left to closed and failedToShow.
  callbacks.earned = [this] {
    eng::log::info("【Rewarded ad earned】");
    OnRVRewardUserEvent.Invoke();
    SDKBundle::DesignEvent("ad_Total_Reward_Done");
  };
  callbacks.failedToShow = [this](const std::string& message) {
    eng::log::info("【Rewarded ad failed to show】" + message);
    OnRVFailedToShowEvent.Invoke(message);
    SDKBundle::DesignEvent("ad_Total_Reward_FailedShow:" + message);
    LoadRewardAD();
  };
  callbacks.closed = [this] {
    eng::log::info("【Rewarded ad closed】");
    OnRVCloseEvent.Invoke();
    LoadRewardAD();
  };
  if (!network->Show(AdKind::Rewarded, std::move(callbacks))) LoadRewardAD();
}

} // namespace VexaGames
