// Every operation's refusal query against the operation itself: the query names the reason, and the
// operation goes ahead exactly when the query says none, changing nothing in the wallet otherwise.
#include "game/features/AchievementMgr.h"
#include "game/features/AdPlacement.h"
#include "game/features/MissionMgr.h"
#include "game/features/ShopMgr.h"
#include "game/features/SpinMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/UpgradeMgr.h"

#include "engine/scene/Scene.h"

#include "FeatureFixture.h"

namespace {

// One row of the test. The steps are plain function pointers, so their lambdas can capture nothing
// and reach the game through the singletons.
struct Case {
  const char* name;
  // Runs before the managers are initialised, so it may only write to the save; a live object
  // changed here would not be the started game's.
  void (*saved)();  // the save the game starts from (may be null)
  // Runs after the managers are initialised, so it may use the wallet, floors and messages.
  void (*played)(); // what happened since the start (may be null)
  Refusal (*query)();
  bool (*act)();    // the operation; true when it went ahead (null: the query alone, as for a spin)
  Refusal expected;
};

// GoogleTest prints a parameter with this operator, so a failure shows the name of the case and
// not its raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// The id does not say which factory holds the floor, so each one is asked. An id that none of them
// knows throws, which ends the case with a message where a null reference would be undefined.
FloorInfo& Floor(int floorId) {
  for (const auto& factory : FactoryMgr::Instance().FactoryDic())
    if (FloorInfo* floor = factory->GetFloorInfoFromID(floorId)) return *floor;
  throw std::runtime_error("no floor " + std::to_string(floorId));
}
// Both loops bind by reference, so the result is the manager's own entry. A copy would take the
// upgrade and leave the game unchanged.
UpgradeInfo& Research(int index) {
  for (auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
    for (UpgradeInfo& info : list)
      if (info.refUpgrade.Index == index) return info;
  throw std::runtime_error("no research " + std::to_string(index));
}
CEOInfo& Ceo(int index) { return *CEOMgr::Instance().GetInfo(index); }
MissionInfo& Slot(int slot) { return *MissionMgr::Instance().GetMissionInfo(slot); }
// The table of this test holds a single achievement row, so the first entry is the one all
// achievement cases work on.
AchievementData& Achievement() { return *AchievementMgr::Instance().GetInfo(100)->dataList.at(0); }
ShopItemInfo& Item(int id) { return *ShopMgr::Instance().GetItemInfo(id); }
CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }

// Writes the level to the save and leaves the live floor as it is, so it belongs in the saved
// step.
void Open(int floorId, int factory, int level) {
  LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, floorId, factory), level);
}
// The start of a build is stored in whole seconds. In the cases below 3600 seconds ago means a
// finished build and 10 seconds ago one that still runs.
void BuildStarted(int floorId, int factory, std::int64_t secondsAgo) {
  LocalSave::SetTime(SaveKeys::FloorKey(SaveKeys::FloorUnlockTime, floorId, factory),
                     eng::WallClock::nowMillis() / 1000 - secondsAgo);
}
// With floors 1 to 3 open, floor 4 is the next one that can be built, which is what the unlock and
// skip cases use.
void FirstThreeOpen() {
  for (int id = 1; id <= 3; ++id) Open(id, 1, 1);
}
// Sets the live wallet, so it has to be called from the played step, after the wallet's Init.
void Rich() {
  Wallet().SetGold(1e15);
  Wallet().SetDiamond(1e6);
}
// Each message adds 1 to the count for product 1. The achievement row asks for 4, so Produce(3)
// falls just short and Produce(4) just reaches it.
void Produce(int count) {
  for (int i = 0; i < count; ++i)
    Send::SendMsg(SendType::AddAchievement, {std::any(AchievementType::Product), std::any(1), std::any(1)});
}
// Success is read from the level before and after, so an upgrade that is charged but adds no level
// counts as a failure.
bool ResearchBought(int index) {
  const int before = Research(index).Lv();
  Research(index).Upgrade(false);
  return Research(index).Lv() > before;
}
bool CeoLevelBought(int index) {
  const int before = Ceo(index).Lv();
  Ceo(index).Upgrade(false);
  return Ceo(index).Lv() > before;
}
// The CEO is drawn at random, so the number of hires shows the success and not one particular CEO.
bool Hired() {
  const int before = CEOMgr::Instance().HireCount();
  CEOMgr::Instance().RandomHire(false);
  return CEOMgr::Instance().HireCount() > before;
}
// Stores level 1, which is what makes a CEO hired at the next start; like Open it belongs in the
// saved step.
void CeoHired(int index) { LocalSave::SetInt(SaveKeys::WithId(SaveKeys::CEOLevelPrefix, index), 1); }
// With no boost running the multiplier is not above 1, so a higher value shows that this item
// started one. It would mislead in a case that begins with a boost active.
bool BoostUsed() {
  BoostMgr::Instance().GetInfo(1)->Use(1);
  return BoostMgr::Instance().GetTotalMul() > 1.0f;
}
// This relies on a wallet without diamonds: after Rich it would be true for a refused claim as
// well. The mission cases therefore leave the wallet empty.
bool MissionPaid(int slot) {
  Slot(slot).CompleteMission();
  return Wallet().Diamond() > 0.0;
}
// Looks at the state alone, so it would also be true for an achievement collected earlier. The
// case that begins with a collected one therefore has no operation.
bool AchievementCollected() {
  Achievement().Complete();
  return Achievement().State() == AchievementState::Complete;
}

