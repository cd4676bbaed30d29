/*
 * Prices, sells and sums research levels. UpgradeMgr builds one UpgradeInfo per table row, grouped
 * by kind, and each loads its own level from the save and writes it back on change. A purchase
 * goes from UpgradeRefusal to Upgrade, which pays, raises the level and announces it. Common
 * prices read the manager's summed ResearchCost bonus, so buying one research can change the price
 * of others.
 */
#include "game/model/UpgradeMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/data/RefLanguage.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"

#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

int CurWorldID() { return FactoryMgr::Instance().CurWorldID(); }

std::string Percent(float v) { return eng::text::toString(v, "0%"); }

} // namespace

// ---- UpgradeInfo ----------------------------------------------------------------------------------

UpgradeInfo::UpgradeInfo(const RefUpgrade& _refUpgrade) : refUpgrade(_refUpgrade) { InitData(); }

void UpgradeInfo::InitData() {
  m_Lv = LocalSave::GetInt(SaveKeys::FromFormat(SaveKeys::UpgradeLevelFormat, refUpgrade.Index), m_Lv, 0,
                           refUpgrade.Max);
}

void UpgradeInfo::SetLv(int value) {
  m_Lv = value;
  LocalSave::SetInt(SaveKeys::FromFormat(SaveKeys::UpgradeLevelFormat, refUpgrade.Index), value);
}

float UpgradeInfo::GetLvProgress() const {
  // A research with no levels (a row whose Max is below 1) has nothing left to buy: its bar is full.
  if (refUpgrade.Max < 1) return 1.0f;
  return static_cast<float>(Lv()) / static_cast<float>(refUpgrade.Max);
}

double UpgradeInfo::GetCost() const {
  switch (refUpgrade.UpgradeType) {
  case UpgradeType::Epic:
    // Epic prices rise in a straight line: BaseCost 10 and GrindRate 5 at level 3 cost 25
    // diamonds.
    return static_cast<double>(static_cast<float>(refUpgrade.BaseCost) + refUpgrade.GrindRate * static_cast<float>(Lv()));
  case UpgradeType::Common: {
    const RefWorld* world = RefWorld::GetRef(refUpgrade.WorldID);
    // This 0 means no price, not free, which is why CanUpgrade and UpgradeRefusal ask IsPriced
    // before they compare the cost.
    if (!world) return 0.0;
    // Ten orders of magnitude per factory before the world's first one.
    const int e = FloorInfo::MAX_FLOOR_COUNT * (world->StartFactory - 1);
    // The discount is that of the current world, even when the research priced belongs to another
    // one.
    const float r = UpgradeMgr::Instance().GetProfit(ProfitType::ResearchCost);
    // With GrindRate 1, level 1 gives x = 1.72 and a factor of 10 × 1.72 = 17.2; level 2 gives
    // 2.58 and 100 × 1.58 = 158.
    float x = static_cast<float>(Lv() + 1) * 0.43f * refUpgrade.GrindRate;
    x = x + x;
    const float whole = std::trunc(x);
    // 10^trunc(x) × (1 + frac(x)) follows 10^x in straight pieces; ResearchCost beyond 100 % makes
    // research free, never paid for.
    return std::pow(10.0, static_cast<double>(whole)) * (std::pow(10.0, e) * refUpgrade.BaseCost) *
           static_cast<double>(x - whole + 1.0f) * static_cast<double>(std::max(0.0f, 1.0f - r));
  }
  }
  return 0.0;
}

bool UpgradeInfo::CanUpgrade() const {
  // The world is not tested here, so callers that care about it filter by world themselves, as
  // GetCanUpgradeCount does.
  if (Lv() >= refUpgrade.Max || !IsPriced()) return false;
  switch (refUpgrade.UpgradeType) {
  case UpgradeType::Epic: return GetCost() <= CurrencyMgr::Instance().Diamond();
  case UpgradeType::Common: return GetCost() <= CurrencyMgr::Instance().Gold();
  }
  return false;
}

// The order picks the reason shown: a finished research of another world answers OtherWorld. Once
// level and price have passed, a false CanUpgrade for Epic or Common research means too little
// money.
Refusal UpgradeInfo::UpgradeRefusal() const {
  if (!IsUnLock()) return Refusal::OtherWorld;
  if (IsMax()) return Refusal::AtMax;
  if (!IsPriced()) return Refusal::NotForSale;
  if (!CanUpgrade())
    return refUpgrade.UpgradeType == UpgradeType::Epic ? Refusal::NotEnoughDiamonds : Refusal::NotEnoughCash;
  return Refusal::None;
}

