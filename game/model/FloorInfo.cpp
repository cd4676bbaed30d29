/*
 * Runs one floor from closed to prestige. Level, timer start and prestige level are saved as they
 * change, while State, gain, productTime and the build time are derived from them and from the
 * research, CEO and achievement multipliers. Whatever changes an input must call RefreshData, then
 * have the factory and the manager sum their incomes again. Purchases follow one pattern: a
 * Refusal method decides without side effects, and the Try method asks it, charges the wallet and
 * hands over to UpgradeSuccess, the common end of opening and levelling.
 */
#include "game/model/FloorInfo.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/core/TimeMgr.h"
#include "game/model/Analytics.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/ProductInfo.h"
#include "game/model/UpgradeMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/text/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// 1-based position of a floor id in its factory: 1 … 10, where a multiple of 10 is the tenth floor.
int PositionInFactory(int floorId) {
  // Floor 23 gives 3; floor 20 gives 0, which stands for the tenth place.
  const int p = floorId % FloorInfo::MAX_FLOOR_COUNT;
  return p == 0 ? FloorInfo::MAX_FLOOR_COUNT : p;
}

} // namespace

FloorInfo::FloorInfo(FactoryInfo* owner, const RefFloor& row)
    : refFloor(row), factoryInfo(owner) {
  m_level = LocalSave::GetInt(GetSaveKey(SaveKeys::FloorLevel), 0, 0, FactoryInfo::MAX_FLOOR_LEVEL);
  m_prestigeLv = LocalSave::GetInt(GetSaveKey(SaveKeys::FloorPrestigeLevel), 0, 0, GetFloorID());
  m_unlockTime = LocalSave::GetTime(GetSaveKey(SaveKeys::FloorUnlockTime));
  // State is not saved but rebuilt here. The level is tested first because an open first floor can
  // still carry a timer start, which would put it back into waiting. A finished build also loads
  // as WaitCutDown and becomes complete at the next timer check.
  if (m_level > 0) State = FloorState::Unlock;
  else if (m_unlockTime >= 1) State = FloorState::WaitCutDown;
  else State = FloorState::Lock;
  FactoryType = refFloor.FactoryType;
  SetStepLevel();
  RefreshProfit();
}

void FloorInfo::SetLevel(int level) {
  m_level = level;
  SetStepLevel();
  LocalSave::SetInt(GetSaveKey(SaveKeys::FloorLevel), level);
}

void FloorInfo::SetUnlockTime(std::int64_t unixSeconds) {
  m_unlockTime = unixSeconds;
  LocalSave::SetTime(GetSaveKey(SaveKeys::FloorUnlockTime), unixSeconds);
}

void FloorInfo::SetPrestigeLv(int level) {
  m_prestigeLv = level;
  LocalSave::SetInt(GetSaveKey(SaveKeys::FloorPrestigeLevel), level);
}

std::string FloorInfo::GetSaveKey(std::string_view prefix) const {
  return SaveKeys::FloorKey(prefix, refFloor.FloorID, refFloor.Factory);
}

// ---- numbers ------------------------------------------------------------------------------------------

void FloorInfo::RefreshProfit() {
  const UpgradeMgr& research = UpgradeMgr::Instance();
  ConveyorSpeedMul = research.GetProfit(ProfitType::ConveyorSpeed) + 1.0f;
  productPriceMul = research.GetProfit(ProfitType::ProductPrice) + 1.0f;
  // Efficiency and Revenue research help only the first three floors of each factory.
  if (PositionInFactory(refFloor.FloorID) <= 3) {
    efficiencyMul = research.GetProfit(ProfitType::Efficiency) + 1.0f;
    revenueMul = research.GetProfit(ProfitType::Revenue) + 1.0f;
  }
  const FactoryMgr& factories = FactoryMgr::Instance();
  const float achievement = factories.GetAchievementProfit(factories.GetWorldID(refFloor.Factory));
  // The multiplier can rise but not fall, so a world that reports 0 leaves it as it was instead of
  // wiping out the gain.
  if (achieveProfit < achievement) achieveProfit = achievement;
  RefreshData();
}

void FloorInfo::RefreshData() {
  // The order matters: GetGain multiplies by CurPrestigeProfit, so that comes first. GetSpeed is
  // called for its side effect of setting productTime, and its result is dropped.
  CurPrestigeProfit = GetPrestigeProfit(0);
  GetSpeed();
  gain = GetGain();
  TotalUnlockTime = GetUnlockTime();
}

