/*
 * Follows a closed floor until it opens, with or without a build time, and checks what each stage
 * costs. A floor with a build time goes from Lock to WaitCutDown when it is paid for, to
 * CompleteCutDown when its timer ends, and to Unlock on a second paid TryUnlock; the first floor
 * of a factory goes straight from WaitCutDown to Unlock. The saved timer is a start time in
 * seconds, checked once a second as RunSeconds moves the game on. Skips by diamonds or
 * advertisement and the prestige reset are covered as well.
 */
#include "game/model/FloorInfo.h"

#include "game/core/TimeMgr.h"

#include "EconomyFixture.h"

namespace {

class FloorUnlockTest : public StandardGameTest {
protected:
  // Factory 1 open up to floor `open` at level 1.
  static void OpenFloorsUpTo(int open) {
    for (int id = 1; id <= open; ++id) OpenFloor(id, 1);
  }
  // The same second-based clock the floors compare their timers with, so start times can be placed
  // relative to it.
  static std::int64_t Now() { return TimeMgr::GetTimeStamp(true); }
};

TEST_F(FloorUnlockTest, AFloorWithoutBuildTimeOpensAtOnceForItsCost) {
  OpenFloorsUpTo(1);
  InitEconomy();
  Wallet().SetGold(8000);
  EXPECT_FALSE(Floor(3).CanUnlock());
  EXPECT_TRUE(Floor(2).TryUnlock(false, false));
  EXPECT_EQ(Floor(2).State, FloorState::Unlock);
  EXPECT_EQ(Floor(2).Level(), 1);
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_EQ(Floor(2).UnlockTime(), 0);
  EXPECT_FALSE(Floor(2).TryUnlock(false, false));  // already open
}

TEST_F(FloorUnlockTest, ABuildIsChargedWhenItStartsAndAgainWhenItCompletes) {
  OpenFloorsUpTo(3);
  InitEconomy();
  const double cost = Floor(4).GetUnlockCost();  // 10^5 × 2 × (3 × 3 + 1)
  ASSERT_EQ(cost, 2e6);
  // Two full charges: one is taken at the start of the build, the other at its completion.
  Wallet().SetGold(2 * cost);
  MsgRecorder messages({SendType::RefreshFloorView, SendType::CheckUnlockTimeChange, SendType::FloorUnlock});

  // False does not mean that nothing happened: TryUnlock returns true only when the floor is open
  // afterwards. Here the cash was taken and the timer started.
  EXPECT_FALSE(Floor(4).TryUnlock(false, false));
  EXPECT_EQ(Floor(4).State, FloorState::WaitCutDown);
  EXPECT_EQ(Floor(4).UnlockTime(), Now());
  EXPECT_EQ(LocalSave::GetString("FLOOR_UNLOCK_TIME_4_1", ""), std::to_string(Now()));
  EXPECT_EQ(Wallet().Gold(), cost);
  EXPECT_EQ(messages.types(), (std::vector{SendType::RefreshFloorView}));
  EXPECT_FALSE(std::any_cast<bool>(messages.all()[0].args.at(1)));  // the build has started

  messages.clear();
  RunSeconds(1.0);
  EXPECT_EQ(messages.types(), (std::vector{SendType::CheckUnlockTimeChange}));
  EXPECT_NEAR(Floor(4).GetUnlockTimeProgress(), 1.0f / 600.0f, 1e-6f);

  // With the second already played this makes 601 s, just past the 600 s build.
  RunSeconds(600.0);
  EXPECT_EQ(Floor(4).State, FloorState::CompleteCutDown);
  ASSERT_EQ(messages.of(SendType::RefreshFloorView).size(), 1u);
  EXPECT_TRUE(std::any_cast<bool>(messages.of(SendType::RefreshFloorView)[0].args.at(1)));  // and is over
  // The end of the timer does not open the floor; it stays at level 0 until the second TryUnlock
  // is paid.
  EXPECT_EQ(Floor(4).Level(), 0);

  EXPECT_TRUE(Floor(4).TryUnlock(false, false));
  EXPECT_EQ(Floor(4).State, FloorState::Unlock);
  EXPECT_EQ(Floor(4).UnlockTime(), 0);
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_EQ(messages.of(SendType::FloorUnlock).size(), 1u);
}

TEST_F(FloorUnlockTest, TheFirstFloorOfAFactoryCompletesItsOwnBuildAndPaysAgain) {
  OpenFloorsUpTo(10);
  InitEconomy();
  FloorInfo& first = Floor(11);
  const double cost = first.GetUnlockCost();
  ASSERT_EQ(cost, 62e12);  // not free: factory 2 is not the world's first factory
  // One and a half charges: 93e12 less the first 62e12 leaves 31e12, too little for the second.
  Wallet().SetGold(cost + cost / 2);
  EXPECT_FALSE(first.TryUnlock(false, false));
  EXPECT_EQ(first.State, FloorState::WaitCutDown);

  RunSeconds(121.0);  // two minutes, but the second charge cannot be paid
  // A build that cannot be paid for stays in WaitCutDown and is tried again at a later tick, so it
  // is neither lost nor opened unpaid.
  EXPECT_EQ(first.State, FloorState::WaitCutDown);
  EXPECT_EQ(first.Level(), 0);

  // Tops the cash up to exactly one charge. The next one-second tick then completes the floor
  // without another TryUnlock.
  Wallet().AddCoin(cost / 2);
  RunSeconds(1.0);
  EXPECT_EQ(first.State, FloorState::Unlock);
  EXPECT_EQ(first.Level(), 1);
  EXPECT_EQ(first.UnlockTime(), 0);
  EXPECT_EQ(Wallet().Gold(), 0.0);
}

TEST_F(FloorUnlockTest, ATimerThatRanOutWhileTheGameWasClosedFinishesWithinASecond) {
  OpenFloorsUpTo(3);
  LocalSave::SetTime("FLOOR_UNLOCK_TIME_4_1", Now() - 3600);
  InitEconomy();
  EXPECT_EQ(Floor(4).State, FloorState::WaitCutDown);
  // Loading does not settle an expired timer; the once-a-second check does. Nothing may change
  // after 0.75 s, and the full second brings the completion.
  RunSeconds(0.75);
  EXPECT_EQ(Floor(4).State, FloorState::WaitCutDown);
  RunSeconds(0.25);
  EXPECT_EQ(Floor(4).State, FloorState::CompleteCutDown);
}

TEST_F(FloorUnlockTest, ASetBackClockHoldsTheProgressAtZero) {
  OpenFloorsUpTo(3);
  LocalSave::SetTime("FLOOR_UNLOCK_TIME_4_1", Now() + 100);
  InitEconomy();
  EXPECT_EQ(Floor(4).GetUnlockTimeProgress(), 0.0f);
  // A start 100 s in the future would leave 700 s, or 11 whole minutes and 60 diamonds. Elapsed
  // time is held at 0, so the price stays at that of the full build: 10 × 5 + 5 = 55.
  EXPECT_EQ(Floor(4).GetSkipUnlockTimeCost(), 55.0);
}

TEST_F(FloorUnlockTest, SkippingCostsFiveDiamondsPerWholeMinuteLeftPlusFive) {
  OpenFloorsUpTo(3);
  InitEconomy();
  struct Case {
    int elapsedSeconds;  // of the 10-minute build of floor 4
    double cost;
  };
  const Case cases[] = {{0, 55}, {588, 5}, {540, 10}, {426, 15}, {600, 5}, {5000, 5}};
  // Started minutes are dropped: after 426 s, 174 s remain, which is 2 whole minutes and 2 × 5 + 5
  // = 15. With 12 s left, or long after the end, only the fixed 5 remains.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsedSeconds);
    // Moving the start back gives the elapsed time without running the clock, so the cases do not
    // affect each other.
    Floor(4).SetUnlockTime(Now() - c.elapsedSeconds);
    EXPECT_EQ(Floor(4).GetSkipUnlockTimeCost(), c.cost);
  }
}

