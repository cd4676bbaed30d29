/*
 * Covers the manager above the factories: which factory and world the player is in, moving between
 * them, the timed speed boost and auto-collect, offline earnings, and the income totals kept for
 * all worlds. Requests reach it as bus messages, time reaches it through Update, and the tests
 * read the results from its state, the store and the messages it sends. Tables and saved values
 * have to be in place before InitEconomy, which builds the factories from them. Tests that try
 * several saves in one loop also clear the store and reset the singletons, so that no state passes
 * from one case to the next.
 */
#include "game/model/FactoryMgr.h"

#include "game/core/TimeMgr.h"

#include "EconomyFixture.h"

namespace {

using FactoryMgrTest = StandardGameTest;

TEST_F(FactoryMgrTest, AFirstStartIsOnFactoryOneOfWorldHundred) {
  InitEconomy();
  EXPECT_EQ(Factories().CurFactoryID(), 1);
  EXPECT_EQ(Factories().CurWorldID(), 100);
  ASSERT_NE(Factories().RefWorld, nullptr);
  EXPECT_EQ(Factories().RefWorld->Index, 100);
  EXPECT_EQ(Factories().MaxWorldID(), 101);
  ASSERT_EQ(Factories().FactoryDic().size(), 3u);
  // Positions in the list start at 0, so factory 3 is at index 2.
  EXPECT_EQ(Factories().FactoryDic()[2]->FactoryID, 3);
  EXPECT_EQ(Factory(1).FloorDic().size(), 10u);
  EXPECT_FALSE(LocalSave::HasKey("CURRENT_FACTORY_ID_KEY"));  // read, not written
  // World 100 spans factories 1 to 2, which gives two points.
  EXPECT_EQ(Factories().GetPointCount(), 2);
  EXPECT_EQ(Factories().GetPortalID(), 100);
  // World 101 still lies ahead. From the last world the answer is false, as the test of entering
  // the next world shows.
  EXPECT_TRUE(Factories().IsCanPortal());
  EXPECT_FALSE(Factories().HasIncome());
}

TEST_F(FactoryMgrTest, WorldsOfFactories) {
  InitEconomy();
  EXPECT_EQ(Factories().GetWorldID(1), 100);
  EXPECT_EQ(Factories().GetWorldID(2), 100);
  EXPECT_EQ(Factories().GetWorldID(3), 101);
  EXPECT_EQ(Factories().GetWorldID(40), 101);  // past every world: the last one
}

TEST_F(FactoryMgrTest, NavigationAnswers) {
  // The expected IDs use 0 for no factory in that direction.
  struct Case {
    const char* name;
    int current;
    bool firstFloorOpen;
    int previous, next;
  };
  // The next factory needs the current one's first floor open, and it has to be in the same world:
  // from factory 2 the answer is 0 although factory 3 exists.
  const Case cases[] = {
      {"first factory, closed", 1, false, 0, 0},
      {"first factory, open", 1, true, 0, 2},
      {"last factory of the world", 2, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalSave::DeleteAll();
    // The managers are dropped before the new save is written and read; otherwise they would keep
    // the previous case's factory.
    ISingleton::ResetAll();
    LocalSave::SetInt("CURRENT_FACTORY_ID_KEY", c.current);
    // Turns the factory into its first floor: 1 gives floor 1 and 2 gives floor 11.
    if (c.firstFloorOpen) OpenFloor(c.current * 10 - 9, c.current);
    InitEconomy();
    EXPECT_EQ(Factories().GetNextFactoryID(false), c.previous);
    EXPECT_EQ(Factories().GetNextFactoryID(true), c.next);
    EXPECT_EQ(Factories().IsShowNextWorld(), c.next != 0);
    EXPECT_EQ(Factories().IsShowPreWorld(), c.previous > 0);
    // In the portal the way forward is hidden and the way back is shown, even for factory 1, which
    // has no previous factory.
    Factories().InPortal = true;
    EXPECT_FALSE(Factories().IsShowNextWorld());
    EXPECT_TRUE(Factories().IsShowPreWorld());
    EXPECT_FALSE(Factories().IShowPortalworld());
  }
}

TEST_F(FactoryMgrTest, TheNewFloorHintNeedsAnAffordableFloorWithoutATimer) {
  OpenFloor(1, 1);
  InitEconomy();
  EXPECT_FALSE(Factories().IsLastFloorCanUnlock());
  // Exactly the opening price of floor 2, the next closed floor.
  Wallet().SetGold(8000);
  EXPECT_TRUE(Factories().IsLastFloorCanUnlock());
  // The price is still covered; the build time alone turns the hint off. The floor does not count
  // as open yet, so the count below stays at 1.
  Floor(2).SetUnlockTime(5);
  EXPECT_FALSE(Factories().IsLastFloorCanUnlock());
  EXPECT_EQ(Factories().GetUnlcokFloorCount(), 1);
}

TEST_F(FactoryMgrTest, ChangingFactoryAndEnteringTheNextWorldAreSaved) {
  InitEconomy();
  MsgRecorder messages({SendType::FactoryChange, SendType::WorldChange});
  Factories().SetCurFactoryID(2);
  EXPECT_EQ(LocalSave::GetInt("CURRENT_FACTORY_ID_KEY", 0), 2);
  EXPECT_EQ(messages.types(), (std::vector{SendType::FactoryChange}));
  messages.clear();
  Factories().EnterNextWorld();
  EXPECT_EQ(Factories().CurWorldID(), 101);
  EXPECT_EQ(LocalSave::GetInt("CUR_WORLD_ID_KEY", 0), 101);
  EXPECT_EQ(Factories().CurFactoryID(), 3);
  EXPECT_EQ(Factories().RefWorld->Index, 101);
  // The world is announced before its factory. The argument of WorldChange is the new factory's
  // ID, 3, not the world's ID.
  EXPECT_EQ(messages.types(), (std::vector{SendType::WorldChange, SendType::FactoryChange}));
  EXPECT_EQ(std::any_cast<int>(messages.all()[0].args.at(0)), 3);
  EXPECT_FALSE(Factories().IsCanPortal());

  // There is no world 102: the player stays in world 101.
  eng::log::Capture capture;
  // The lookup of row 102 fails and is logged before anything changes, so the world and the
  // factory both stay as they were.
  Factories().EnterNextWorld();
  EXPECT_EQ(Factories().CurWorldID(), 101);
  EXPECT_EQ(Factories().CurFactoryID(), 3);
  EXPECT_TRUE(capture.containsPart("key:102"));

  EXPECT_FALSE(Factories().IsToNextFactory());
  // Sets a flag and writes it to the store at once; the current factory is not changed here.
  Factories().ToNextFactory();
  EXPECT_TRUE(Factories().IsToNextFactory());
  EXPECT_TRUE(LocalSave::GetBool("IsToNextFactory", false));
}

TEST_F(FactoryMgrTest, TheSpeedBoostLastsThreeHundredSecondsAndRestartsWhenOpenedAgain) {
  OpenFloor(1, 1);
  InitEconomy();
  MsgRecorder messages({SendType::SpeedBoostOpen});
  EXPECT_EQ(Factories().GetBoostSpeedMul(), 1.0f);
  Send::SendMsg(SendType::OpenBoost);
  EXPECT_TRUE(Factories().BoostOpen);
  EXPECT_EQ(Factories().GetBoostSpeedMul(), 3.0f);
  RunSeconds(250);
  EXPECT_EQ(Factories().GetBoostTime(), 50);
  // Opening again restarts the countdown at 300 s; the 50 s left are not added.
  Send::SendMsg(SendType::OpenBoost);
  EXPECT_EQ(Factories().GetBoostTime(), 300);
  RunSeconds(1);
  EXPECT_EQ(Factories().GetBoostTime(), 299);
  // 299.75 s after the restart the boost is still open, and the next frame completes the 300 s and
  // closes it.
  RunSeconds(298.75);
  EXPECT_TRUE(Factories().BoostOpen);
  RunSeconds(0.25);
  EXPECT_FALSE(Factories().BoostOpen);
  // Once closed, the remaining time reads as a full boost again, so BoostOpen has to be checked to
  // know whether one is running.
  EXPECT_EQ(Factories().GetBoostTime(), 300);
  // Two openings and one closing; the restart announces itself as another opening.
  ASSERT_EQ(messages.all().size(), 3u);
  EXPECT_TRUE(std::any_cast<bool>(messages.all()[0].args.at(0)));
  EXPECT_TRUE(std::any_cast<bool>(messages.all()[1].args.at(0)));
  EXPECT_FALSE(std::any_cast<bool>(messages.all()[2].args.at(0)));
}

TEST_F(FactoryMgrTest, AutoCollectCollectsAtOnceThenEverySecondForTenMinutes) {
  InitEconomy();
  Factory(1).AddCoin(100);
  Factory(2).AddCoin(10);
  Factory(3).AddCoin(1000);  // another world: not collected
  MsgRecorder messages({SendType::AutoCollectOpen, SendType::FactoryCoinChange});
  Send::SendMsg(SendType::OpenAutoCollect);
  // 100 from factory 1 and 10 from factory 2, taken without waiting for the first second to pass.
  EXPECT_EQ(Wallet().Gold(), 110.0);
  EXPECT_EQ(Factory(3).Coin(), 1000.0);
  EXPECT_EQ(messages.of(SendType::AutoCollectOpen).size(), 1u);
  // Factory 2 was emptied as well, but the messages name just the factory on screen.
  EXPECT_EQ(std::any_cast<int>(messages.of(SendType::FactoryCoinChange).back().args.at(0)), 1);

  Factory(2).AddCoin(5);
  // Three frames are not enough for the next collection; the fourth completes the second and moves
  // the 5 coins.
  RunSeconds(0.75);
  EXPECT_EQ(Wallet().Gold(), 110.0);
  RunSeconds(0.25);
  EXPECT_EQ(Wallet().Gold(), 115.0);
  EXPECT_EQ(Factories().GetCollectTime(), 599);

  // With the second already run this makes 599.75 s, one frame before the end.
  RunSeconds(598.75);
  EXPECT_TRUE(Factories().AutoCollect);
  RunSeconds(0.25);
  EXPECT_FALSE(Factories().AutoCollect);
  const auto opens = messages.of(SendType::AutoCollectOpen);
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_FALSE(std::any_cast<bool>(opens[1].args.at(0)));
  // The coins stay in the buffer, which shows that collecting ends together with the timer.
  Factory(1).AddCoin(7);
  RunSeconds(2);
  EXPECT_EQ(Factory(1).Coin(), 7.0);
}

TEST_F(FactoryMgrTest, OnlyTheCurrentWorldProducesButEveryWorldCountsAndEarnsOffline) {
  OpenFloor(1, 1);
  OpenFloor(21, 3);
  InitEconomy();
  // At level 1 floor 1 earns 10 per second and each later floor ID multiplies that by 10, so floor
  // 21 earns 10 × 10^20. Both worlds are in the total.
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, 10.0 + 10.0 * 1e20);
  EXPECT_TRUE(Factories().HasIncome());
  // One interval passes. Floor 21 would have made a product too if its world were updated.
  RunSeconds(2);
  EXPECT_EQ(Floor(1).ProductInfoList().size(), 1u);
  EXPECT_TRUE(Floor(21).ProductInfoList().empty());
  Send::SendMsg(SendType::OfflineTimeGain, {std::any(std::int64_t{10})});
  EXPECT_GT(Factory(3).Coin(), 0.0);
}

TEST_F(FactoryMgrTest, AnOfflineMessageWithoutItsTimeIsLoggedAndIgnored) {
  OpenFloor(1, 1);
  InitEconomy();
  eng::log::Capture capture;
  // An int is not accepted in place of std::int64_t, and the second message has no argument at
  // all. Each logs one error and earns nothing.
  Send::SendMsg(SendType::OfflineTimeGain, {std::any(10)});
  Send::SendMsg(SendType::OfflineTimeGain);
  EXPECT_EQ(Factory(1).Coin(), 0.0);
  EXPECT_EQ(capture.count(eng::log::Level::Error), 2u);
}

TEST_F(FactoryMgrTest, CEOAndResearchChangesRefreshTheFloorsAndTheTotals) {
  OpenFloor(1, 1);
  InitEconomy();
  Floor(1).SetLevel(3);  // a change the floor has not recomputed yet
  Send::SendMsg(SendType::CEOUpgrade);
  // Level 3 gains 2 × (10 + 7 × 2) = 48 every 2 s, so the total is 24. Levels 4 and 5 give 31 and
  // 38 in the same way. Each step sends a different message, so each handler has to do the refresh
  // itself.
  EXPECT_EQ(Floor(1).Gain(), 48.0);
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, 24.0);
  Floor(1).SetLevel(4);
  Send::SendMsg(SendType::ResearchRefresh);
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, 31.0);
  Floor(1).SetLevel(5);
  Send::SendMsg(SendType::AchievementProfitChange);
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, 38.0);
}