double FloorInfo::GetPrestigeProfit(int lv) const {
  // 0 stands for the floor's own prestige level. Each level doubles the factor: 0 gives 1, 1 gives
  // 2, 3 gives 8.
  if (lv == 0) lv = m_prestigeLv;
  return std::pow(2.0, lv);
}

float FloorInfo::GetSpeed() {
  // A closed floor leaves productTime as it was.
  if (m_level < 1) return BASE_SPEED;
  const RefProduct* row = RefProduct::GetRef(m_level);
  // A speed of 0 or less would stop the floor or make a product every frame: read it as a missing row.
  const float s = row && row->Speed > 0.0f ? row->Speed : BASE_SPEED;
  productTime = DISTANCE / s;
  return s * efficiencyMul;
}

double FloorInfo::GetGain() const {
  double base = 0.0;
  if (m_level >= 1) {
    // Gain grows in a straight line with the level and by powers of BASE_GAIN with the floor id.
    // At level 1 the first term is 0, so t is BASE_GAIN; for floor 1 the power is 1 and the base
    // ends as twice BASE_GAIN times the CEO factor. Below level 1 the base stays 0.
    const float t = static_cast<float>(m_level - 1) * static_cast<float>(BASE_LEVEL_GAIN) + static_cast<float>(BASE_GAIN);
    const float ceo = CEOMgr::Instance().GetTypeFactor(CEOSkillType::Profits);
    base = std::pow(BASE_GAIN, refFloor.FloorID - 1) * static_cast<double>(t);
    base = base * static_cast<double>(ceo);
    base = base + base;
  }
  return CurPrestigeProfit * ((base * static_cast<double>(productPriceMul)) * static_cast<double>(revenueMul)) *
         static_cast<double>(achieveProfit);
}

double FloorInfo::GetBaseSecondIncome() const {
  // Avoids dividing by zero while no production time has been set. A gain of 10 with a productTime
  // of 4 makes 2.5 per second.
  if (productTime == 0.0f) return 0.0;
  return gain / static_cast<double>(productTime);
}

double FloorInfo::GetPerSecondIncome() const {
  return GetBaseSecondIncome() * (FactoryMgr::Instance().BoostOpen ? INCOME_BOOST_MUL : INCOME_NORMAL_MUL);
}

float FloorInfo::GetUnlockTime() const {
  // The first floor of a factory, such as 1, 11 or 21, takes the factory skill; the other nine
  // take the floor skill.
  const CEOSkillType skill = refFloor.FloorID % 10 == 1 ? CEOSkillType::FactorTime : CEOSkillType::FloorTime;
  return refFloor.UnlockTime * CEOMgr::Instance().GetTypeFactor(skill);
}

// ---- production ---------------------------------------------------------------------------------------

void FloorInfo::Update(float speedMul) {
  switch (State) {
  case FloorState::WaitCutDown:
    // curTime has two uses: time since the last timer check while building, and time towards the
    // next product once the floor is open.
    curTime += eng::Time::delta();
    if (curTime >= REFRESH_TIME) {
      curTime = 0.0f;  // the build timer reads the wall clock: one look a second is enough
      CheckUnlockTimeProgress();
    }
    break;
  case FloorState::Unlock: {
    // An arrival takes itself out of productInfoList as it moves: the walk then stays where it is, so that
    // every product present when the pass began moves once, without a copy of the list.
    const float productSpeed = ConveyorSpeedMul * speedMul;
    std::size_t at = 0;
    for (std::size_t left = productInfoList.size(); left > 0 && at < productInfoList.size(); --left) {
      ProductInfo* product = productInfoList[at];
      product->Update(productSpeed);
      // Steps on just when the product is still in its slot. With A, B, C and A arriving, B slides
      // into slot 0 and is moved next; a plain increment would skip it.
      if (at < productInfoList.size() && productInfoList[at] == product) ++at;
    }
    // Runs after the walk because new products receive their share of this frame as a head start;
    // moving them in the walk as well would count it twice.
    ProduceDue(speedMul);
    break;
  }
  case FloorState::Lock:
  case FloorState::CompleteCutDown:
    break;
  }
}

