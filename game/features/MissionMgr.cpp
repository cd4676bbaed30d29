/*
 * Keeps the mission slots filled, counts their progress and pays for them. InitList builds the
 * table missions first and then the slots, which point into them. A MissionValueAdd message
 * updates the saved shared counters, then the slots of that type, and finally the count of
 * collectable missions. CompleteMission empties a slot, pays, and has the manager refill it from
 * the table or at random. A target of zero marks a slot as empty throughout, so a mission given
 * out needs a target above zero.
 */
#include "game/features/MissionMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/features/MsgTip.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Progress and targets are whole numbers, halves to even.
double Whole(double value) { return std::nearbyint(value); }

} // namespace

// ---- MissionData ----------------------------------------------------------------------------------

MissionData::MissionData(const RefMission& row) : refMission(&row) {
  // An unknown state puts the mission back among those not yet given.
  m_state = static_cast<MissionState>(LocalSave::GetInt(SaveKeys::WithId(SaveKeys::MissionStatePrefix, row.MissionId),
                                                        static_cast<int>(MissionState::Idle),
                                                        static_cast<int>(MissionState::Idle),
                                                        static_cast<int>(MissionState::Complete)));
}

// Saved at once under the key the constructor reads, so a mission given out or completed keeps
// that state after a restart.
void MissionData::SetState(MissionState state) {
  m_state = state;
  LocalSave::SetInt(SaveKeys::WithId(SaveKeys::MissionStatePrefix, refMission->MissionId), static_cast<int>(state));
}

// ---- MissionInfo ----------------------------------------------------------------------------------

MissionInfo::MissionInfo(int index) : MissionIndex(index) {
  // Zero stands for no table mission: the slot is then empty or holds a random one.
  m_dataID = LocalSave::GetInt(SaveKeys::WithId(SaveKeys::MissionDataIdPrefix, index), 0);
  missionData = m_dataID != 0 ? MissionMgr::Instance().GetMissionData(m_dataID) : nullptr;
  // Loaded before the check because WhyUnreadable judges the type and target that this fills in.
  RefreshData();
  if (const std::string why = WhyUnreadable(); !why.empty()) Discard(why);
}

// Runs from the constructor, before the slot joins CurMissionList, so a slot found with the same
// id is another one. The earlier slot keeps the mission and this one is discarded.
std::string MissionInfo::WhyUnreadable() const {
  if (m_dataID != 0) {
    const auto& slots = MissionMgr::Instance().CurMissionList;
    const std::string mission = "mission " + std::to_string(m_dataID);
    if (!missionData) return mission + " does not exist";
    if (std::any_of(slots.begin(), slots.end(), [this](const auto& slot) { return slot->DataID() == m_dataID; }))
      return mission + " is held by another slot";
    if (missionData->State() != MissionState::Doing) return mission + " is not in play";
    return "";
  }
  // An empty slot must be wholly empty: type Null with a target of 5 is rejected, with a target of
  // 0 it passes.
  if (m_type == ::MissionType::Null) return m_targetValue == 0.0 ? "" : "a target without a mission type";
  const auto& kinds = MissionMgr::Instance().randomTypeList;
  if (std::find(kinds.begin(), kinds.end(), m_type) == kinds.end())
    return "type " + std::to_string(static_cast<int>(m_type)) + " is not one a slot can hold";
  if (m_targetValue <= 0.0) return "a mission without a target";
  return "";
}

void MissionInfo::Discard(const std::string& why) {
  eng::log::error("Mission slot " + std::to_string(MissionIndex) + " cannot be read (" + why +
                  "); a fresh mission takes its place");
  // Cleared first because SetCurValue saves only for a slot without a table mission; the zero
  // progress below would otherwise not be written. The table mission's own state stays untouched,
  // as another slot may hold it.
  missionData = nullptr;
  SetDataID(0);
  SetMissionType(::MissionType::Null);
  SetTargetValue(0.0);
  SetReward(0);
  SetCurValue(0.0);
}

