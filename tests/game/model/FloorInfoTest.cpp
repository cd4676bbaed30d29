/*
 * Checks what a floor derives from its level, prestige and table row: state, gain, income, upgrade
 * and unlock costs, machine step, and the messages sent when it is opened, upgraded or sells a
 * product. The tests put saved levels and timers in place first and call InitEconomy afterwards,
 * because floors take their state from the save at that point. The wallet is then set to a chosen
 * amount, and a MsgRecorder captures what follows. Many expected values are exact, so a change to
 * a formula or to the order of messages shows up here.
 */
#include "game/model/FloorInfo.h"

#include "game/core/TimeMgr.h"

#include "EconomyFixture.h"

namespace {

using FloorTest = StandardGameTest;

TEST_F(FloorTest, AFreshFloorIsLockedAndWorthNothing) {
  InitEconomy();
  const FloorInfo& floor = Floor(2);
  EXPECT_EQ(floor.State, FloorState::Lock);
  EXPECT_EQ(floor.Level(), 0);
  EXPECT_EQ(floor.Gain(), 0.0);
  EXPECT_EQ(floor.GetPerSecondIncome(), 0.0);
  EXPECT_EQ(floor.GetUpgradeCost(), 0.0);
  EXPECT_EQ(floor.CurStepLevel, 1);
}

TEST_F(FloorTest, TheSavedLevelWinsOverASavedTimer) {
  // Floor 3 has both a level and a timer and must come up open. Floor 4 has a timer alone, so it
  // is still being built. Timers are stored in whole seconds, hence the division of kStartMillis
  // by 1000.
  OpenFloor(3, 1, 3);
  LocalSave::SetTime(SaveKeys::FloorKey("FLOOR_UNLOCK_TIME", 3, 1), kStartMillis / 1000);
  LocalSave::SetTime(SaveKeys::FloorKey("FLOOR_UNLOCK_TIME", 4, 1), kStartMillis / 1000);
  LocalSave::SetString(SaveKeys::FloorKey("FLOOR_UNLOCK_TIME", 5, 1), "12:00");  // damaged: no timer
  InitEconomy();
  EXPECT_EQ(Floor(3).State, FloorState::Unlock);
  EXPECT_EQ(Floor(3).Level(), 3);
  EXPECT_EQ(Floor(4).State, FloorState::WaitCutDown);
  EXPECT_EQ(Floor(5).State, FloorState::Lock);
  EXPECT_EQ(Floor(5).UnlockTime(), 0);
}

TEST_F(FloorTest, GainsAndCostsFollowTheFloorFormulas) {
  struct Case {
    int floorId, factory, level, prestige;
    double gain, upgradeCost;
  };
  // Gain 2 × 10^(id−1) × (10 + 7(L−1)) × 2^prestige; cost 10^id × 12 × grind × L × 2^prestige.
  const Case cases[] = {
      {1, 1, 1, 0, 20, 120},       {1, 1, 2, 0, 34, 240},       {1, 1, 24, 0, 342, 2880},
      {1, 1, 25, 0, 356, 3000},    {2, 1, 1, 0, 200, 2400},     {1, 1, 1, 1, 40, 240},
      {11, 2, 1, 0, 20e10, 12e11 * 10}, {3, 1, 7, 2, 4 * 2e2 * 52, 4 * 1e3 * 12 * 3 * 7},
  };
  // Two cases traced: floor 3 at level 7 with prestige 2 gains 2 × 10^2 × (10 + 7 × 6) × 4 = 41
  // 600, and costs 10^3 × 12 × 3 × 7 × 4 = 1 008 000. Floor 1 at level 25 still reports a cost of
  // 3000, although no further level can be bought.
  for (const Case& c : cases) {
    SCOPED_TRACE("floor " + std::to_string(c.floorId) + " level " + std::to_string(c.level));
    LocalSave::DeleteAll();
    // Save and managers are both cleared before the case's own values are written. Otherwise a
    // level or prestige from the previous case would be read back by InitEconomy.
    ISingleton::ResetAll();
    OpenFloor(c.floorId, c.factory, c.level);
    LocalSave::SetInt(SaveKeys::FloorKey("FLOOR_PRESTIGE_LEVEL", c.floorId, c.factory), c.prestige);
    InitEconomy();
    EXPECT_DOUBLE_EQ(Floor(c.floorId).Gain(), c.gain);
    EXPECT_DOUBLE_EQ(Floor(c.floorId).GetUpgradeCost(), c.upgradeCost);
  }
}

TEST_F(FloorTest, IncomePerSecondIsGainOverTheIntervalAndTriplesOnScreenDuringTheBoost) {
  LoadSpeeds("1\t1\n2\t1.25\n");
  OpenFloor(1, 1, 2);
  InitEconomy();
  FloorInfo& floor = Floor(1);
  // A product takes 2 seconds divided by the speed of the floor's level: 2 / 1.25 = 1.6 s at level
  // 2. With a gain of 34 that makes 21.25 per second.
  EXPECT_FLOAT_EQ(floor.ProductTime(), 1.6f);
  EXPECT_DOUBLE_EQ(floor.GetPerSecondIncome(), 34.0 / 1.6f);
  Send::SendMsg(SendType::OpenBoost);
  EXPECT_DOUBLE_EQ(floor.GetPerSecondIncome(), 3 * 34.0 / 1.6f);
  // The boost multiplies the displayed income only; the base figure has to stay unboosted so that
  // a caller can apply multipliers itself without counting them twice.
  EXPECT_DOUBLE_EQ(floor.GetBaseSecondIncome(), 34.0 / 1.6f);
}

// A product-speed cell that is 0 or negative would stop the floor or make a product every frame.
TEST_F(FloorTest, ASpeedOfZeroOrLessCountsAsAMissingRow) {
  // Rows loaded earlier have to go, or level 3 could find a speed and would not test the
  // missing-row case. The two bad rows are loaded once, outside the loop, because resetting the
  // managers leaves the tables in place.
  RefProduct::cacheMap.clear();
  LoadSpeeds("1\t0\n2\t-1\n");
  for (const int level : {1, 2, 3}) {  // 3: no row at all
    SCOPED_TRACE(level);
    LocalSave::DeleteAll();
    ISingleton::ResetAll();
    OpenFloor(1, 1, level);
    InitEconomy();
    // The fallback speed is 0.55, which gives about 3.64 s per product.
    EXPECT_FLOAT_EQ(Floor(1).ProductTime(), 2.0f / 0.55f);
    EXPECT_FLOAT_EQ(Floor(1).GetSpeed(), 0.55f);
  }
}

TEST_F(FloorTest, UnlockCostsUseTheGrindRateOfTheFloorBelow) {
  InitEconomy();
  EXPECT_EQ(Floor(1).GetUnlockCost(), 0.0);
  EXPECT_EQ(Floor(2).GetUnlockCost(), 8000.0);     // 10^3 × 2 × (1 × 3 + 1)
  EXPECT_EQ(Floor(3).GetUnlockCost(), 140000.0);   // 10^4 × 2 × (2 × 3 + 1)
  // The floor below is looked up by its overall id, across the factory border: floor 10 has grind
  // rate 10, so the factor is 10 × 3 + 1 = 31.
  EXPECT_EQ(Floor(11).GetUnlockCost(), 62e12);     // first floor of the second factory: 10^12 × 2 × 31
  EXPECT_EQ(Floor(21).GetUnlockCost(), 0.0);       // no floor 20 in the table to price it by
}

TEST_F(FloorTest, UpgradingPaysTheCostExactlyAndLevelsUp) {
  OpenFloor(1, 1, 1);
  InitEconomy();
  // Exactly the price of level 1, so having just enough must count as enough.
  Wallet().SetGold(120);
  // The recorder starts after SetGold, which keeps the test's own change of cash out of the
  // expected list. UnlockFloorSuccess is listened for to prove that a plain level-up does not send
  // it.
  MsgRecorder messages({SendType::GoldChange, SendType::FloorUpgrade, SendType::TrySetTotalSecondIncome,
                        SendType::ShowRate, SendType::UnlockFloorSuccess});
  EXPECT_TRUE(Floor(1).TryUpgrade());
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_EQ(Floor(1).Level(), 2);
  EXPECT_EQ(LocalSave::GetInt("FLOOR_LEVEL_1_1", 0), 2);
  EXPECT_EQ(Floor(1).Gain(), 34.0);
  // The charge comes first, then the income total, and only then the news of the upgrade, so a
  // receiver of FloorUpgrade already finds the cash and the total up to date.
  EXPECT_EQ(messages.types(), (std::vector{SendType::GoldChange, SendType::TrySetTotalSecondIncome,
                                           SendType::FloorUpgrade, SendType::ShowRate}));
  EXPECT_EQ(std::any_cast<int>(messages.of(SendType::FloorUpgrade)[0].args.at(0)), 1);
  EXPECT_EQ(std::any_cast<int>(messages.of(SendType::FloorUpgrade)[0].args.at(1)), 1);
  EXPECT_EQ(std::any_cast<int>(messages.of(SendType::ShowRate)[0].args.at(1)), 2);
}

TEST_F(FloorTest, UpgradeRefusalsChargeNothingAndSayNothing) {
  OpenFloor(1, 1, 25);
  OpenFloor(2, 1, 1);
  LocalSave::SetTime(SaveKeys::FloorKey("FLOOR_UNLOCK_TIME", 4, 1), TimeMgr::GetTimeStamp(true));
  InitEconomy();
  // Plenty of cash, so the first two refusals can come only from the level cap and from the
  // unfinished build.
  Wallet().SetGold(1e9);
  MsgRecorder messages({SendType::GoldChange, SendType::FloorUpgrade, SendType::MissionValueAdd});
  EXPECT_TRUE(Floor(1).IsMax());
  EXPECT_FALSE(Floor(1).CanUpgrade());
  EXPECT_FALSE(Floor(1).TryUpgrade());  // at 25
  EXPECT_FALSE(Floor(4).TryUpgrade());  // building
  Wallet().SetGold(2399);
  // The recorder was already running when SetGold lowered the cash, so its list is emptied before
  // the refusal for lack of cash is tested.
  messages.clear();
  EXPECT_FALSE(Floor(2).TryUpgrade());  // costs 2400
  EXPECT_TRUE(messages.all().empty());
  EXPECT_EQ(Wallet().Gold(), 2399.0);
  // At the highest level the progress is full, not 0 as at the start of other steps.
  EXPECT_EQ(Floor(1).GetStepProgress(), 1.0f);
}

TEST_F(FloorTest, ManyLevelsStopAtWhatTheCashPaysAndAtTheHighestLevel) {
  struct Case {
    int floorId, level;
    double gold;
    int count;  // FloorInfo::MAX_LEVELS: as many as the cash pays
    // What GetUpgradeMany quotes, which is not always what gets bought. With 6599, "as many as the
    // cash pays" quotes 9 levels for 120 × 45 = 5400, while a fixed count of 10 is quoted in full
    // at 6600 and refused, not cut down to 9. With 119, one level is still quoted, so there is a
    // price to show. A count running past level 25 is shortened: from level 20, ten become five.
    int levels;
    double cost;
    Refusal refusal;
  };
  constexpr int kMax = FloorInfo::MAX_LEVELS;
  // Floor 1 costs 120 × L from level L: levels 1 … 10 cost 6 600 together, levels 20 … 24 cost 13 200.
  const Case cases[] = {
      {1, 1, 6600, kMax, 10, 6600, Refusal::None},         {1, 1, 6599, kMax, 9, 5400, Refusal::None},
      {1, 1, 119, kMax, 1, 120, Refusal::NotEnoughCash},   {1, 20, 1e9, kMax, 5, 13200, Refusal::None},
      {1, 1, 6600, 10, 10, 6600, Refusal::None},           {1, 1, 6599, 10, 10, 6600, Refusal::NotEnoughCash},
      {1, 20, 1e9, 10, 5, 13200, Refusal::None},           {1, 1, 120, 1, 1, 120, Refusal::None},
      {1, 25, 1e9, kMax, 0, 0, Refusal::AtMax},            {2, 0, 1e9, 10, 0, 0, Refusal::NotOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " cash " + std::to_string(c.gold) + " count " +
                 std::to_string(c.count));
    LocalSave::DeleteAll();
    ISingleton::ResetAll();
    // Level 0 stands for a floor that was never opened, which must give NotOpen however much cash
    // there is.
    if (c.level > 0) OpenFloor(c.floorId, 1, c.level);
    InitEconomy();
    Wallet().SetGold(c.gold);
    FloorInfo& floor = Floor(c.floorId);
    // The quote is taken before the purchase, since buying raises the level and with it the price
    // of what follows.
    const LevelPurchase purchase = floor.GetUpgradeMany(c.count);
    EXPECT_EQ(purchase.levels, c.levels);
    EXPECT_EQ(purchase.cost, c.cost);
    EXPECT_EQ(floor.UpgradeManyRefusal(c.count), c.refusal);
    const bool bought = c.refusal == Refusal::None;
    EXPECT_EQ(floor.TryUpgradeMany(c.count), bought);
    EXPECT_EQ(floor.Level(), c.level + (bought ? c.levels : 0));
    EXPECT_EQ(Wallet().Gold(), c.gold - (bought ? c.cost : 0.0));
  }
}

TEST_F(FloorTest, OpeningTheFirstFloorSendsItsMessagesInOrder) {
  InitEconomy();
  // RefreshFloorView is in the list although it is not expected: it belongs to builds with a
  // timer, and this floor opens at once.
  MsgRecorder messages({SendType::GoldChange, SendType::MissionValueAdd, SendType::TrySetTotalSecondIncome,
                        SendType::FloorUpgrade, SendType::UnlockFloorSuccess, SendType::ShowNewFloor,
                        SendType::ShowRate, SendType::FloorUnlock, SendType::RefreshFloorView});
  eng::log::Capture capture;
  EXPECT_TRUE(Floor(1).TryUnlock(false, false));
  EXPECT_EQ(Floor(1).State, FloorState::Unlock);
  // GoldChange and the Spend mission are sent even though the first floor costs 0. The income
  // total is updated before the floor is announced, and FloorUnlock closes the sequence.
  EXPECT_EQ(messages.types(),
            (std::vector{SendType::GoldChange, SendType::MissionValueAdd, SendType::TrySetTotalSecondIncome,
                         SendType::FloorUpgrade, SendType::UnlockFloorSuccess, SendType::MissionValueAdd,
                         SendType::ShowNewFloor, SendType::MissionValueAdd, SendType::MissionValueAdd,
                         SendType::ShowRate, SendType::FloorUnlock}));
  const auto missions = messages.of(SendType::MissionValueAdd);
  EXPECT_EQ(std::any_cast<MissionType>(missions[0].args.at(0)), MissionType::Spend);
  EXPECT_EQ(std::any_cast<MissionType>(missions[1].args.at(0)), MissionType::UnlockFactory);
  EXPECT_EQ(std::any_cast<double>(missions[1].args.at(1)), 1.0);
  EXPECT_EQ(std::any_cast<int>(missions[1].args.at(2)), 1);
  EXPECT_EQ(std::any_cast<MissionType>(missions[2].args.at(0)), MissionType::ReachFloorAny);
  EXPECT_EQ(std::any_cast<double>(missions[2].args.at(1)), 1.0);
  EXPECT_EQ(std::any_cast<int>(missions[2].args.at(2)), 0);
  EXPECT_EQ(std::any_cast<MissionType>(missions[3].args.at(0)), MissionType::ReachFloor);
  EXPECT_EQ(std::any_cast<double>(missions[3].args.at(1)), 1.0);
  EXPECT_EQ(std::any_cast<int>(missions[3].args.at(2)), 1);
  const auto unlocked = messages.of(SendType::UnlockFloorSuccess)[0].args;
  EXPECT_EQ(std::any_cast<int>(unlocked.at(0)), 1);
  EXPECT_EQ(std::any_cast<FloorState>(unlocked.at(1)), FloorState::Unlock);
  // The message carries the address of the live floor, not of a copy, so a receiver sees its later
  // changes.
  EXPECT_EQ(std::any_cast<FloorInfo*>(messages.of(SendType::ShowNewFloor)[0].args.at(0)), &Floor(1));
  EXPECT_EQ(analytics.design, (std::vector<std::string>{"FactoryUnlock:0001"}));
  EXPECT_EQ(analytics.production, (std::vector<std::pair<int, int>>{{100, 1}}));
}

TEST_F(FloorTest, TheRatePromptIsAskedOnlyWhileFloorTwoOfFactoryOneIsClosed) {
  InitEconomy();
  Wallet().SetGold(1e9);
  MsgRecorder messages({SendType::ShowRate});
  Floor(1).TryUnlock(false, false);
  Floor(1).TryUpgrade();
  // One prompt from opening the floor and one from its upgrade. The size is asserted because the
  // next lines index the second message.
  ASSERT_EQ(messages.all().size(), 2u);
  EXPECT_EQ(std::any_cast<int>(messages.all()[1].args.at(0)), 1);
  EXPECT_EQ(std::any_cast<int>(messages.all()[1].args.at(1)), 2);
  Floor(2).TryUnlock(false, false);
  Floor(1).TryUpgrade();
  Floor(2).TryUpgrade();
  // With floor 2 open, neither floor's upgrade adds a prompt.
  EXPECT_EQ(messages.all().size(), 2u);
}

TEST_F(FloorTest, StepsOfTheMachineFollowTheLevel) {
  InitEconomy();
  struct Case {
    int level, step;
    float progress;
  };
  const Case cases[] = {{0, 1, 0.0f},  {4, 1, 0.8f},  {5, 2, 0.0f},  {9, 2, 0.8f}, {10, 3, 0.0f},
                        {14, 3, 0.8f}, {15, 4, 0.0f}, {16, 4, 0.1f}, {24, 4, 0.9f}, {25, 5, 1.0f}};
  FloorInfo& floor = Floor(1);
  // Steps begin at levels 0, 5, 10, 15 and 25, and progress is the share of the way to the next
  // one: level 16 is 1 of the 10 levels from 15 to 25, so 0.1. Reaching a boundary moves to the
  // next step and restarts at 0, except at 25, where it stays at 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    floor.SetLevel(c.level);
    EXPECT_EQ(floor.GetShowStep(), c.step);
    EXPECT_FLOAT_EQ(floor.GetStepProgress(), c.progress);
  }
}