// A product starts every productTime whatever the frame length: the time past each start is kept, and a
// product started within the frame is already that far along, so a long frame earns what short ones do.
void FloorInfo::ProduceDue(float speedMul) {
  // Written as a negated comparison so that NaN is turned away too. With a time of 0 the loop
  // below would run to its cap each frame.
  if (!(productTime > 0.0f)) return;
  curTime += eng::Time::delta() * speedMul;
  // With productTime 2 and curTime at 4.5, the first pass leaves 2.5 and starts a product that far
  // along, the second leaves 0.5 and starts another, and 0.5 is kept for the next frame. curTime
  // already contains speedMul, so the head start is multiplied by the conveyor speed alone.
  for (int started = 0; curTime >= productTime; ++started) {
    curTime -= productTime;
    if (started == MAX_PRODUCTS_PER_FRAME) {
      curTime = 0.0f;  // a machine faster than the frames can follow gives up its backlog
      return;
    }
    Produce(curTime * ConveyorSpeedMul);
  }
}

void FloorInfo::Produce(float headStart) {
  ProductInfo* product = factoryInfo->GetProductInfo();
  product->SetData(this, headStart);
  AddProductInfo(product);
  Send::SendMsg(SendType::AddAchievement,
                {std::any(AchievementType::Product), std::any(refFloor.ProductID), std::any(1)});
}

void FloorInfo::AddProductInfo(ProductInfo* product) {
  // A product listed twice would be moved twice per frame. The list holds plain pointers; the
  // factory's pool owns the objects.
  if (std::find(productInfoList.begin(), productInfoList.end(), product) != productInfoList.end()) return;
  productInfoList.push_back(product);
  if (IsOnScreen()) Send::SendMsg(SendType::ProductInfoChange, {std::any(refFloor.FloorID)});
}

void FloorInfo::RemoveProductInfo(ProductInfo* product) {
  const auto it = std::find(productInfoList.begin(), productInfoList.end(), product);
  if (it == productInfoList.end()) return;
  // erase keeps the order and slides the next product into the freed slot, which the walk in
  // Update relies on.
  productInfoList.erase(it);
  if (IsOnScreen()) Send::SendMsg(SendType::ProductInfoChange, {std::any(refFloor.FloorID)});
}

void FloorInfo::AddCoin() {
  if (!factoryInfo) {
    eng::log::error("Factory Info is null!");
    return;
  }
  factoryInfo->AddCoin(gain);
  // The message carries the floor's own gain; the boost multiplier is applied inside the factory's
  // AddCoin.
  if (IsOnScreen()) Send::SendMsg(SendType::FloorEarnCoin, {std::any(refFloor.FloorID), std::any(gain)});
}

int FloorInfo::GetFloorIndex() const { return (refFloor.FloorID - 1) % MAX_FLOOR_COUNT; }

int FloorInfo::GetFloorID() const { return PositionInFactory(refFloor.FloorID); }

bool FloorInfo::IsMax() const { return m_level >= FactoryInfo::MAX_FLOOR_LEVEL; }

bool FloorInfo::IsOnScreen() const { return factoryInfo && factoryInfo->IsCurrntChooseFactory(); }

// ---- levelling up -------------------------------------------------------------------------------------

double FloorInfo::GetUpgradeCost() const { return UpgradeCostAt(m_level); }

// The price of going from level to level + 1.
double FloorInfo::UpgradeCostAt(int level) const {
  const double b = std::pow(static_cast<double>(baseCost), refFloor.FloorID);
  // The price is proportional to the level, so going up from level 2 costs twice as much as from
  // level 1, and from level 0 it costs nothing. TrySkipUnlockTime relies on that zero to open a
  // first floor.
  const double d = b * 4.0 * refFloor.GrindRate * NEW_BALANCE_MUL * level;
  const int p = refFloor.FloorID % 10;
  // Places 1 to 5 use the first price skill; 6 to 9 and the tenth, whose remainder is 0, use the
  // second.
  const CEOSkillType skill = p >= 1 && p <= 5 ? CEOSkillType::UpgradePrice1 : CEOSkillType::UpgradePrice2;
  const float a = CEOMgr::Instance().GetTypeFactor(skill);
  return CurPrestigeProfit * (d * static_cast<double>(a));
}

bool FloorInfo::CanUpgrade() const { return !IsMax() && CurrencyMgr::Instance().Gold() >= GetUpgradeCost(); }

Refusal FloorInfo::UpgradeRefusal() const {
  if (State != FloorState::Unlock) return Refusal::NotOpen;
  if (IsMax()) return Refusal::AtMax;
  if (!CanUpgrade()) return Refusal::NotEnoughCash;
  return Refusal::None;
}