void MissionInfo::SetDataID(int id) {
  m_dataID = id;
  LocalSave::SetInt(SaveKeys::WithId(SaveKeys::MissionDataIdPrefix, MissionIndex), id);
}
void MissionInfo::SetCurValue(double value) {
  m_curValue = Whole(Util::ClampAmount(value, m_curValue));
  // A table mission's progress lives in its shared counter, so the slot's own saved progress is
  // written for random missions only.
  if (!missionData) LocalSave::SetMoney(SaveKeys::WithId(SaveKeys::MissionCurPrefix, MissionIndex), m_curValue);
}
void MissionInfo::SetTargetValue(double value) {
  m_targetValue = Whole(Util::ClampAmount(value, m_targetValue));
  LocalSave::SetMoney(SaveKeys::WithId(SaveKeys::MissionTargetPrefix, MissionIndex), m_targetValue);
}
void MissionInfo::SetReward(int reward) {
  m_reward = reward;
  LocalSave::SetInt(SaveKeys::WithId(SaveKeys::MissionRewardPrefix, MissionIndex), reward);
}
void MissionInfo::SetMissionType(::MissionType type) {
  m_type = type;
  LocalSave::SetInt(SaveKeys::WithId(SaveKeys::MissionTypePrefix, MissionIndex), static_cast<int>(type));
}

// Needs missionData to be null already; with a table mission still attached, the closing
// RefreshData would replace these values with that mission's row.
void MissionInfo::SetData(::MissionType type, double target, int reward) {
  SetMissionType(type);
  SetTargetValue(target);
  SetReward(reward);
  SetCurValue(0.0);
  RefreshData();
}

// The pointer is set first, so the zero is not saved as slot progress and RefreshData reads the
// row. The counter then replaces the zero: with a counter at 7 and a condition of 5 the mission is
// collectable at once.
void MissionInfo::SetData(MissionData* data) {
  missionData = data;
  SetDataID(data->refMission->MissionId);
  SetCurValue(0.0);
  RefreshData();
}

void MissionInfo::RefreshData() {
  if (missionData) {
    const RefMission& row = *missionData->refMission;
    m_targetValue = Whole(row.Condition);
    m_reward = row.RewardValue;
    m_type = row.MissionType;
    m_curValue = Whole(MissionMgr::CounterValue(row.MissionType, row.FactorId));
    return;
  }
  m_targetValue = LocalSave::GetMoney(SaveKeys::WithId(SaveKeys::MissionTargetPrefix, MissionIndex));
  m_reward = LocalSave::GetInt(SaveKeys::WithId(SaveKeys::MissionRewardPrefix, MissionIndex), 0, 0,
                               std::numeric_limits<int>::max());
  m_type = static_cast<::MissionType>(LocalSave::GetInt(SaveKeys::WithId(SaveKeys::MissionTypePrefix, MissionIndex), 0));
  m_curValue = LocalSave::GetMoney(SaveKeys::WithId(SaveKeys::MissionCurPrefix, MissionIndex));
}

// For a table mission the amount is ignored and the counter read again, so the counter must be
// updated before this call, as MissionValueAdd does.
void MissionInfo::AddValue(double amount) {
  if (missionData) RefreshData();
  else SetCurValue(m_curValue + amount);
}

Refusal MissionInfo::ClaimRefusal() const {
  // Tested first because an empty slot also fails CanComplete and would otherwise be reported as
  // not complete.
  if (m_type == ::MissionType::Null) return Refusal::Empty;
  if (!CanComplete()) return Refusal::NotComplete;
  return Refusal::None;
}