float UpgradeInfo::GetProfit(int _lv) const {
  // Zero stands for the held level, so a bonus of no levels cannot be asked for: GetProfit(0) at
  // level 3 with Profit 0.1 returns 0.3.
  const int lv = _lv == 0 ? Lv() : _lv;
  return refUpgrade.Profit * static_cast<float>(lv);
}

std::string UpgradeInfo::GetProfitStr(int _lv) const {
  const float v = GetProfit(_lv);
  switch (refUpgrade.ProfitType) {
  case ProfitType::ConveyorSpeed:
  case ProfitType::ProductPrice:
  case ProfitType::Efficiency:
  case ProfitType::Revenue:
  case ProfitType::GoldProduct:
  case ProfitType::FreeCash: return "+" + Percent(v);
  // Time bonuses are plain minutes, so they are printed unscaled, while the fractions above turn
  // 0.25 into 25%.
  case ProfitType::AutoCollectTime:
  case ProfitType::BoostTime: return RefLanguage::GetValueParam("+{0} min", {eng::text::toString(v)});
  case ProfitType::ResearchCost: return "-" + Percent(v);
  }
  return "";
}

void UpgradeInfo::Upgrade(bool isFree) {
  if (!isFree) {
    // Taken before SetLv, because the price depends on the level held.
    const double cost = GetCost();
    switch (refUpgrade.UpgradeType) {
    case UpgradeType::Epic: CurrencyMgr::Instance().AddDiamond(-cost); break;
    // A purchase: missions count it as spending, not as earnings taken back.
    case UpgradeType::Common: CurrencyMgr::Instance().MinusCoin(cost); break;
    }
  }
  SetLv(Lv() + 1);
  Send::SendMsg(SendType::ResearchRefresh);
}

bool UpgradeInfo::IsUnLock() const { return refUpgrade.WorldID == 0 || refUpgrade.WorldID == CurWorldID(); }

int UpgradeInfo::CanFreeUpgradeCount() const {
  // Offered only when the money falls short; a player who can pay gets 0.
  return IsPriced() && IsUnLock() && Lv() < refUpgrade.Max && !CanUpgrade() ? 1 : 0;
}

bool UpgradeInfo::IsPriced() const {
  return refUpgrade.UpgradeType != UpgradeType::Common || RefWorld::cacheMap.contains(refUpgrade.WorldID);
}

// ---- UpgradeMgr -----------------------------------------------------------------------------------

void UpgradeMgr::Init() {
  // Rebuilding the lists invalidates pointers handed out by GetTypeList. Each entry keeps a
  // reference to its table row, so the rows must outlive it.
  upgradeDic.clear();
  for (const auto& entry : RefUpgrade::cacheMap) upgradeDic[entry.value.UpgradeType].emplace_back(entry.value);
}

float UpgradeMgr::GetProfit(ProfitType type) const { return GetWorldProfit(type, CurWorldID()); }

// Adds up afresh on each call, so a new level counts at once: 3 levels of 0.05 in this world and 2
// of 0.1 in world 0 give 0.35.
float UpgradeMgr::GetWorldProfit(ProfitType type, int worldId) const {
  float sum = 0.0f;
  for (const auto& [kind, list] : upgradeDic)
    for (const UpgradeInfo& info : list)
      if ((info.refUpgrade.WorldID == worldId || info.refUpgrade.WorldID == 0) && info.refUpgrade.ProfitType == type)
        sum += info.refUpgrade.Profit * static_cast<float>(info.Lv());
  return sum;
}

int UpgradeMgr::GetCanUpgradeCount() const {
  const int world = CurWorldID();
  int count = 0;
  for (const auto& [kind, list] : upgradeDic)
    for (const UpgradeInfo& info : list)
      if ((info.refUpgrade.WorldID == world || info.refUpgrade.WorldID == 0) && info.CanUpgrade()) ++count;
  return count;
}

std::vector<UpgradeInfo*> UpgradeMgr::GetTypeList(UpgradeType type) {
  std::vector<UpgradeInfo*> list;
  const auto it = upgradeDic.find(type);
  if (it == upgradeDic.end()) return list;
  const int world = CurWorldID();
  for (UpgradeInfo& info : it->second) {
    const int w = info.refUpgrade.WorldID;
    // With world 101 current, the Common list holds 101 and 102, and leaves out earlier worlds and
    // 103.
    if (type == UpgradeType::Epic || w == world || (world < w && w <= 102)) list.push_back(&info);
  }
  return list;
}

void UpgradeMgr::ResetAll() {
  // Levels are read again into the same objects, so pointers from GetTypeList stay valid.
  for (auto& [kind, list] : upgradeDic)
    for (UpgradeInfo& info : list) info.InitData();
}