// Rows refused for something other than their price often play Rich, so that a lack of money
// cannot be what stops the operation. Rows about the price do the opposite and leave the wallet
// short. The last value is both the expected answer of the query and, by being None or not, the
// expected outcome of the operation.
const Case kCases[] = {
    // ---- floors: a level, a build, a skip, a prestige ----
    {"upgrade of a locked floor", nullptr, Rich, [] { return Floor(2).UpgradeRefusal(); },
     [] { return Floor(2).TryUpgrade(); }, Refusal::NotOpen},
    {"upgrade at level 25", [] { Open(1, 1, 25); }, Rich, [] { return Floor(1).UpgradeRefusal(); },
     [] { return Floor(1).TryUpgrade(); }, Refusal::AtMax},
    {"upgrade short of cash", [] { Open(1, 1, 1); }, nullptr, [] { return Floor(1).UpgradeRefusal(); },
     [] { return Floor(1).TryUpgrade(); }, Refusal::NotEnoughCash},
    {"upgrade paid", [] { Open(1, 1, 1); }, Rich, [] { return Floor(1).UpgradeRefusal(); },
     [] { return Floor(1).TryUpgrade(); }, Refusal::None},
    {"unlock of an open floor", FirstThreeOpen, Rich, [] { return Floor(2).UnlockRefusal(); },
     [] { return Floor(2).TryUnlock(false, false); }, Refusal::AlreadyOpen},
    {"unlock while the build runs", FirstThreeOpen,
     [] {
       // The money comes first, because the first attempt is paid for and only starts the build.
       // The query and the second attempt then meet the running timer.
       Rich();
       Floor(4).TryUnlock(false, false);
     },
     [] { return Floor(4).UnlockRefusal(); }, [] { return Floor(4).TryUnlock(false, false); }, Refusal::BeingBuilt},
    {"unlock short of cash", FirstThreeOpen, nullptr, [] { return Floor(4).UnlockRefusal(); },
     [] { return Floor(4).TryUnlock(false, false) || Floor(4).State != FloorState::Lock; }, Refusal::NotEnoughCash},
    {"unlock after the build", [] { FirstThreeOpen(), BuildStarted(4, 1, 3600); }, Rich,
     [] { return Floor(4).UnlockRefusal(); }, [] { return Floor(4).TryUnlock(false, false); }, Refusal::None},
    {"skip without a timer", FirstThreeOpen, Rich, [] { return Floor(4).SkipRefusal(UnLockType::Diamond); },
     [] { return Floor(4).TrySkipUnlockTime(UnLockType::Diamond); }, Refusal::NoBuildTimer},
    // A first floor keeps its timer start once open: a skip there used to buy it a level.
    {"skip of an open first floor", [] { Open(1, 1, 1), BuildStarted(1, 1, 10); }, Rich,
     [] { return Floor(1).SkipRefusal(UnLockType::Diamond); },
     [] { return Floor(1).TrySkipUnlockTime(UnLockType::Diamond) || Floor(1).Level() != 1; }, Refusal::AlreadyOpen},
    {"skip of a finished build", [] { FirstThreeOpen(), BuildStarted(4, 1, 3600); }, Rich,
     [] { return Floor(4).SkipRefusal(UnLockType::Diamond); },
     [] { return Floor(4).TrySkipUnlockTime(UnLockType::Diamond); }, Refusal::ReadyToOpen},
    {"skip short of diamonds", [] { FirstThreeOpen(), BuildStarted(4, 1, 10); }, nullptr,
     [] { return Floor(4).SkipRefusal(UnLockType::Diamond); },
     [] { return Floor(4).TrySkipUnlockTime(UnLockType::Diamond); }, Refusal::NotEnoughDiamonds},
    {"skip after an advertisement", [] { FirstThreeOpen(), BuildStarted(4, 1, 10); }, nullptr,
     [] { return Floor(4).SkipRefusal(UnLockType::AD); }, [] { return Floor(4).TrySkipUnlockTime(UnLockType::AD); },
     Refusal::None},
    // A first floor whose build ended while its second charge could not be paid: the skip opens it.
    {"skip of a first floor waiting for its charge",
     [] {
       // All ten floors of factory 1 are open and the build of floor 11 in factory 2 began an hour
       // ago. The played step stays null, so no money arrives for the charge and only the skip can
       // open the floor.
       for (int id = 1; id <= 10; ++id) Open(id, 1, 1);
       BuildStarted(11, 2, 3600);
     },
     nullptr, [] { return Floor(11).SkipRefusal(UnLockType::AD); },
     [] { return Floor(11).TrySkipUnlockTime(UnLockType::AD) && Floor(11).Level() == 1; }, Refusal::None},
    {"prestige of a locked floor", nullptr, nullptr, [] { return Floor(1).PrestigeRefusal(); }, nullptr,
     Refusal::NotOpen},
    {"prestige below level 25", [] { Open(1, 1, 24); }, nullptr, [] { return Floor(1).PrestigeRefusal(); }, nullptr,
     Refusal::NotAtMax},
    {"prestige with every stage taken",
     [] {
       // Level 25 alone would allow a prestige, as the next row shows. The stage already saved is
       // what turns the answer into PrestigeMax.
       Open(1, 1, 25);
       LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorPrestigeLevel, 1, 1), 1);
     },
     nullptr, [] { return Floor(1).PrestigeRefusal(); }, nullptr, Refusal::PrestigeMax},
    {"prestige offered", [] { Open(1, 1, 25); }, nullptr, [] { return Floor(1).PrestigeRefusal(); }, nullptr,
     Refusal::None},
    // ---- research (a bought level takes no checks of its own: the window asks first) ----
    {"research of another world", nullptr, Rich, [] { return Research(3).UpgradeRefusal(); }, nullptr,
     Refusal::OtherWorld},
    {"research at its highest level",
     [] { LocalSave::SetInt(SaveKeys::FromFormat(SaveKeys::UpgradeLevelFormat, 1), 25); }, Rich,
     [] { return Research(1).UpgradeRefusal(); }, nullptr, Refusal::AtMax},
    {"research short of cash", nullptr, nullptr, [] { return Research(1).UpgradeRefusal(); }, nullptr,
     Refusal::NotEnoughCash},
    {"epic research short of diamonds", nullptr, [] { Wallet().SetGold(1e15); },
     [] { return Research(2).UpgradeRefusal(); }, nullptr, Refusal::NotEnoughDiamonds},
    {"research paid", nullptr, Rich, [] { return Research(1).UpgradeRefusal(); }, [] { return ResearchBought(1); },
     Refusal::None},
    // ---- CEOs ----
    {"the first hire", nullptr, nullptr, [] { return CEOMgr::Instance().HireRefusal(); }, Hired, Refusal::None},
    {"a hire short of diamonds", nullptr, [] { CEOMgr::Instance().RandomHire(false); },
     [] { return CEOMgr::Instance().HireRefusal(); }, Hired, Refusal::NotEnoughDiamonds},
    // Vic is the free first hire; Sue is hired already and Carl's weight is 0.
    {"a hire with nobody left to draw", [] { CeoHired(3); },
     [] {
       // The free hire has to come before Rich. The diamonds then make a second hire affordable,
       // so the refusal can only come from there being nobody to draw.
       CEOMgr::Instance().RandomHire(false);
       Rich();
     },
     [] { return CEOMgr::Instance().HireRefusal(); }, Hired, Refusal::NothingToGrant},
    {"a hire with every CEO hired", [] { CeoHired(1), CeoHired(2), CeoHired(3); }, Rich,
     [] { return CEOMgr::Instance().HireRefusal(); }, Hired, Refusal::NothingToGrant},
    {"a level of a CEO not hired", nullptr, Rich, [] { return Ceo(2).UpgradeRefusal(); }, nullptr,
     Refusal::NotHired},
    {"a level of a CEO at the top", [] { LocalSave::SetInt(SaveKeys::WithId(SaveKeys::CEOLevelPrefix, 1), 5); }, Rich,
     [] { return Ceo(1).UpgradeRefusal(); }, nullptr, Refusal::AtMax},
    {"a CEO level short of diamonds", [] { CeoHired(1); }, nullptr, [] { return Ceo(1).UpgradeRefusal(); },
     [] { return CeoLevelBought(1); }, Refusal::NotEnoughDiamonds},
    {"a CEO level paid", [] { CeoHired(1); }, Rich, [] { return Ceo(1).UpgradeRefusal(); },
     [] { return CeoLevelBought(1); }, Refusal::None},
    // ---- boost items ----
    {"a boost item out of stock", nullptr, nullptr, [] { return BoostMgr::Instance().GetInfo(1)->UseRefusal(); },
     BoostUsed, Refusal::NoneInStock},
    {"a boost item in stock", nullptr, [] { BoostMgr::Instance().GetInfo(1)->SetBoostBackpack(1); },
     [] { return BoostMgr::Instance().GetInfo(1)->UseRefusal(); }, BoostUsed, Refusal::None},
    // ---- the shop ----
    {"a boost item naming no boost", nullptr, Rich, [] { return Item(102).BuyRefusal(); },
     [] { return Item(102).Buy(); }, Refusal::NothingToGrant},
    {"an item priced by a task", nullptr, Rich, [] { return Item(201).BuyRefusal(); }, [] { return Item(201).Buy(); },
     Refusal::NotForSale},
    {"an item short of diamonds", nullptr, nullptr, [] { return Item(1).BuyRefusal(); }, [] { return Item(1).Buy(); },
     Refusal::NotEnoughDiamonds},
    {"an item paid", nullptr, Rich, [] { return Item(101).BuyRefusal(); }, [] { return Item(101).Buy(); },
     Refusal::None},
    // ---- missions and achievements ----
    {"an empty mission slot", nullptr, nullptr, [] { return Slot(1).ClaimRefusal(); }, [] { return MissionPaid(1); }, Refusal::Empty},
    {"a mission short of its target", nullptr, nullptr, [] { return Slot(0).ClaimRefusal(); }, [] { return MissionPaid(0); },
     Refusal::NotComplete},
    {"a complete mission", nullptr,
     [] {
       // Replaces the mission drawn at the start with a fixed one, so the result does not hang on
       // the draw. Adding 10 to a target of 10 also shows that reaching it exactly is enough.
       Slot(0).SetData(MissionType::Earn, 10.0, 5);
       Slot(0).AddValue(10.0);
     },
     [] { return Slot(0).ClaimRefusal(); }, [] { return MissionPaid(0); }, Refusal::None},
    {"an achievement short of its condition", nullptr, [] { Produce(3); },
     [] { return Achievement().ClaimRefusal(); }, AchievementCollected, Refusal::NotComplete},
    {"an achievement reached", nullptr, [] { Produce(4); }, [] { return Achievement().ClaimRefusal(); },
     AchievementCollected, Refusal::None},
    {"an achievement collected", nullptr,
     [] {
       // Four products meet the condition and Complete collects the reward, so the query finds an
       // achievement that is met but already paid.
       Produce(4);
       Achievement().Complete();
     },
     [] { return Achievement().ClaimRefusal(); }, nullptr, Refusal::AlreadyCollected},
    {"an achievement abandoned", nullptr, [] { AchievementMgr::Instance().Skip(101); },
     [] { return Achievement().ClaimRefusal(); }, nullptr, Refusal::Abandoned},
    // ---- the wheel and the advertisements ----
    {"a spin without an advertisement", nullptr, nullptr, [] { return SpinMgr::Instance().SpinRefusal(); }, nullptr,
     Refusal::NoAdvertisement},
    {"a spin with no prize to draw", nullptr,
     [] {
       // The rows are emptied first and the manager is then initialised again, so that it starts
       // with no prizes. No advertisement is ready here either, as in the row above, so the case
       // also fixes that the missing prize is named before the missing advertisement.
       RefSpin::cacheMap.clear();
       SpinMgr::Instance().Init();
     },
     [] { return SpinMgr::Instance().SpinRefusal(); }, nullptr, Refusal::NothingToGrant},
    {"a rewarded placement without an advertisement", nullptr, nullptr, [] { return RewardADRefusal(); }, nullptr,
     Refusal::NoAdvertisement},
};