bool FloorInfo::TryUpgrade() {
  if (UpgradeRefusal() != Refusal::None) return false;
  // The price is read before UpgradeSuccess raises the level, which would make it the price of the
  // following level.
  CurrencyMgr::Instance().MinusCoin(GetUpgradeCost());
  UpgradeSuccess();
  return true;
}

LevelPurchase FloorInfo::GetUpgradeMany(int count) const {
  LevelPurchase purchase;
  if (State != FloorState::Unlock || IsMax()) return purchase;
  const int left = FactoryInfo::MAX_FLOOR_LEVEL - m_level;
  const bool asMany = count == MAX_LEVELS;
  const int wanted = asMany ? left : std::clamp(count, 1, left);
  // The wallet keeps whole amounts after every charge, so the levels are counted as they will be paid.
  double gold = CurrencyMgr::Instance().Gold();
  purchase.paid = true;
  // With cash 100 at level 1 and prices 30, 60 and 90, MAX_LEVELS pays 30 and 60, stops at 90 with
  // 10 left, and returns 2 levels for 90, paid. A count of 3 returns 3 levels for 180, not paid.
  // If even the first level is too dear, MAX_LEVELS still returns that one, unpaid, so a price can
  // be shown.
  for (int i = 0; i < wanted; ++i) {
    const double cost = UpgradeCostAt(m_level + i);
    const bool pays = gold >= cost;
    if (!pays && asMany && purchase.levels > 0) break;
    purchase.levels += 1;
    purchase.cost += cost;
    purchase.paid = purchase.paid && pays;
    if (pays) gold = eng::text::roundHalfEven(gold - cost);
  }
  return purchase;
}

Refusal FloorInfo::UpgradeManyRefusal(int count) const {
  if (State != FloorState::Unlock) return Refusal::NotOpen;
  if (IsMax()) return Refusal::AtMax;
  if (!GetUpgradeMany(count).paid) return Refusal::NotEnoughCash;
  return Refusal::None;
}

bool FloorInfo::TryUpgradeMany(int count) {
  if (UpgradeManyRefusal(count) != Refusal::None) return false;
  // Fixed before the loop: each TryUpgrade changes level and cash, so asking again inside it would
  // give a different count.
  const int levels = GetUpgradeMany(count).levels;
  for (int i = 0; i < levels; ++i) TryUpgrade();
  return true;
}

void FloorInfo::UpgradeSuccess() {
  // Charges nothing and checks nothing; callers do both first. The new level must be in place
  // before RefreshData computes the gain, and the gain before the factory sums its floors, since
  // the message that follows makes the manager add up those sums.
  State = FloorState::Unlock;
  SetLevel(m_level + 1);
  RefreshData();
  factoryInfo->RefreshSecondIncome();
  Send::SendMsg(SendType::TrySetTotalSecondIncome);
  const int factoryId = factoryInfo->FactoryID;
  if (IsOnScreen()) Send::SendMsg(SendType::FloorUpgrade, {std::any(refFloor.Factory), std::any(refFloor.FloorID)});
  // Reached when a floor goes from 0 to 1. Prestige sets level 1 through SetLevel, so it does not
  // announce the floor as newly opened again.
  if (m_level == 1) {
    Send::SendMsg(SendType::UnlockFloorSuccess, {std::any(refFloor.FloorID), std::any(State)});
    const int p = PositionInFactory(refFloor.FloorID);
    if (p == 1) {
      Send::SendMsg(SendType::MissionValueAdd, {std::any(MissionType::UnlockFactory),
                                                std::any(static_cast<double>(factoryId)), std::any(factoryId)});
      Analytics::DesignEvent(eng::text::format("FactoryUnlock:{0:0000}", {refFloor.Factory}));
    }
    Send::SendMsg(SendType::ShowNewFloor, {std::any(this)});
    Send::SendMsg(SendType::MissionValueAdd, {std::any(MissionType::ReachFloorAny),
                                              std::any(static_cast<double>(refFloor.FloorID)), std::any(0)});
    Send::SendMsg(SendType::MissionValueAdd,
                  {std::any(MissionType::ReachFloor), std::any(static_cast<double>(p)), std::any(factoryId)});
    Analytics::GameProductionEvent(FactoryMgr::Instance().GetWorldID(factoryId), refFloor.FloorID);
  }
  // Floor 2 is looked up in this floor's own factory, so the result is null elsewhere. The message
  // stops once floor 2 is open.
  const FloorInfo* second = factoryInfo->GetFloorInfoFromID(2);
  if (second && m_prestigeLv < 1 && factoryId == 1 && second->Level() < 1)
    Send::SendMsg(SendType::ShowRate, {std::any(refFloor.FloorID), std::any(m_level)});
}

