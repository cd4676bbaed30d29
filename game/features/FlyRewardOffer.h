// The model side of the flying reward that the boost manager offers every 60 s of play: an offer that
// finds no income is withdrawn at once (HideFlyReward), so that the next one still comes 60 s later.
// The HUD's flying button shows a standing offer and withdraws it through Hide.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"

class FlyRewardOffer : public Singleton<FlyRewardOffer> {
public:
  void Init();
  void Clear();
  // Withdraws the offer: the boost manager starts counting towards the next one.
  void Hide();

  bool IsOffered() const { return offered; }

private:
  friend class Singleton<FlyRewardOffer>;
  FlyRewardOffer() = default;
  void OnShowFlyReward(MsgArgs& args);

  bool offered = false;
  MsgSubscriptions m_msgs;
};