TEST_F(FactoryMgrTest, ClearTakesBackEveryHandler) {
  InitEconomy();
  // After this the messages still go out, but the manager no longer receives them.
  Factories().Clear();
  Send::SendMsg(SendType::OpenBoost);
  Send::SendMsg(SendType::OpenAutoCollect);
  EXPECT_FALSE(Factories().BoostOpen);
  EXPECT_FALSE(Factories().AutoCollect);
}

// A world table without the current world: every factory is in the current world and the world answers
// are safe.
TEST_F(FactoryMgrTest, WithoutAWorldRowTheWorldAnswersAreSafe) {
  // Cleared before InitEconomy, because the manager looks up its world row while it initialises.
  RefWorld::cacheMap.clear();
  OpenFloor(1, 1);
  OpenFloor(21, 3);
  InitEconomy();
  eng::log::Capture capture;
  EXPECT_EQ(Factories().RefWorld, nullptr);
  EXPECT_EQ(Factories().GetPointCount(), 0);
  EXPECT_FALSE(Factories().IsFactoryInfoComplete(0));
  EXPECT_TRUE(capture.contains(eng::log::Level::Error, "refWorld is Null"));
  EXPECT_EQ(Factories().GetPortalID(), 100);
  EXPECT_FALSE(Factories().IsCanPortal());
  // Factory 2 is offered because floor 1 is open and no world range limits the step.
  EXPECT_EQ(Factories().GetNextFactoryID(true), 2);
  RunSeconds(2);
  // Floor 21 belongs to world 101 in the standard game. It produces here because, without a world
  // row, factories are not filtered by world.
  EXPECT_EQ(Floor(21).ProductInfoList().size(), 1u);
}