float FloorInfo::GetStepProgress() const {
  if (m_level <= LAST_STEP_Level) return static_cast<float>(CurStepLevel - 1) / 5.0f;
  return static_cast<float>(m_level - LAST_STEP_Level) / 10.0f;
}

int FloorInfo::GetShowStep() const {
  if (m_level <= LAST_STEP_Level) return m_level / STEP_MUL + 1;
  // Integer division: 9 levels past LAST_STEP_Level still show step 4, and 10 show step 5.
  return (m_level - LAST_STEP_Level) / 10 + 4;
}

// ---- unlock, build timer, skip, prestige ---------------------------------------------------------------

bool FloorInfo::IsFreeFloor() const { return refFloor.FloorID % MAX_FLOOR_COUNT == 1; }

bool FloorInfo::IsFreeCost() const {
  if (refFloor.FloorID == 1) return true;
  const RefWorld* world = FactoryMgr::Instance().RefWorld;
  return refFloor.FloorID % 10 == 1 && world && refFloor.Factory == world->StartFactory;
}

double FloorInfo::GetUnlockCost() const {
  if (IsFreeCost()) return 0.0;
  const RefFloor* prev = RefFloor::cacheMap.find(refFloor.FloorID - 1);
  // Without a row for the floor before there is no GrindRate to weigh the price with, and the
  // floor costs nothing.
  if (!prev) return 0.0;
  const float weight = static_cast<float>(prev->GrindRate) * static_cast<float>(NEW_BALANCE_MUL) + 1.0f;
  return std::pow(static_cast<double>(baseCost), refFloor.FloorID + 1) * baseCostMul * static_cast<double>(weight);
}

bool FloorInfo::CanUnlock() const { return !IsMax() && CurrencyMgr::Instance().Gold() >= GetUnlockCost(); }

Refusal FloorInfo::UnlockRefusal() const {
  if (State == FloorState::Unlock) return Refusal::AlreadyOpen;
  if (State == FloorState::WaitCutDown && GetUnlockTimeProgress() < 1.0f) return Refusal::BeingBuilt;
  if (!CanUnlock()) return Refusal::NotEnoughCash;
  return Refusal::None;
}

bool FloorInfo::TryUnlock(bool skipTime, bool isAdUnlock) {
  if (UnlockRefusal() != Refusal::None) return false;
  IsAdUnlock = isAdUnlock;
  // Charged on every successful call: when the timer starts and again when the build completes.
  CurrencyMgr::Instance().MinusCoin(GetUnlockCost());
  // The first call on a closed floor starts the timer and returns false, which here means not open
  // yet rather than refused. A call after the build has ended clears the timer and goes on to open
  // the floor.
  if (TotalUnlockTime > 0.0f && !skipTime) {
    if (State == FloorState::Lock) {
      State = FloorState::WaitCutDown;
      SetUnlockTime(TimeMgr::GetTimeStamp(true));
      SendRefreshFloorView(false);
      return false;
    }
    SetUnlockTime(0);
  }
  UpgradeSuccess();
  if (IsOnScreen()) SendFloorUnlock();
  return true;
}

void FloorInfo::SendFloorUnlock() const { Send::SendMsg(SendType::FloorUnlock); }

void FloorInfo::SendRefreshFloorView(bool built) const {
  Send::SendMsg(SendType::RefreshFloorView, {std::any(refFloor.FloorID), std::any(built)});
}

float FloorInfo::GetUnlockTimeProgress() const {
  if (m_unlockTime < 1) return 0.0f;
  const float total = TotalUnlockTime * minuteToSecond;
  // A build time that became 0 while the timer ran (changed data) counts as finished, not as 0 / 0.
  if (total <= 0.0f) return 1.0f;
  // A 10 minute build is 600 seconds, so 150 elapsed give 0.25. A clock set back makes the
  // difference negative, which the clamp turns into 0.
  const float elapsed = static_cast<float>(eng::subSaturated(TimeMgr::GetTimeStamp(true), m_unlockTime));
  return std::clamp(elapsed / total, 0.0f, 1.0f);
}

