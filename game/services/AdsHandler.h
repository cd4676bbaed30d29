// The façade's link to the advertising service: one request gate per advertisement kind, the loader
// routines that request again after a failure with a growing wait, and the service's callbacks turned
// into the façade's events and funnel events.
#pragma once

#include "game/core/SingletonMonoBehavior.h"
#include "game/services/SimAdNetwork.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VexaGames {

enum class RequestType : std::int32_t { Inter = 0, Reward = 1, Banner = 2 };

// The request gate of one advertisement kind.
class WaitRequest {
public:
  static constexpr float DELAY_TIME = 1.0f;  // added on every request

  explicit WaitRequest(RequestType type) : m_requestType(type) {}
  RequestType CurType() const { return m_requestType; }

  void Update(float deltaSeconds) {
    if (waitTime > 0.0f) waitTime -= deltaSeconds;
  }
  void AddDelayTime() { waitTime += DELAY_TIME; }
  // Consecutive failures wait 0, 1, 2, 4 … seconds more on top of the request delay.
  void AddFailTime();
  void RemoveFailTime() {
    waitTime = 0.0f;
    RequestCount = 0;
  }
  bool IsReadyRequest() const { return waitTime <= 0.0f; }

  float waitTime = 0.0f;
  int RequestCount = 0;

private:
  RequestType m_requestType;
};

// Subscribers of one callback of the service.
template <class... Args>
class AdEvent {
public:
  void operator+=(std::function<void(Args...)> handler) { handlers.push_back(std::move(handler)); }
  void Invoke(Args... args) const {
    for (const auto& handler : handlers) handler(args...);
  }

private:
  std::vector<std::function<void(Args...)>> handlers;
};

class AdsHandler : public SingletonMonoBehavior<AdsHandler> {
public:
  // Starts the service (which loads both kinds once it is up), takes the unit ids and makes the gates.
  void Init(const AdSettings& settings);

  void LoadInterAD() { Load(RequestType::Inter); }
  void LoadRewardAD() { Load(RequestType::Reward); }
  bool IsReadyRequest(RequestType type) const;
  void AddRequestDelayTime(RequestType type);
  void AddRequestFailTime(RequestType type);
  void RemoveRequestFailTime(RequestType type);
  WaitRequest* Gate(RequestType type);
  const WaitRequest* Gate(RequestType type) const;

  bool IsInterReady() const { return network && network->IsLoaded(AdKind::Interstitial); }
  bool IsRewardReady() const { return network && network->IsLoaded(AdKind::Rewarded); }
  void ShowInterstitialAD();
  void ShowRewardAD();

  // A loader of this kind is waiting for its gate or for the service's answer.
  bool IsLoading(RequestType type) const;
  SimAdNetwork* Network() { return network.get(); }

  std::string rewardId, interId, bannerId;
  bool isInitSuccess = false;

  AdEvent<> OnInterLoadSucceedEvent, OnInterShownEvent, OnInterCloseEvent, OnRVLoadSucceedEvent, OnRVShownEvent,
      OnRVCloseEvent, OnRVRewardUserEvent, OnADInitEvent;
  AdEvent<const std::string&> OnInterLoadFailEvent, OnInterFailedToShowEvent, OnRVLoadFailedEvent,
      OnRVFailedToShowEvent;

protected:
  void onUpdate() override;

private:
  void Load(RequestType type);
  eng::Routine CoLoad(RequestType type);
  void OnLoaded(RequestType type, bool filled, const std::string& error);

  std::unique_ptr<SimAdNetwork> network;
  std::string networkName;
  std::vector<WaitRequest> waitRequestList;
  eng::RoutineHandle CoLoadInter, CoLoadReward;
};

} // namespace VexaGames