TEST_F(FactoryMgrTest, AnEmptyWorldTableHasNoLastWorld) {
  RefWorld::cacheMap.clear();
  InitEconomy();
  // With no rows, 0 stands for no world, both as the last world and as the world of a factory.
  EXPECT_EQ(Factories().MaxWorldID(), 0);
  EXPECT_EQ(Factories().GetWorldID(1), 0);
  EXPECT_FALSE(Factories().IsCanPortal());
  EXPECT_FALSE(Factories().IsFactoryInfoComplete(0));
}

TEST_F(FactoryMgrTest, AMissingFactoryOfTheWorldIsNotComplete) {
  // Stretches world 100 to factory 4, which the floor table does not contain.
  LoadWorlds("100\t1\tFirst\t1\t4\n");
  InitEconomy();
  Factory(1).UnlockAll();
  // The argument is a position within the world, counted from 0: 0 is factory 1, completed above,
  // 1 is factory 2, still closed, and 3 is the absent factory 4.
  EXPECT_TRUE(Factories().IsFactoryInfoComplete(0));
  EXPECT_FALSE(Factories().IsFactoryInfoComplete(1));
  eng::log::Capture capture;
  EXPECT_FALSE(Factories().IsFactoryInfoComplete(3));
  EXPECT_TRUE(capture.contains(eng::log::Level::Error, "factoryInfo is null : 4"));
}