void FloorInfo::CheckUnlockTimeProgress() {
  if (GetUnlockTimeProgress() >= 1.0f) {
    // If cash does not cover the price, TryUnlock refuses, the floor stays in WaitCutDown and the
    // next check tries again. Other floors wait in CompleteCutDown for the player to open them.
    if (IsFreeFloor()) TryUnlock(false, false);
    else State = FloorState::CompleteCutDown;
    SendRefreshFloorView(true);
  } else {
    Send::SendMsg(SendType::CheckUnlockTimeChange);
  }
}

double FloorInfo::GetSkipUnlockTimeCost() const {
  // A 10 minute build at progress 0.25 has 7.5 minutes left: 7 * 5 + 5 = 40 diamonds. Less than a
  // minute left costs 5.
  const float minutesLeft = TotalUnlockTime * (1.0f - GetUnlockTimeProgress());
  // Whole minutes left, counted in double: a build time from the table may not fit an int.
  return std::trunc(static_cast<double>(minutesLeft)) * 5.0 + 5.0;
}

bool FloorInfo::CanSkipUnlockTime() const { return CurrencyMgr::Instance().Diamond() >= GetSkipUnlockTimeCost(); }

Refusal FloorInfo::SkipRefusal(UnLockType unLockType) const {
  // An open first floor keeps its timer start: a skip there would buy it a level.
  if (State == FloorState::Unlock) return Refusal::AlreadyOpen;
  if (m_unlockTime < 1) return Refusal::NoBuildTimer;
  // A finished floor has no time left to skip, so no diamonds are taken for it. A first floor may
  // still pass, because the skip also opens it.
  if (!IsFreeFloor() && GetUnlockTimeProgress() >= 1.0f) return Refusal::ReadyToOpen;
  if (unLockType == UnLockType::Diamond && !CanSkipUnlockTime()) return Refusal::NotEnoughDiamonds;
  return Refusal::None;
}

bool FloorInfo::TrySkipUnlockTime(UnLockType unLockType) {
  if (SkipRefusal(unLockType) != Refusal::None) return false;
  if (unLockType == UnLockType::Diamond) {
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    // Charged before the timer or state changes, since the price depends on the progress made so
    // far.
    wallet.SetDiamond(wallet.Diamond() - GetSkipUnlockTimeCost());
  }
  if (IsFreeFloor()) {
    // TryUpgrade refuses a floor that is not open, so State is set first. At level 0 the upgrade
    // price is 0, and UpgradeSuccess brings the floor to level 1.
    State = FloorState::Unlock;
    const bool opened = TryUpgrade();
    if ((unLockType == UnLockType::AD || unLockType == UnLockType::Diamond) && opened) SendFloorUnlock();
    return true;
  }
  // Moves the start back by the whole build time instead of clearing it: for 2 minutes it becomes
  // 120 seconds ago, so the check that follows finds the build finished and not one that never
  // began.
  SetUnlockTime(eng::subSaturated(TimeMgr::GetTimeStamp(true),
                                  eng::truncateSaturated<std::int64_t>(TotalUnlockTime * 60.0f)));
  CheckUnlockTimeProgress();
  Send::SendMsg(SendType::FloorUpgrade, {std::any(refFloor.Factory), std::any(refFloor.FloorID)});
  return true;
}

// The limit is the floor's place in its factory: the third floor can take 3 prestiges, the tenth
// 10.
bool FloorInfo::IsPrestigeMax() const { return m_prestigeLv >= GetFloorID(); }

Refusal FloorInfo::PrestigeRefusal() const {
  if (State != FloorState::Unlock) return Refusal::NotOpen;
  if (!IsMax()) return Refusal::NotAtMax;
  if (IsPrestigeMax()) return Refusal::PrestigeMax;
  return Refusal::None;
}

void FloorInfo::PrestigeUpgrade() {
  // Makes no check itself, so PrestigeRefusal must be asked first. Level 1 rather than 0 keeps the
  // floor open and producing. Both values have to be set before RefreshData: from prestige 0 to 1
  // the factor goes from 1 to 2, doubling the gain and the upgrade price at a given level.
  SetPrestigeLv(m_prestigeLv + 1);
  SetLevel(1);
  RefreshData();
  factoryInfo->RefreshSecondIncome();
  FactoryMgr::Instance().RefreshTotalPerSecondIncome();
  Send::SendMsg(SendType::FloorPrestigeUpgrade);
  Analytics::DesignEvent(
      eng::text::format("PrestigeUp:{0:0000}_{1:000}", {refFloor.FloorID, m_prestigeLv}));
}
