/*
 * Keeps the player's progress on achievements and turns collected ones into a profit bonus per
 * world. InitDic needs the achievement table loaded: it builds one AchievementInfo per world and
 * one AchievementData per row, with count and state read from the save. AddAchievement messages
 * then raise counts in the current world, and an achievement that reaches its target announces
 * itself and waits for Complete. Collecting saves the state, sums the world's profit anew and
 * passes it to FactoryMgr. States are saved as they change, but counts wait for SaveData.
 */
#include "game/features/AchievementMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/model/FactoryMgr.h"

#include "engine/core/Saturating.h"

#include <limits>

// ---- AchievementData ------------------------------------------------------------------------------

AchievementData::AchievementData(AchievementInfo& info, const RefAchievement& row)
    : achInfo(&info), refAchievement(&row) {
  // Nothing saved gives 0, and the limits passed rule out a negative count.
  m_curValue = LocalSave::GetInt(SaveKeys::FromFormat(SaveKeys::AchievementCurValueFormat, row.Index), 0, 0,
                                 std::numeric_limits<int>::max());
  // An unknown state reads as open, the state of an achievement never saved.
  m_state = static_cast<AchievementState>(
      LocalSave::GetInt(SaveKeys::FromFormat(SaveKeys::AchievementStateFormat, row.Index),
                        static_cast<int>(AchievementState::Doing), static_cast<int>(AchievementState::Doing),
                        static_cast<int>(AchievementState::Complete)));
}

int AchievementData::GetCondition() const {
  const float condition = static_cast<float>(refAchievement->Condition) * refAchievement->Difficulty;
  // 25 with a difficulty of 1.5 gives 37.5, so a target of 37. A product beyond the range of int
  // is held at the limit, where a plain cast would be undefined.
  return eng::truncateSaturated<int>(condition);
}

void AchievementData::AddValue(AchievementType type, int productID, int value) {
  if (refAchievement->AchievementType != type) return;
  if (refAchievement->ProductID != productID && refAchievement->ProductID != 0) return;
  // The count freezes once it reaches the target, so the message below goes out on the crossing
  // and not on later additions. With a target of 37, 35 plus 5 is stored as 40 and announced; the
  // next call returns here.
  if (m_state != AchievementState::Doing || m_curValue >= GetCondition()) return;
  m_curValue = eng::addSaturated(m_curValue, value);
  if (m_curValue >= GetCondition()) Send::SendMsg(SendType::AchievementCanComplete);
}

void AchievementData::SetState(AchievementState state) {
  m_state = state;
  LocalSave::SetInt(SaveKeys::FromFormat(SaveKeys::AchievementStateFormat, refAchievement->Index),
                    static_cast<int>(state));
}

void AchievementData::Skip() {
  // A collected achievement stays Complete, so leaving its world does not take its profit away.
  if (m_state == AchievementState::Doing) SetState(AchievementState::Skip);
}

float AchievementData::GetProgress() const {
  const int condition = GetCondition();
  // Not capped at 1: a count of 40 against a target of 37 gives about 1.08. A target of 0 or less
  // counts as full and avoids the division.
  return condition > 0 ? static_cast<float>(m_curValue) / static_cast<float>(condition) : 1.0f;
}

void AchievementData::SaveData() const {
  LocalSave::SetInt(SaveKeys::FromFormat(SaveKeys::AchievementCurValueFormat, refAchievement->Index), m_curValue);
}

Refusal AchievementData::ClaimRefusal() const {
  // The states are tested before CanComplete, which is false for collected and abandoned
  // achievements too and would report both as not complete.
  if (m_state == AchievementState::Complete) return Refusal::AlreadyCollected;
  if (m_state == AchievementState::Skip) return Refusal::Abandoned;
  if (!CanComplete()) return Refusal::NotComplete;
  return Refusal::None;
}

void AchievementData::Complete() {
  if (!CanComplete()) return;
  // The state has to change first, because CheckProfit sums the achievements that are already
  // Complete. It also makes a second call return at the top.
  SetState(AchievementState::Complete);
  achInfo->CheckProfit();
}

// ---- AchievementInfo ------------------------------------------------------------------------------

void AchievementInfo::InitAchievement(const RefAchievement& row) {
  // Each object is allocated on its own, so the pointers GetDataList hands out stay valid when the
  // vector grows.
  auto& data = dataList.emplace_back(std::make_unique<AchievementData>(*this, row));
  if (data->State() == AchievementState::Complete) TotalProfit += row.Profit;
}

void AchievementInfo::AddAchievement(AchievementType type, int productID, int value) {
  for (const auto& data : dataList) data->AddValue(type, productID, value);
}

