/*
 * Routes every add and minus through SetGold or SetDiamond, so clamping, rounding, saving and
 * announcing happen in one place. Cash movements then also send mission progress, after the new
 * balance is stored.
 */
#include "game/model/CurrencyMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/core/Util.h"
#include "game/data/Enums.h"

#include "engine/text/Rounding.h"

#include <cmath>

void CurrencyMgr::Init() {
  m_gold = LocalSave::GetMoney(SaveKeys::Gold);
  m_diamond = LocalSave::GetMoney(SaveKeys::Diamond);
}

void CurrencyMgr::SetGold(double value) {
  const double old = m_gold;
  value = Util::ClampAmount(value, old);
  m_gold = eng::text::roundHalfEven(value);
  LocalSave::SetMoney(SaveKeys::Gold, m_gold);
  // The change is taken after clamping: setting -20 from a balance of 10 sends -10.
  Send::SendMsg(SendType::GoldChange, {std::any(value - old), std::any(m_gold)});
}

void CurrencyMgr::SetDiamond(double value) {
  m_diamond = eng::text::roundHalfEven(Util::ClampAmount(value, m_diamond));
  LocalSave::SetMoney(SaveKeys::Diamond, m_diamond);
  Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::AddCoin(double value) {
  SetGold(Gold() + value);
  // Missions get the amount asked for, not the change that was left after clamping and rounding.
  Send::SendMsg(SendType::MissionValueAdd, {std::any(MissionType::Earn), std::any(value), std::any(0)});
}

void CurrencyMgr::MinusCoin(double value) {
  SetGold(Gold() - value);
  Send::SendMsg(SendType::MissionValueAdd, {std::any(MissionType::Spend), std::any(std::fabs(value)), std::any(0)});
}

void CurrencyMgr::AddDiamond(double value) { SetDiamond(Diamond() + value); }

void CurrencyMgr::MinusDiamond(double value) { SetDiamond(Diamond() - value); }