TEST_F(FloorUnlockTest, ADiamondSkipPaysAndLeavesTheBuildToComplete) {
  OpenFloorsUpTo(3);
  InitEconomy();
  Wallet().SetGold(4e6);
  // One diamond short of the 55 a fresh ten-minute build costs to skip.
  Wallet().SetDiamond(54);
  Floor(4).TryUnlock(false, false);
  EXPECT_FALSE(Floor(4).CanSkipUnlockTime());
  EXPECT_FALSE(Floor(4).TrySkipUnlockTime(UnLockType::Diamond));
  EXPECT_EQ(Wallet().Diamond(), 54.0);

  Wallet().SetDiamond(60);
  MsgRecorder messages({SendType::RefreshFloorView, SendType::FloorUpgrade, SendType::MissionValueAdd});
  EXPECT_TRUE(Floor(4).TrySkipUnlockTime(UnLockType::Diamond));
  EXPECT_EQ(Wallet().Diamond(), 5.0);
  EXPECT_EQ(Floor(4).State, FloorState::CompleteCutDown);
  // The skip works by moving the start back a whole build time, so the timer itself reads as
  // finished.
  EXPECT_EQ(Floor(4).UnlockTime(), Now() - 600);
  // MissionValueAdd is listened for and absent: diamonds spent on a skip do not count towards a
  // mission.
  EXPECT_EQ(messages.types(), (std::vector{SendType::RefreshFloorView, SendType::FloorUpgrade}));

  // A finished timer has nothing left to skip: no second charge.
  EXPECT_FALSE(Floor(4).TrySkipUnlockTime(UnLockType::Diamond));
  EXPECT_EQ(Wallet().Diamond(), 5.0);

  EXPECT_TRUE(Floor(4).TryUnlock(false, false));
  EXPECT_EQ(Wallet().Gold(), 0.0);
}

