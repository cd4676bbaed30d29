#include "game/features/FlyRewardOffer.h"

#include "game/model/FactoryMgr.h"

void FlyRewardOffer::Init() { m_msgs.Listen(this, {{SendType::ShowFlyReward, &FlyRewardOffer::OnShowFlyReward}}); }

void FlyRewardOffer::Clear() { m_msgs.Clear(); }

void FlyRewardOffer::OnShowFlyReward(MsgArgs&) {
  offered = true;
  // A reward worth nothing is not shown; left standing, it would stop every later offer of the session.
  if (!FactoryMgr::Instance().HasIncome()) Hide();
}

void FlyRewardOffer::Hide() {
  offered = false;
  Send::SendMsg(SendType::HideFlyReward);
}