// A damaged save (or a floor table that lost the factory) must not leave the screen without a factory.
TEST_F(FactoryMgrTest, AStoredWorldOrFactoryThatDoesNotExistFallsBackToTheFirstOne) {
  struct Case {
    int world;
    int expectedWorld, expectedFactory;
  };
  // World 101 exists, so it is kept and only the factory falls back, to that world's first one, 3.
  // Worlds 555 and -1 have no row and fall back to world 100 with factory 1.
  for (const Case c : {Case{101, 101, 3}, Case{555, 100, 1}, Case{-1, 100, 1}}) {
    SCOPED_TRACE(c.world);
    LocalSave::DeleteAll();
    ISingleton::ResetAll();
    // No factory has this ID, so the fallback is needed in all three cases.
    LocalSave::SetInt("CURRENT_FACTORY_ID_KEY", 42);
    LocalSave::SetInt("CUR_WORLD_ID_KEY", c.world);
    eng::log::Capture capture;
    InitEconomy();
    EXPECT_TRUE(capture.containsPart("\"CURRENT_FACTORY_ID_KEY\" holds a damaged value \"42\""));
    // The world is reported as damaged exactly when it had to be replaced; the valid 101 must not
    // log it.
    EXPECT_EQ(capture.containsPart("\"CUR_WORLD_ID_KEY\" holds a damaged value"), c.world != c.expectedWorld);
    EXPECT_EQ(Factories().CurWorldID(), c.expectedWorld);
    EXPECT_EQ(Factories().CurFactoryID(), c.expectedFactory);
    ASSERT_NE(Factories().GetCurrentFactory(), nullptr);
    EXPECT_EQ(LocalSave::GetInt("CUR_WORLD_ID_KEY", 0), c.world);  // left for the next change to replace
  }
}