TEST_F(FloorUnlockTest, AnAdvertisementSkipIsFreeAndOnAFirstFloorOpensItAtOnce) {
  OpenFloorsUpTo(10);
  InitEconomy();
  // Enough for the charge at the start and nothing more. A timer running out on this floor would
  // need a second charge, but the advertisement skip opens it without one.
  Wallet().SetGold(62e12);
  Floor(11).TryUnlock(false, true);
  EXPECT_TRUE(Floor(11).IsAdUnlock);
  MsgRecorder messages({SendType::FloorUnlock, SendType::GoldChange});
  EXPECT_TRUE(Floor(11).TrySkipUnlockTime(UnLockType::AD));
  EXPECT_EQ(Floor(11).State, FloorState::Unlock);
  EXPECT_EQ(Floor(11).Level(), 1);
  EXPECT_EQ(Wallet().Gold(), 0.0);  // the first charge only
  EXPECT_EQ(messages.of(SendType::FloorUnlock).size(), 1u);
}

TEST_F(FloorUnlockTest, NoTimerNoSkipAndNoCashNoUnlock) {
  OpenFloorsUpTo(3);
  InitEconomy();
  Wallet().SetDiamond(1000);
  MsgRecorder messages({SendType::RefreshFloorView, SendType::FloorUpgrade, SendType::GoldChange,
                        SendType::DiamondChange});
  EXPECT_FALSE(Floor(4).TrySkipUnlockTime(UnLockType::Diamond));
  EXPECT_FALSE(Floor(4).TrySkipUnlockTime(UnLockType::AD));
  // No cash was given, so the build must not start and no message may go out.
  EXPECT_FALSE(Floor(4).TryUnlock(false, false));  // 2 000 000 needed
  EXPECT_EQ(Floor(4).State, FloorState::Lock);
  EXPECT_TRUE(messages.all().empty());
}

TEST_F(FloorUnlockTest, SkipTimeOpensAFloorWithABuildTimeAtOnce) {
  OpenFloorsUpTo(3);
  InitEconomy();
  Wallet().SetGold(2e6);
  // The first argument passes over the build time: a single charge opens the floor and no timer is
  // left behind.
  EXPECT_TRUE(Floor(4).TryUnlock(true, false));
  EXPECT_EQ(Floor(4).State, FloorState::Unlock);
  EXPECT_EQ(Floor(4).UnlockTime(), 0);
}

TEST_F(FloorUnlockTest, PrestigeResetsToLevelOneAndDoublesGainAndCost) {
  LocalSave::SetInt("FLOOR_LEVEL_1_1", 25);
  InitEconomy();
  FloorInfo& floor = Floor(1);
  EXPECT_FALSE(floor.IsPrestigeMax());
  MsgRecorder messages({SendType::FloorPrestigeUpgrade, SendType::TrySetTotalSecondIncome});
  eng::log::Capture capture;
  floor.PrestigeUpgrade();
  EXPECT_EQ(floor.Level(), 1);
  EXPECT_EQ(floor.PrestigeLv(), 1);
  EXPECT_EQ(LocalSave::GetInt("FLOOR_PRESTIGE_LEVEL_1_1", 0), 1);
  EXPECT_EQ(floor.Gain(), 40.0);
  EXPECT_EQ(floor.GetUpgradeCost(), 240.0);
  // The income sums are already up to date when the call returns: a gain of 40 every 2 s is 20 per
  // second. They are set without TrySetTotalSecondIncome, which the recorder would have caught.
  EXPECT_DOUBLE_EQ(Factory(1).FloorsPerSecondIncome, 20.0);
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, 20.0);
  EXPECT_TRUE(floor.IsPrestigeMax());
  EXPECT_EQ(messages.types(), (std::vector{SendType::FloorPrestigeUpgrade}));
  EXPECT_EQ(analytics.design, (std::vector<std::string>{"PrestigeUp:0001_001"}));
  EXPECT_EQ(Floor(10).IsPrestigeMax(), false);
  // Profit doubles with each prestige level, so three levels give 2^3 = 8.
  EXPECT_EQ(floor.GetPrestigeProfit(3), 8.0);
}

TEST_F(FloorUnlockTest, TheFirstFloorOfTheWorldsFirstFactoryIsFreeEvenWithABuildTime) {
  // Gives floor 1 a build time of 2 minutes. The rows have to be loaded before InitEconomy creates
  // the floors from them.
  LoadFloors(FloorRows({{1, 1, 1, 2}, {2, 1, 1, 0}}));
  InitEconomy();
  EXPECT_TRUE(Floor(1).IsFreeCost());
  EXPECT_FALSE(Floor(1).TryUnlock(false, false));
  EXPECT_EQ(Floor(1).State, FloorState::WaitCutDown);
  // No cash was ever added, so the floor can complete by itself only because both of its charges
  // are 0.
  RunSeconds(121.0);
  EXPECT_EQ(Floor(1).State, FloorState::Unlock);
  EXPECT_EQ(Floor(1).Level(), 1);
}

} // namespace
