/*
 * Builds the factories from the floor table and drives them: each Update moves production on, then
 * ages the speed boost and auto-collect timers. Other parts reach it through bus messages, whose
 * handlers mostly reset a timer or pass a refresh down to the factories, which add their sums back
 * into the total income. The RefWorld pointer sets the range of factories that produce and
 * collect, and it must change together with the current world id.
 */
#include "game/model/FactoryMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/model/UpgradeMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

void FactoryMgr::Init() {
  m_curFactoryID = LocalSave::GetInt(SaveKeys::CurrentFactoryId, 1);
  m_curWorldID = LocalSave::GetInt(SaveKeys::CurrentWorldId, FIRST_WORLD_ID);
  // The first world is accepted even when the table has no row for it. RefWorld is then null,
  // which is why the methods below test it before use.
  if (m_curWorldID != FIRST_WORLD_ID && !RefWorld::cacheMap.contains(m_curWorldID)) {
    LocalSave::LogDamaged(SaveKeys::CurrentWorldId, std::to_string(m_curWorldID), "names no world");
    m_curWorldID = FIRST_WORLD_ID;
  }
  // Before :: the name RefWorld is looked up as a type and finds the table; standing alone it is
  // the member of the same name.
  RefWorld = RefWorld::GetRef(m_curWorldID);
  maxWorldID = RefWorld::cacheMap.empty() ? 0 : RefWorld::cacheMap.back().key;

  // One factory per distinct Factory column value, in order of first appearance; rows keep table order.
  std::vector<std::pair<int, std::vector<const RefFloor*>>> groups;
  for (const auto& entry : RefFloor::cacheMap) {
    const RefFloor& row = entry.value;
    // Rows of factories 2, 1, 2 give two groups: 2 with its two rows, then 1. The linear search
    // keeps this order, which a sorted map would lose.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == row.Factory; });
    if (group == groups.end()) group = groups.insert(groups.end(), {row.Factory, {}});
    group->second.push_back(&row);
  }
  factoryDic.clear();
  for (const auto& [factoryId, rows] : groups) factoryDic.push_back(std::make_unique<FactoryInfo>(factoryId, rows));

  // A damaged save (or a floor table that lost the factory) must not leave the screen without a factory.
  if (!factoryDic.empty() && !FindFactory(m_curFactoryID)) {
    LocalSave::LogDamaged(SaveKeys::CurrentFactoryId, std::to_string(m_curFactoryID), "names no factory");
    // Assigned directly instead of through SetCurFactoryID, so no FactoryChange goes out while the
    // manager is still being built.
    m_curFactoryID = RefWorld ? RefWorld->StartFactory : factoryDic.front()->FactoryID;
  }
  RefreshTotalPerSecondIncome();
  RefreshProfit();
  // Handlers are registered last, when the factories they walk exist.
  InitMsg();
}

void FactoryMgr::InitMsg() {
  m_msgs.Listen(this, {
      {SendType::SaveGame, &FactoryMgr::OnSaveGame},
      {SendType::OpenBoost, &FactoryMgr::OnOpenBoost},
      {SendType::CEOUpgrade, &FactoryMgr::OnCEOUpgrade},
      {SendType::ResearchRefresh, &FactoryMgr::OnUpgradeRefresh},
      {SendType::OfflineTimeGain, &FactoryMgr::OnOfflineTimeGain},
      {SendType::OpenAutoCollect, &FactoryMgr::OnOpenAutoCollect},
      {SendType::TrySetTotalSecondIncome, &FactoryMgr::OnTrySetTotalSecondIncome},
      {SendType::AchievementProfitChange, &FactoryMgr::OnAchievementProfitChange},
  });
}

void FactoryMgr::Clear() { m_msgs.Clear(); }

void FactoryMgr::Update() {
  // Production reads the boost before UpdateBoost can end it, so the frame in which the boost runs
  // out is still played at the boosted speed.
  UpdateInfo();
  UpdateBoost();
  UpdateAutoCollect();
}

void FactoryMgr::SetCurFactoryID(int factoryID) {
  // The id is set and saved before the message, so a listener that asks for the current factory
  // gets the new one.
  m_curFactoryID = factoryID;
  LocalSave::SetInt(SaveKeys::CurrentFactoryId, factoryID);
  Send::SendMsg(SendType::FactoryChange);
}

void FactoryMgr::SetCurWorldID(int worldID) {
  m_curWorldID = worldID;
  LocalSave::SetInt(SaveKeys::CurrentWorldId, worldID);
}

FactoryInfo* FactoryMgr::GetCurrentFactory() const { return GetFacotryInfoFromID(m_curFactoryID); }

FactoryInfo* FactoryMgr::FindFactory(int factoryID) const {
  for (const auto& factory : factoryDic)
    if (factory->FactoryID == factoryID) return factory.get();
  return nullptr;
}

