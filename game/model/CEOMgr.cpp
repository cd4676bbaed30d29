/*
 * Loads the CEO levels, charges diamonds for hiring and upgrading, and sums the skill effects by
 * type. Level 0 means not hired, so a hire is a free Upgrade from 0 to 1 after the manager has
 * taken the price. Upgrade sends CEOUpgrade, on which the manager rebuilds additionDic, the map
 * that GetTypeAddition and GetTypeFactor read. SetLv alone sends nothing, so a level changed that
 * way does not reach the sums until the next RefreshAddition.
 */
#include "game/model/CEOMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/model/CurrencyMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"

#include <algorithm>
#include <limits>

// ---- CEOInfo --------------------------------------------------------------------------------------

CEOInfo::CEOInfo(const RefCEO& _refCEO) : refCEO(_refCEO) {
  m_lv = LocalSave::GetInt(SaveKeys::WithId(SaveKeys::CEOLevelPrefix, refCEO.Index), 0, 0, MAX_LEVEL);
  // Pieces that are not skill ids are logged and left out, so one bad cell cannot stop the start.
  for (const std::int32_t id : RefBase::GetList<std::int32_t>(refCEO.Skills, ','))
    if (const RefCEOSkill* skill = RefCEOSkill::GetRef(id)) skillList.push_back(skill);
}

void CEOInfo::SetLv(int value) {
  m_lv = value;
  LocalSave::SetInt(SaveKeys::WithId(SaveKeys::CEOLevelPrefix, refCEO.Index), value);
}

// At level 1 the next level costs exactly Cost, at level 3 it costs Cost + 4.
double CEOInfo::GetCost() const { return static_cast<double>(refCEO.Cost) + 2.0 * Lv() - 2.0; }

bool CEOInfo::CanUpgrade() const { return GetCost() <= CurrencyMgr::Instance().Diamond(); }

Refusal CEOInfo::UpgradeRefusal() const {
  // The order decides which reason is given: an unhired CEO is reported as such even when the
  // diamonds are short too.
  if (Lv() < 1) return Refusal::NotHired;
  if (IsMax()) return Refusal::AtMax;
  if (!CanUpgrade()) return Refusal::NotEnoughDiamonds;
  return Refusal::None;
}

void CEOInfo::Upgrade(bool free) {
  if (!CanUpgrade() && !free) return;
  // Paid before SetLv, because GetCost depends on the level: paying afterwards would take 2
  // diamonds more.
  if (!free) CurrencyMgr::Instance().AddDiamond(-GetCost());
  SetLv(Lv() + 1);
  Send::SendMsg(SendType::CEOUpgrade);
}

// ---- CEOMgr ---------------------------------------------------------------------------------------

void CEOMgr::Init() {
  m_hireCount = LocalSave::GetInt(SaveKeys::HireCEOCount, 0, 0, std::numeric_limits<int>::max());
  InitList();
  InitMsg();
}

void CEOMgr::InitList() {
  infoList.clear();
  for (const auto& entry : RefCEO::cacheMap) infoList.emplace_back(entry.value);
  // Loading levels sends no CEOUpgrade, so the sums are built here directly.
  RefreshAddition();
}

void CEOMgr::InitMsg() { m_msgs.Listen(this, {{SendType::CEOUpgrade, &CEOMgr::CEOUpgrade}}); }

void CEOMgr::ClearMsg() { m_msgs.Clear(); }

void CEOMgr::CEOUpgrade(MsgArgs&) { RefreshAddition(); }

void CEOMgr::RefreshAddition() {
  // Sums are rebuilt from zero, not adjusted, so repeated messages cannot count a skill twice. An
  // unhired CEO adds nothing, since its skills are multiplied by level 0; an Add of 0.1 at level 3
  // gives 0.3.
  for (auto& entry : additionDic) entry.second = 0.0f;
  for (const CEOInfo& info : infoList)
    for (const RefCEOSkill* skill : info.skillList) additionDic[skill->CEOSkillType] += info.GetSkillAddition(*skill);
}

float CEOMgr::GetTypeAddition(CEOSkillType skillType) const {
  const auto it = additionDic.find(skillType);
  return it == additionDic.end() ? 0.0f : it->second;
}

