#include "game/features/AdPlacement.h"

#include "game/features/MsgTip.h"
#include "game/services/AdManager.h"

bool TryShowRewardAD(const std::string& placement, std::function<void()> success) {
  if (!VexaGames::AdManager::HasInstance() || !VexaGames::AdManager::Instance().IsRewardADReady()) {
    MsgTip::ShowTip("Please wait, AD not ready");
    return false;
  }
  VexaGames::AdManager::Instance().ShowRewardAD(placement, std::move(success), nullptr);
  return true;
}