void MissionInfo::CompleteMission() {
  if (!CanComplete()) return;
  // Zeroing the target first makes CanComplete false, so a second call arriving during the payment
  // pays nothing. The type goes to Null so that the old type does not count as taken when the slot
  // is refilled.
  SetTargetValue(0.0);
  SetMissionType(::MissionType::Null);
  if (missionData) missionData->Complete();
  missionData = nullptr;
  SetDataID(0);
  // Paid before the reward is cleared and before MissionComplete, which overwrites it with the
  // next mission's.
  CurrencyMgr::Instance().AddDiamond(m_reward);
  SetReward(0);
  MissionMgr::Instance().MissionComplete(*this);
  // Sent after the refill, so listeners that look at this slot find its next mission.
  Send::SendMsg(SendType::MissionComplete, {std::any(MissionIndex)});
}

std::string MissionInfo::GetDesc() const {
  if (missionData) return missionData->refMission->Desc;
  switch (m_type) {
    case ::MissionType::PlayTime: return "Play for {0}m";
    case ::MissionType::Earn: return "Earn {0} cash";
    case ::MissionType::Spend: return "Spend {0} cash";
    default: return "";
  }
}

std::string MissionInfo::DescText() const {
  const std::string target = ToolMgr::Instance().ACNum(m_targetValue, false, 3);
  // With a FactorId the text gets it as {0} and the target as {1}; without one the target is {0},
  // as the random texts in GetDesc expect.
  if (missionData && missionData->refMission->FactorId != 0)
    return MsgTip::Format(GetDesc(), {missionData->refMission->FactorId, target});
  return MsgTip::Format(GetDesc(), {target});
}

// ---- MissionMgr -----------------------------------------------------------------------------------

void MissionMgr::InitMsg() { m_msgs.Listen(this, {{SendType::MissionValueAdd, &MissionMgr::OnMissionValueAdd}}); }
void MissionMgr::ClearMsg() { m_msgs.Clear(); }

void MissionMgr::InitList() {
  // The slots go before the mission data because they hold bare pointers into it.
  CurMissionList.clear();
  missionDataList.clear();
  for (const auto& entry : RefMission::cacheMap) missionDataList.push_back(std::make_unique<MissionData>(entry.value));
  InitCurMission();
  RefreshMissionTip();
}

void MissionMgr::InitCurMission() {
  CurMissionList.clear();
  for (int i = 0; i < maxSelectMission; ++i) {
    auto info = std::make_unique<MissionInfo>(i);
    // Covers both an empty save and a slot just discarded. The slot is filled before it joins the
    // list, so SlotHasType compares it with the earlier slots only.
    if (info->TargetValue() == 0.0) SetMissionInfo(*info);
    CurMissionList.push_back(std::move(info));
  }
}

MissionInfo* MissionMgr::GetMissionInfo(int slot) const {
  for (const auto& info : CurMissionList)
    if (info->MissionIndex == slot) return info.get();
  return nullptr;
}

MissionData* MissionMgr::GetMissionData(int missionId) const {
  for (const auto& data : missionDataList)
    if (data->refMission->MissionId == missionId) return data.get();
  return nullptr;
}

bool MissionMgr::SlotHasType(::MissionType type) const {
  return std::any_of(CurMissionList.begin(), CurMissionList.end(),
                     [type](const auto& info) { return info->MissionType() == type; });
}