float CEOMgr::GetTypeFactor(CEOSkillType skillType) const {
  // An addition of -0.3 gives 0.7, and one of -1.2 gives 0.
  return std::max(0.0f, 1.0f + GetTypeAddition(skillType));
}

void CEOMgr::SetHireCount(int value) {
  m_hireCount = value;
  LocalSave::SetInt(SaveKeys::HireCEOCount, value);
}

// After 3 counted hires the next random hire costs 60, and the first is free; a CEO of building 2
// costs 40 whatever the count.
double CEOMgr::GetHireCost(int buidingID) const { return 20.0 * (buidingID == 0 ? HireCount() : buidingID); }

bool CEOMgr::CanHire(int buidingID) const { return GetHireCost(buidingID) <= CurrencyMgr::Instance().Diamond(); }

bool CEOMgr::HasCEOLock() const {
  return std::any_of(infoList.begin(), infoList.end(), [](const CEOInfo& info) { return info.Lv() < 1; });
}

Refusal CEOMgr::HireRefusal() const {
  if (!HasCEOLock()) return Refusal::NothingToGrant;
  // The first hire is always the first CEO; later ones are drawn by weight among the unhired.
  int weights = 0;
  for (const CEOInfo& info : infoList)
    if (info.Lv() < 1) weights += info.refCEO.Probability;
  // Weights do not matter for the first hire, so a zero sum refuses later hires only. RandomHire
  // sums the same weights, and the two must stay in step.
  if (HireCount() != 0 && weights < 1) return Refusal::NothingToGrant;
  if (!CanHire(0)) return Refusal::NotEnoughDiamonds;
  return Refusal::None;
}

CEOInfo* CEOMgr::GetInfo(int index) {
  const auto it =
      std::find_if(infoList.begin(), infoList.end(), [&](const CEOInfo& info) { return info.refCEO.Index == index; });
  return it == infoList.end() ? nullptr : &*it;
}

void CEOMgr::RandomHire(bool fix) {
  if (!CanHire(0) && !fix) return;
  std::vector<CEOInfo*> pool;
  int weights = 0;
  for (CEOInfo& info : infoList) {
    if (info.Lv() >= 1) continue;
    pool.push_back(&info);
    weights += info.refCEO.Probability;
  }
  if (pool.empty()) return;
  // The CEO is drawn before anything is paid: when no one can be drawn, nothing is charged or counted.
  const int countAfter = fix ? HireCount() : eng::addSaturated(HireCount(), 1);
  CEOInfo* chosen = nullptr;
  if (countAfter == 1) {
    chosen = &infoList.front();
  } else if (weights >= 1) {
    // The roll walks the running sum of the weights. With 10, 30 and 60, a roll of 35 passes 10
    // and stops at 40, choosing the second. A weight of 0 is never chosen, because the roll starts
    // at 1 and that CEO does not raise the sum.
    const int r = ToolMgr::Instance().RangeWithMax(1, weights);
    int total = 0;
    for (CEOInfo* info : pool) {
      total += info->refCEO.Probability;
      if (r <= total) {
        chosen = info;
        break;
      }
    }
  }
  if (!chosen) {
    eng::log::error("RandomHire: no CEO left to draw, every weight is 0");
    return;
  }
  if (!fix) {
    // Charged from the count before it goes up, which is the price CanHire(0) checked; the other
    // order would take 20 more.
    CurrencyMgr::Instance().AddDiamond(-(HireCount() * 20.0));
    SetHireCount(countAfter);
  }
  // Free, because the price has been settled above; this is the step that sends CEOUpgrade.
  chosen->Upgrade(true);
}

// Checks neither price nor level, so ask CanHire with the CEO's building first. HireCount is left
// alone, so these hires do not make random ones dearer.
void CEOMgr::HireCEO(CEOInfo& ceoInfo) {
  CurrencyMgr::Instance().AddDiamond(-GetHireCost(ceoInfo.refCEO.BuildingID));
  ceoInfo.Upgrade(true);
}

bool CEOMgr::CanUnlockOrUpgrade() const {
  return std::any_of(infoList.begin(), infoList.end(), [this](const CEOInfo& info) {
    return info.Lv() < 1 ? CanHire(info.refCEO.BuildingID) : info.CanUpgrade();
  });
}