FactoryInfo* FactoryMgr::GetFacotryInfoFromID(int factoryID) const {
  FactoryInfo* factory = FindFactory(factoryID);
  if (!factory) eng::log::error("FactoryInfo is null: " + std::to_string(factoryID));
  return factory;
}

float FactoryMgr::GetAchievementProfit(int worldID) const {
  const auto it = achievementProfitDic.find(worldID);
  return it == achievementProfitDic.end() ? 0.0f : it->second;
}

int FactoryMgr::GetWorldID(int factoryID) const {
  // The first world whose EndFactory reaches the id wins, so the table has to run in ascending
  // order. With ends 5 and 10, factory 6 fails the first and takes the second; factory 11 falls
  // through to the last world.
  for (const auto& entry : RefWorld::cacheMap)
    if (entry.value.EndFactory >= factoryID) return entry.key;
  return RefWorld::cacheMap.empty() ? 0 : RefWorld::cacheMap.back().key;
}

int FactoryMgr::GetNextFactoryID(bool isNext) const {
  if (!isNext) {
    const int id = m_curFactoryID - 1;
    // In a world that starts at factory 6, lower is 5: from 7 the answer is 6, while from 6 the
    // candidate 5 is not above it and the answer is 0.
    const int lower = RefWorld ? RefWorld->StartFactory - 1 : 0;
    return id > lower ? id : 0;
  }
  const int upper = RefWorld ? RefWorld->EndFactory : static_cast<int>(factoryDic.size());
  const int id = m_curFactoryID + 1;
  if (id > upper || !FindFactory(id)) return 0;
  const FactoryInfo* current = FindFactory(m_curFactoryID);
  // Moving forward also needs the current factory's first floor to be open; moving back has no
  // such condition.
  return current && current->IsUnlock() ? id : 0;
}

FactoryInfo* FactoryMgr::GetNextFactory(bool isNext) const { return GetFacotryInfoFromID(GetNextFactoryID(isNext)); }

const RefMap* FactoryMgr::GetMapFromID(int id) const { return RefMap::GetRef(id); }

int FactoryMgr::GetUnlcokFloorCount() const {
  const FactoryInfo* factory = FindFactory(m_curFactoryID);
  if (!factory) return 0;
  return static_cast<int>(std::count_if(factory->FloorDic().begin(), factory->FloorDic().end(),
                                        [](const auto& floor) { return floor->State == FloorState::Unlock; }));
}

bool FactoryMgr::IsInCurrentWorld(int factoryID) const {
  // Both ends belong to the world. Without a world row each factory counts as inside, so
  // production does not stop.
  return !RefWorld || (RefWorld->StartFactory <= factoryID && factoryID <= RefWorld->EndFactory);
}

void FactoryMgr::RefreshTotalPerSecondIncome() {
  double sum = 0.0;
  for (const auto& factory : factoryDic) sum += factory->FloorsPerSecondIncome;
  FactorysPerSecondIncome = sum;
}

void FactoryMgr::RefreshProfit() {
  const UpgradeMgr& research = UpgradeMgr::Instance();
  extraAutoTime = research.GetProfit(ProfitType::AutoCollectTime) * 60.0f;
  extraBoostTime = research.GetProfit(ProfitType::BoostTime) * 60.0f;
  for (const auto& factory : factoryDic) factory->RefreshProfit();
}

void FactoryMgr::UpdateInfo() {
  const float speedMul = GetBoostSpeedMul();
  for (const auto& factory : factoryDic)
    if (IsInCurrentWorld(factory->FactoryID)) factory->Update(speedMul);
}

void FactoryMgr::UpdateBoost() {
  if (!BoostOpen) return;
  boostTime += eng::Time::delta();
  if (boostTime >= MAX_BOOST_TIME) {
    BoostOpen = false;
    boostTime = 0.0f;
    Send::SendMsg(SendType::SpeedBoostOpen, {std::any(false)});
  }
}

void FactoryMgr::UpdateAutoCollect() {
  if (!AutoCollect) return;
  collectTime += eng::Time::delta();
  // Collections keep their rhythm whatever the frame length.
  if (collectTime - lastCollectTime >= offsetCollectTime) {
    lastCollectTime += offsetCollectTime;
    TotalCollect();
  }
  // Tested after the collection above, so the step that falls due at the very end is still paid
  // before auto-collect goes off.
  if (collectTime >= MAX_COLLEC_TIME) {
    collectTime = 0.0f;
    lastCollectTime = 0.0f;
    AutoCollect = false;
    Send::SendMsg(SendType::AutoCollectOpen, {std::any(false)});
  }
}

