/*
 * Puts one readiness check before rewarded advertisements: TryShowRewardAD asks the same
 * RewardADRefusal that callers can query on their own, and reaches for the manager's instance only
 * once that has passed.
 */
#include "game/features/AdPlacement.h"

#include "game/features/MsgTip.h"
#include "game/services/AdManager.h"

Refusal RewardADRefusal() {
  const bool ready = VexaGames::AdManager::HasInstance() && VexaGames::AdManager::Instance().IsRewardADReady();
  return ready ? Refusal::None : Refusal::NoAdvertisement;
}

bool TryShowRewardAD(const std::string& placement, std::function<void()> success) {
  if (RewardADRefusal() != Refusal::None) {
    MsgTip::ShowTip("Please wait, AD not ready");
    return false;
  }
  VexaGames::AdManager::Instance().ShowRewardAD(placement, std::move(success), nullptr);
  return true;
}