void MissionMgr::SetMissionInfo(MissionInfo& info) {
  const auto idle = std::find_if(missionDataList.begin(), missionDataList.end(),
                                 [](const auto& data) { return data->State() == MissionState::Idle; });
  // Only the first idle mission is considered. If its type is taken, later ones are not tried,
  // which keeps the table order, and the slot gets a random mission.
  if (idle != missionDataList.end() && !SlotHasType((*idle)->refMission->MissionType)) {
    (*idle)->SetState(MissionState::Doing);
    info.SetData(idle->get());
    return;
  }
  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  std::vector<::MissionType> candidates = randomTypeList;
  // Earn and spend targets are multiples of income; at zero income they would be zero, which reads
  // as an empty slot.
  if (income == 0.0)
    std::erase_if(candidates, [](::MissionType t) { return t == ::MissionType::Earn || t == ::MissionType::Spend; });
  std::erase_if(candidates, [&](::MissionType t) { return SlotHasType(t) || info.MissionType() == t; });
  // The slot stays empty, for example at zero income when another slot already has the play-time
  // mission. MissionComplete tries it again later.
  if (candidates.empty()) return;
  ToolMgr& tools = ToolMgr::Instance();
  const ::MissionType type = candidates[static_cast<std::size_t>(tools.Range(0, static_cast<int>(candidates.size())))];
  const int n = tools.RangeWithMax(1, 4);
  double target = 0.0;
  // With an income of 100 and n = 2 the target is 100 * 3 * 10 * 60 = 180000, thirty minutes of
  // income, for 4 diamonds. A play-time mission with the same n asks for 6 minutes.
  if (type == ::MissionType::Earn || type == ::MissionType::Spend) target = income * (n + 1) * 10 * 60;
  else if (type == ::MissionType::PlayTime) target = n + 4;
  info.SetData(type, target, n + 2);
}

void MissionMgr::MissionComplete(MissionInfo& info) {
  SetMissionInfo(info);
  // Slots left empty earlier get another try, since the collected mission may have freed a type or
  // income may have begun.
  for (const auto& slot : CurMissionList)
    if (slot->MissionType() == ::MissionType::Null) SetMissionInfo(*slot);
  RefreshMissionTip();
}

void MissionMgr::RefreshMissionTip() {
  const int count = static_cast<int>(std::count_if(CurMissionList.begin(), CurMissionList.end(),
                                                   [](const auto& info) { return info->CanComplete(); }));
  // Listeners hear only of a changed count: if a collected mission is replaced by one already
  // complete, no message goes out.
  if (count == CompleteCount) return;
  CompleteCount = count;
  Send::SendMsg(SendType::MissionTip);
}

std::string MissionMgr::CounterKey(::MissionType type, int factoryId) {
  const std::string name = EnumName(type);
  // A factory of 3 appends "_3" to the type's name; 0 means the counter belongs to no single
  // factory.
  return factoryId != 0 ? name + "_" + std::to_string(factoryId) : name;
}

double MissionMgr::CounterValue(::MissionType type, int factoryId) { return LocalSave::GetMoney(CounterKey(type, factoryId)); }

void MissionMgr::OnMissionValueAdd(MsgArgs& args) {
  const auto* type = MsgArg<::MissionType>(args, 0, "MissionMgr.MissionValueAdd");
  const auto* amount = MsgArg<double>(args, 1, "MissionMgr.MissionValueAdd");
  const auto* id = MsgArg<int>(args, 2, "MissionMgr.MissionValueAdd");
  // A message that lacks one of the three values is dropped whole, leaving counters and slots as
  // they were.
  if (type && amount && id) MissionValueAdd(*type, *amount, *id);
}

// Unlocking adds one whatever the amount, while the floor types keep the highest value: at 40, a
// report of 35 changes nothing and 50 raises it. Slots are matched by type alone, which does no
// harm to a table mission for another factory, as it just reads its own counter again.
void MissionMgr::MissionValueAdd(::MissionType type, double amount, int id) {
  if (type == ::MissionType::UnlockFactory) {
    LocalSave::SetGeneral(CounterKey(type, 0), CounterValue(type, 0) + 1.0);
  } else if (type == ::MissionType::ReachFloor || type == ::MissionType::ReachFloorAny) {
    if (amount > CounterValue(type, id)) LocalSave::SetGeneral(CounterKey(type, id), Whole(amount));
  }
  for (const auto& info : CurMissionList)
    if (info->MissionType() == type) info->AddValue(amount);
  Send::SendMsg(SendType::MissionValueChange);
  RefreshMissionTip();
}