TEST_F(FloorTest, ASoldProductFillsTheBufferAndPopsUpOnlyOnScreen) {
  OpenFloor(1, 1);
  OpenFloor(11, 2);
  InitEconomy();
  MsgRecorder messages({SendType::FloorEarnCoin});
  Floor(1).AddCoin();
  Floor(11).AddCoin();
  EXPECT_EQ(Factory(1).Coin(), 20.0);
  EXPECT_EQ(Factory(2).Coin(), 20e10);
  // Both factories were credited, but only the one on screen reports the coin; factory 2 earns
  // silently.
  ASSERT_EQ(messages.all().size(), 1u);
  EXPECT_EQ(std::any_cast<int>(messages.all()[0].args.at(0)), 1);
  EXPECT_EQ(std::any_cast<double>(messages.all()[0].args.at(1)), 20.0);

  // A floor without a factory has no buffer to pay into. Selling must log an error and return, not
  // follow the null pointer.
  FloorInfo orphan(nullptr, *RefFloor::GetRef(2));
  eng::log::Capture capture;
  orphan.AddCoin();
  EXPECT_TRUE(capture.contains(eng::log::Level::Error, "Factory Info is null!"));
}

TEST_F(FloorTest, PositionsInTheFactory) {
  InitEconomy();
  EXPECT_EQ(Floor(1).GetFloorID(), 1);
  EXPECT_EQ(Floor(1).GetFloorIndex(), 0);
  EXPECT_EQ(Floor(10).GetFloorID(), 10);
  EXPECT_EQ(Floor(10).GetFloorIndex(), 9);
  // Floor() takes the overall id, while GetFloorID counts from 1 within the factory and
  // GetFloorIndex from 0. With ten floors to a factory, overall floor 12 is the second of factory
  // 2; GetProductID keeps the overall number.
  EXPECT_EQ(Floor(12).GetFloorID(), 2);
  EXPECT_EQ(Floor(12).GetFloorIndex(), 1);
  EXPECT_EQ(Floor(12).GetProductID(), 12);
}

} // namespace