void AchievementInfo::CheckProfit() {
  float sum = 0.0f;
  for (const auto& data : dataList)
    if (data->State() == AchievementState::Complete) sum += data->refAchievement->Profit;
  // The exact comparison holds because InitAchievement adds the same profits in the same order. A
  // collected achievement with a profit of 0 stops here, with no message.
  if (sum == TotalProfit) return;
  TotalProfit = sum;
  // FactoryMgr gets the total before the message, so listeners find it already updated.
  FactoryMgr::Instance().SetAchievementProfit(worldID, TotalProfit);
  Send::SendMsg(SendType::AchievementProfitChange);
}

void AchievementInfo::Skip() {
  for (const auto& data : dataList) data->Skip();
}

void AchievementInfo::SaveData() const {
  for (const auto& data : dataList) data->SaveData();
}

// ---- AchievementMgr -------------------------------------------------------------------------------

void AchievementMgr::InitMsg() {
  m_msgs.Listen(this, {
      {SendType::AddAchievement, &AchievementMgr::OnAddAchievement},
      {SendType::SaveGame, &AchievementMgr::OnSaveGame},
      {SendType::WorldChange, &AchievementMgr::OnWorldChange},
  });
}

// Stops the messages only; infoDic and its counts stay until the next InitDic.
void AchievementMgr::ClearMsg() { m_msgs.Clear(); }

void AchievementMgr::InitDic() {
  // Destroys the old objects, so pointers from GetInfo or GetDataList must not be kept across this
  // call. Counts not yet saved are lost, as the new objects read the save.
  infoDic.clear();
  for (const auto& entry : RefAchievement::cacheMap) {
    // For a world met the first time, operator[] inserts a null pointer, which the next line
    // fills.
    auto& info = infoDic[entry.value.WorldID];
    if (!info) info = std::make_unique<AchievementInfo>(entry.value.WorldID);
    info->InitAchievement(entry.value);
  }
  // Runs after all rows are in. CheckProfit reports changes alone, so without this loop FactoryMgr
  // would miss the bonuses collected in earlier sessions.
  for (const auto& [world, info] : infoDic) FactoryMgr::Instance().SetAchievementProfit(world, info->TotalProfit);
}

AchievementInfo* AchievementMgr::GetInfo(int worldID) const {
  const auto it = infoDic.find(worldID);
  return it == infoDic.end() ? nullptr : it->second.get();
}

float AchievementMgr::GetProfit(int worldID) const {
  const AchievementInfo* info = GetInfo(worldID);
  return info ? info->TotalProfit : 0.0f;
}

void AchievementMgr::SaveData() const {
  for (const auto& [world, info] : infoDic) info->SaveData();
}

void AchievementMgr::Skip(int worldID) {
  for (const auto& [world, info] : infoDic)
    if (world < worldID) info->Skip();
}

std::vector<AchievementData*> AchievementMgr::GetDataList() const {
  const int current = FactoryMgr::Instance().CurWorldID();
  std::vector<AchievementData*> list;
  for (const auto& [world, info] : infoDic) {
    // From world 101 the list holds 101 and 102 but not 103; from world 103 it holds 103 alone.
    // The map is ordered, so worlds come in rising order.
    if (world < current || (world >= 103 && world != current)) continue;
    for (const auto& data : info->dataList) list.push_back(data.get());
  }
  return list;
}

int AchievementMgr::GetCanCompleteCount() const {
  // Counts the current world alone, although GetDataList can also show later worlds.
  const AchievementInfo* info = GetInfo(FactoryMgr::Instance().CurWorldID());
  if (!info) return 0;
  int count = 0;
  for (const auto& data : info->dataList) count += data->CanComplete() ? 1 : 0;
  return count;
}

void AchievementMgr::OnAddAchievement(MsgArgs& args) {
  const auto* type = MsgArg<AchievementType>(args, 0, "AchievementMgr.OnAddAchievement");
  const auto* productID = MsgArg<int>(args, 1, "AchievementMgr.OnAddAchievement");
  const auto* count = MsgArg<int>(args, 2, "AchievementMgr.OnAddAchievement");
  // The message carries type, product id and count in that order; if one of them comes back null,
  // nothing is counted.
  if (!type || !productID || !count) return;
  if (AchievementInfo* info = GetInfo(FactoryMgr::Instance().CurWorldID())) info->AddAchievement(*type, *productID, *count);
}

void AchievementMgr::OnSaveGame(MsgArgs&) { SaveData(); }

// The factory manager sends the first factory of the new world, not a world id; comparing it with world
// ids would abandon nothing or everything, so a world change abandons the worlds the player has left.
void AchievementMgr::OnWorldChange(MsgArgs&) { Skip(FactoryMgr::Instance().CurWorldID()); }