TEST_F(FactoryMgrTest, WithNoFactoryAtAllTheCurrentFactoryAnswersAreSafe) {
  // Factories are built from the floor rows, so an empty table leaves the manager without one.
  RefFloor::cacheMap.clear();
  InitEconomy();
  eng::log::Capture capture;
  EXPECT_EQ(Factories().GetCurrentFactory(), nullptr);
  EXPECT_EQ(Factories().GetNextFactoryID(true), 0);
  EXPECT_FALSE(Factories().IsLastFloorCanUnlock());
  EXPECT_EQ(Factories().GetUnlcokFloorCount(), 0);
  // The update and the auto-collect message both work on the current world, and here they have no
  // factory to work on.
  RunSeconds(1);
  Send::SendMsg(SendType::OpenAutoCollect);
  EXPECT_EQ(Wallet().Gold(), 0.0);
}

} // namespace

namespace {

// Adds up gain divided by production time over the open floors of all worlds, without reading a
// stored total. Closed floors earn nothing and are skipped. The speed boost is not part of either
// number, so the sum can also be compared while a boost runs.
double FreshIncomeSum() {
  double sum = 0.0;
  for (const auto& factory : FactoryMgr::Instance().FactoryDic())
    for (const auto& floor : factory->FloorDic())
      if (floor->Level() > 0) sum += floor->Gain() / static_cast<double>(floor->ProductTime());
  return sum;
}

using IncomeCacheTest = StandardGameTest;

// The stored totals are caches of the floors' numbers: after every kind of change they match a fresh sum.
TEST_F(IncomeCacheTest, TheIncomeTotalsMatchAFreshSumAfterEveryChange) {
  // The speed differs from level to level, so an upgrade changes the production time as well as
  // the gain. Floor 1 at level 3 earns 48 × 1.061 / 2, about 25.46 per second; a total that
  // refreshed the gain alone would stand out.
  LoadSpeeds("1\t1\n2\t1.03\n3\t1.061\n4\t1.2\n5\t1.3\n");
  InitEconomy();
  Wallet().SetGold(1e30);
  // The trace adds the step's name to a failure, since the same comparison runs after many
  // different changes.
  const auto check = [](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_DOUBLE_EQ(FactoryMgr::Instance().FactorysPerSecondIncome, FreshIncomeSum());
  };
  for (int id = 1; id <= 4; ++id) {
    Floor(id).TryUnlock(true, false);
    check("unlock");
  }
  Send::SendMsg(SendType::OpenBoost);
  // Four rounds lead from level 1 to level 5, the last level in the speed table above, with the
  // boost open the whole time.
  for (int round = 0; round < 4; ++round)
    for (int id = 1; id <= 4; ++id) {
      Floor(id).TryUpgrade();
      check("upgrade under the boost");
    }
  // Sets the level that a prestige requires. SetLevel does not refresh the totals, so the prestige
  // has to bring them up to date.
  Floor(2).SetLevel(25);
  Floor(2).PrestigeUpgrade();
  check("prestige");
  Factory(3).UnlockAll();
  check("another world");
  Send::SendMsg(SendType::CEOUpgrade);
  check("CEO");
  // Outlasts the 300 s boost, to show that its end leaves the stored totals correct.
  RunSeconds(301);
  check("boost over");
}

} // namespace