// Each row of the table runs as a test of its own with its own set-up and tear-down, so no row
// depends on what an earlier one did.
class RefusalTest : public FeatureTest, public ::testing::WithParamInterface<Case> {
protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // The main scene is shared by the whole process. Resetting it here and again in TearDown keeps
    // objects of one case out of the next.
    eng::Scene::resetMain();
    LoadStandardGame();
    // Row 1 is ordinary research of world 100, paid in cash. Row 2 is epic and costs diamonds, so
    // cash alone leaves it refused. Row 3 belongs to world 101 and is refused however rich the
    // player is.
    Load<RefUpgrade>(Table("Index\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate",
                           "1\t100\tCommon\tA\ti\t-\t1\t0.05\tRevenue\t25\t1\n"
                           "2\t0\tEpic\tB\ti\t-\t10\t0.05\tRevenue\t25\t1\n"
                           "3\t101\tCommon\tC\ti\t-\t1\t0.05\tRevenue\t25\t1\n"));
    Load<RefCEOSkill>(Table("Index\tCEOSkillType\tDesc\tAdd", "1\tProfits\tIncome {0}%\t0.1\n"));
    // The Probability column is the weight of the draw: Vic has 10, Sue 5 and Carl 0, so Carl can
    // never be drawn although he is not hired.
    Load<RefCEO>(Table("Index\tName\tSkills\tProbability\tCost\tIcon\tDesc\tBuildingID\tBuildingName",
                       "1\tVic\t1\t10\t10\tceo_01\t-\t0\tHQ\n2\tCarl\t1\t0\t12\tceo_02\t-\t0\tBuild\n"
                       "3\tSue\t1\t5\t12\tceo_03\t-\t0\tShop\n"));
    Load<RefBoost>(Table("Index\tBoostType\tMultiple\tTime\tIconStr", "1\tBoost_x2\t2\t600\tboost_x2\n"));
    // Item 102 names boost 99 while the only boost row is 1, so it has nothing to give. Item 201
    // is priced by a task and not in diamonds.
    Load<RefShop>(Table("ItemId\tUnLockType\tItemType\tParam\tValue\tDesc",
                        "1\tDiamond\tTimeWarp\t15\t1800\t30 min\n101\tDiamond\tBoost\t25\t1\t1 h\n"
                        "102\tDiamond\tBoost\t5\t99\tbroken\n201\tTask\tTimeWarp\t7\t60\ttask\n"));
    // The 4 is the number of products needed, which Produce(3) misses by one.
    LoadAchievements("1\t100\tProduct\tMake {0}\t1\t4\t0.5\t1\n");
    Load<RefSpin>(Table("Index\tRewardType\tValue\tProbability", "1\tCoin\t300\t1\n"));
  }
  void TearDown() override {
    eng::Scene::resetMain();
    FeatureTest::TearDown();
  }
  // The managers in the order of the game's start-up.
  static void Start() {
    CurrencyMgr::Instance().Init();
    MissionMgr::Instance().Init();
    CEOMgr::Instance().Init();
    UpgradeMgr::Instance().Init();
    AchievementMgr::Instance().Init();
    BoostMgr::Instance().Init();
    ShopMgr::Instance().Init();
    SpinMgr::Instance().Init();
    FactoryMgr::Instance().Init();
  }
};

TEST_P(RefusalTest, TheQueryNamesTheReasonAndTheOperationAgrees) {
  const Case& c = GetParam();
  // The save has to be written before Start, because the managers read it as they are initialised.
  if (c.saved) c.saved();
  Start();
  if (c.played) c.played();
  // The query is asked before the operation runs, since a successful operation may change the
  // answer, for example from None to AlreadyOpen.
  EXPECT_EQ(c.query(), c.expected);
  if (!c.act) return;
  // Read after the played step, so the money given or spent there is not taken for a change made
  // by the operation.
  const double gold = Wallet().Gold(), diamonds = Wallet().Diamond();
  // Both directions are checked: a reason must come with a refusal, and None must come with
  // success.
  EXPECT_EQ(c.act(), c.expected == Refusal::None);
  // An operation that went ahead may spend or pay, so the balances are compared for refusals only.
  if (c.expected == Refusal::None) return;
  EXPECT_EQ(Wallet().Gold(), gold);
  EXPECT_EQ(Wallet().Diamond(), diamonds);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, RefusalTest, ::testing::ValuesIn(kCases));

} // namespace