void FactoryMgr::TotalCollect() {
  for (const auto& factory : factoryDic)
    if (IsInCurrentWorld(factory->FactoryID)) factory->CollectCoin();
  Send::SendMsg(SendType::FactoryCoinChange, {std::any(m_curFactoryID)});
}

// Counts both ends: factories 1 to 5 give 5 + 1 - 1 = 5, and IsFactoryInfoComplete takes indexes 0
// to 4 for them.
int FactoryMgr::GetPointCount() const { return RefWorld ? RefWorld->EndFactory + 1 - RefWorld->StartFactory : 0; }

bool FactoryMgr::IsFactoryInfoComplete(int index) const {
  if (!RefWorld) {
    eng::log::error("refWorld is Null");
    return false;
  }
  const int id = RefWorld->StartFactory + index;
  const FactoryInfo* factory = FindFactory(id);
  if (!factory) {
    eng::log::error("factoryInfo is null : " + std::to_string(id));
    return false;
  }
  return factory->IsCompleted();
}

int FactoryMgr::GetPortalID() const {
  if (RefWorld) return RefWorld->Index;
  eng::log::error("refWorld is Null");
  return 100;
}

bool FactoryMgr::IsToNextFactory() const { return LocalSave::GetBool(SaveKeys::IsToNextFactory, false); }

void FactoryMgr::ToNextFactory() { LocalSave::SetBool(SaveKeys::IsToNextFactory, true); }

bool FactoryMgr::IsLastFloorCanUnlock() const {
  const FactoryInfo* factory = FindFactory(m_curFactoryID);
  if (!factory) return false;
  const FloorInfo* next = factory->GetLastFloor(false);
  // An unlock time below 1 means that no build timer has been started for the floor. next is null
  // once each floor is open.
  return next && next->CanUnlock() && next->UnlockTime() < 1;
}

void FactoryMgr::EnterNextWorld() {
  // Without a row for the next world there is nowhere to go: the player stays where they are.
  const ::RefWorld* next = RefWorld::GetRef(m_curWorldID + 1);
  if (!next) return;
  // Id and row are switched before WorldChange, so its listeners see the new world while
  // CurFactoryID still names the old factory. SetCurFactoryID then follows with FactoryChange.
  SetCurWorldID(m_curWorldID + 1);
  RefWorld = next;
  Send::SendMsg(SendType::WorldChange, {std::any(RefWorld->StartFactory)});
  SetCurFactoryID(RefWorld->StartFactory);
}

void FactoryMgr::UnlockAll() {
  for (const auto& factory : factoryDic) factory->UnlockAll();
  Send::SendMsg(SendType::RefreshNewWorld);
}

void FactoryMgr::AllToMax() {
  // The factories draw on one wallet in list order, so the first ones can use up the cash before
  // the later ones get a turn.
  for (const auto& factory : factoryDic) factory->AllToMAX();
}

// ---- messages -----------------------------------------------------------------------------------------

void FactoryMgr::OnSaveGame(MsgArgs&) {
  // Just the coin buffers need this: floors write their level, timer and prestige at the moment
  // these change.
  for (const auto& factory : factoryDic) factory->SaveData();
}

void FactoryMgr::OnOpenBoost(MsgArgs&) {
  // Opening the boost again while it runs starts the full time over; the rest of the earlier one
  // is not added.
  boostTime = 0.0f;
  BoostOpen = true;
  Send::SendMsg(SendType::SpeedBoostOpen, {std::any(true)});
}

void FactoryMgr::OnCEOUpgrade(MsgArgs&) {
  // CEO factors enter the gain and the build time, which RefreshData recomputes. Research and
  // achievement multipliers are untouched, so the larger RefreshProfit is not needed.
  for (const auto& factory : factoryDic) factory->RefreshFloorData();
}

void FactoryMgr::OnUpgradeRefresh(MsgArgs&) { RefreshProfit(); }

void FactoryMgr::OnOfflineTimeGain(MsgArgs& args) {
  const std::int64_t* seconds = MsgArg<std::int64_t>(args, 0, "FactoryMgr.OnOfflineTimeGain");
  if (!seconds) return;
  // Factories outside the current world are paid too, although UpdateInfo does not advance them.
  for (const auto& factory : factoryDic) factory->OffTimeGain(*seconds);
}

void FactoryMgr::OnOpenAutoCollect(MsgArgs&) {
  AutoCollect = true;
  collectTime = 0.0f;
  lastCollectTime = 0.0f;
  // Collects at once; the next collection comes one full step later because both times start from
  // 0.
  TotalCollect();
  Send::SendMsg(SendType::AutoCollectOpen, {std::any(true)});
}

void FactoryMgr::OnTrySetTotalSecondIncome(MsgArgs&) { RefreshTotalPerSecondIncome(); }

void FactoryMgr::OnAchievementProfitChange(MsgArgs&) { RefreshProfit(); }
