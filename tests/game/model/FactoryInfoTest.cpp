/*
 * Follows coins and products through single factories: a floor starts a product at each interval,
 * the product runs and arrives, a sale fills the factory's buffer, and collecting moves the buffer
 * into the wallet. OpenFloor and the other save helpers just write to the store, so they have to
 * run before InitEconomy, which makes the managers read it. Time moves only through RunFrames and
 * RunSeconds, which advance the game clock and the wall clock together and then update the factory
 * manager. The default frame of 0.25 s is exact in binary, so the tests can check the frame on
 * which something happens.
 */
#include "game/model/FactoryInfo.h"

#include "EconomyFixture.h"

#include <limits>

namespace {

using FactoryTest = StandardGameTest;

TEST_F(FactoryTest, TheBufferTakesTheBoostItemMultiplierAndRoundsHalfToEven) {
  InitEconomy();
  FactoryInfo& factory = Factory(1);
  MsgRecorder messages({SendType::FactoryCoinChange});
  factory.AddCoin(2.5);
  EXPECT_EQ(factory.Coin(), 2.0);
  factory.SetCoin(0);
  factory.AddCoin(3.5);
  EXPECT_EQ(factory.Coin(), 4.0);
  // AddCoin, SetCoin and AddCoin each announce the buffer once, with the factory's ID as the first
  // argument.
  ASSERT_EQ(messages.all().size(), 3u);
  EXPECT_EQ(std::any_cast<int>(messages.all()[0].args.at(0)), 1);
  Factory(2).AddCoin(10);  // not on screen: no message
  EXPECT_EQ(messages.all().size(), 3u);
}

TEST_F(FactoryTest, CollectingMovesTheBufferIntoCashAndSavesTheEmptyBufferAtOnce) {
  // The buffer has its own key for each factory, and it has to be stored before InitEconomy loads
  // it.
  LocalSave::SetMoney(SaveKeys::FactoryCoinKey(1), 1234);
  InitEconomy();
  FactoryInfo& factory = Factory(1);
  EXPECT_EQ(factory.Coin(), 1234.0);
  MsgRecorder messages({SendType::GoldChange, SendType::MissionValueAdd, SendType::FactoryCoinChange});
  factory.CollectCoin();
  EXPECT_EQ(Wallet().Gold(), 1234.0);
  EXPECT_EQ(factory.Coin(), 0.0);
  // The cash is credited before the buffer reports its change, so a listener to the last message
  // already sees the new balance.
  EXPECT_EQ(messages.types(),
            (std::vector{SendType::GoldChange, SendType::MissionValueAdd, SendType::FactoryCoinChange}));
  EXPECT_EQ(std::any_cast<MissionType>(messages.all()[1].args.at(0)), MissionType::Earn);
  // A crash now must not bring the collected cash back into the buffer.
  EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY1", ""), "0");
  EXPECT_EQ(LocalSave::GetString("Gold", ""), "1234");
}

TEST_F(FactoryTest, TheBufferIsSavedOnSaveGameAndADamagedOneLoadsAsZero) {
  // Text that is not a number loads as an empty buffer.
  LocalSave::SetString(SaveKeys::FactoryCoinKey(2), "lots");
  InitEconomy();
  EXPECT_EQ(Factory(2).Coin(), 0.0);
  Factory(1).AddCoin(77.5);
  Factory(3).AddCoin(5);
  // Adding coins changes memory alone; the store has no key until the SaveGame message arrives.
  // Then 77.5, already rounded to the even 78, is written, and factory 3 in the other world is
  // saved as well.
  EXPECT_FALSE(LocalSave::HasKey("Factory_FACTORY_COIN_KEY1"));
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY1", ""), "78");
  EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY3", ""), "5");
}

TEST_F(FactoryTest, TheProductPoolHandsBackAFreeObjectBeforeMakingANewOne) {
  InitEconomy();
  FactoryInfo& factory = Factory(1);
  // Asking for a product does not reserve it. SetData puts it in use and ClearData frees it, so a
  // caller that skips SetData gets the same object again.
  ProductInfo* first = factory.GetProductInfo();
  EXPECT_EQ(first->SID, "Product_0");
  EXPECT_EQ(factory.GetProductInfo(), first);  // still free: the floor has not taken it
  first->SetData(&Floor(1));
  ProductInfo* second = factory.GetProductInfo();
  EXPECT_EQ(second->SID, "Product_1");
  second->SetData(&Floor(1));
  first->ClearData();
  // The freed object comes back under its old SID, and the pool stays at two objects.
  EXPECT_EQ(factory.GetProductInfo(), first);
  EXPECT_EQ(factory.TotalProductList().size(), 2u);
}

TEST_F(FactoryTest, TheSerialNumberWrapsBeforeTheIntMaximum) {
  InitEconomy();
  FactoryInfo& factory = Factory(1);
  // The next number is the last one handed out before the counter returns to 0. It never reaches
  // 2147483647, where one more increment would overflow a signed int, which is undefined
  // behaviour.
  factory.SetSID(std::numeric_limits<int>::max() - 1);
  ProductInfo* last = factory.GetProductInfo();
  EXPECT_EQ(last->SID, "Product_2147483646");
  EXPECT_EQ(factory.SID(), 0);
  // Puts the object in use; otherwise the pool would return it again and no new number would be
  // drawn.
  last->SetData(&Floor(1));
  EXPECT_EQ(factory.GetProductInfo()->SID, "Product_0");
}

TEST_F(FactoryTest, AFloorMakesAProductEveryIntervalAndItArrivesAfterItsRun) {
  OpenFloor(1, 1);
  InitEconomy();
  FloorInfo& floor = Floor(1);
  MsgRecorder messages({SendType::ProductInfoChange, SendType::AddAchievement, SendType::ProductMoveComplete});
  // Seven frames of 0.25 s, one short of the 2 s interval at speed 1.
  RunSeconds(1.75);
  EXPECT_TRUE(floor.ProductInfoList().empty());
  RunSeconds(0.25);  // 2 s: the first product
  ASSERT_EQ(floor.ProductInfoList().size(), 1u);
  ProductInfo* product = floor.ProductInfoList()[0];
  EXPECT_EQ(product->State, ItemState::InUse);
  EXPECT_EQ(product->floorInfo, &floor);
  // Both messages belong to the start of the product; its arrival is announced separately.
  EXPECT_EQ(messages.types(), (std::vector{SendType::ProductInfoChange, SendType::AddAchievement}));
  const MsgArgs& achievement = messages.all()[1].args;
  EXPECT_EQ(std::any_cast<AchievementType>(achievement.at(0)), AchievementType::Product);
  EXPECT_EQ(std::any_cast<int>(achievement.at(1)), 1);
  EXPECT_EQ(std::any_cast<int>(achievement.at(2)), 1);
  EXPECT_EQ(std::any_cast<int>(messages.all()[0].args.at(0)), 1);

  messages.clear();
  RunSeconds(2.5);  // made at 2 s, it is 2.5 s into its 3 s run
  // Filtered by kind, because the second product starts at 4 s and sends its own messages into the
  // same recorder.
  EXPECT_TRUE(messages.of(SendType::ProductMoveComplete).empty());
  EXPECT_FLOAT_EQ(product->Progress, 2.5f / 3.0f);
  RunSeconds(0.5);
  const auto arrived = messages.of(SendType::ProductMoveComplete);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(arrived[0].args.at(0)), 1);
  EXPECT_EQ(std::any_cast<std::string>(arrived[0].args.at(1)), "Product_0");
  EXPECT_EQ(std::any_cast<ProductInfo*>(arrived[0].args.at(2)), product);
  // At 5 s the product goes back to the pool. The pointer stays usable because the pool keeps the
  // object, and Progress keeps its final value after the floor link is cleared.
  EXPECT_EQ(product->State, ItemState::None);
  EXPECT_EQ(product->floorInfo, nullptr);
  EXPECT_GE(product->Progress, 1.0f);
  // Arrival earns nothing by itself; the product's view sells it.
  EXPECT_EQ(Factory(1).Coin(), 0.0);
  // Sells one product at the level 1 gain of 20.
  floor.AddCoin();
  EXPECT_EQ(Factory(1).Coin(), 20.0);

  RunSeconds(1.0);  // the third product (at 6 s) reuses the arrived object
  EXPECT_EQ(Factory(1).TotalProductList().size(), 2u);
  EXPECT_EQ(floor.ProductInfoList().back(), product);
}

TEST_F(FactoryTest, UnderTheSpeedBoostAProductRunsThreeTimesAsFast) {
  OpenFloor(1, 1);
  InitEconomy();
  Send::SendMsg(SendType::OpenBoost);
  FloorInfo& floor = Floor(1);
  // Starts a product directly, without waiting for the floor's interval.
  floor.Produce();
  ProductInfo* product = floor.ProductInfoList()[0];
  RunSeconds(0.75);
  // 0.75 s at triple speed is 2.25 s of the 3 s run, so the progress is 0.75; one more frame
  // completes it.
  EXPECT_FLOAT_EQ(product->Progress, 0.75f);
  RunSeconds(0.25);
  EXPECT_EQ(product->State, ItemState::None);
}

TEST_F(FactoryTest, ProductsArrivingTogetherAllLeaveAndTheNextStillMoves) {
  OpenFloor(1, 1);
  InitEconomy();
  FloorInfo& floor = Floor(1);
  floor.Produce();
  floor.Produce();
  // The third product starts one frame after the first two. After 2.75 s more, the pair reaches 3
  // s in the same frame and the third stands at 2.75 s. Removing two entries in one update must
  // not skip the product behind them.
  RunFrames(1);
  floor.Produce();
  ASSERT_EQ(floor.ProductInfoList().size(), 3u);
  ProductInfo* third = floor.ProductInfoList()[2];
  MsgRecorder messages({SendType::ProductMoveComplete});
  RunSeconds(2.75);
  EXPECT_EQ(messages.all().size(), 2u);
  ASSERT_EQ(floor.ProductInfoList().size(), 2u);  // the third, and one the floor made at 2 s
  EXPECT_EQ(floor.ProductInfoList()[0], third);
  EXPECT_FLOAT_EQ(third->Progress, 2.75f / 3.0f);
}

// A product starts every 2 s whatever the frame length, already as far along as the time since it was due.
struct FrameRun {
  // Length of one frame in seconds.
  float frame;
  int frames;
};

// The test body runs once for each FrameRun in the list below, with a fresh fixture each time.
class FloorFrames : public FactoryTest, public ::testing::WithParamInterface<FrameRun> {};

TEST_P(FloorFrames, EveryFrameLengthMakesTheSameProducts) {
  const FrameRun run = GetParam();
  OpenFloor(1, 1);
  InitEconomy();
  MsgRecorder messages({SendType::ProductMoveComplete});
  RunFrames(run.frames, run.frame);
  const double seconds = static_cast<double>(run.frame) * run.frames;
  // Made at 2, 4 and 6 s, three seconds on the way: two have arrived, the third is on its way.
  EXPECT_EQ(messages.all().size(), 2u) << "frames of " << run.frame << " s";
  ASSERT_EQ(Floor(1).ProductInfoList().size(), 1u) << "frames of " << run.frame << " s";
  // The product due at 6 s has run for the rest of the time: after 30 frames of 0.25 s, 7.5 s in
  // total, its progress is 1.5 / 3 = 0.5. The tolerance covers the rounding error of adding up
  // many float frames.
  EXPECT_NEAR(Floor(1).ProductInfoList()[0]->Progress, (seconds - 6.0) / 3.0, 1e-4) << "frames of " << run.frame << " s";
}

// A run has to end after 7 s, when the second product arrives, and before 8 s, when the fourth
// starts. 440 frames of 1/60 s give about 7.33 s, and 75 frames of 0.1 s give 7.5 s. A new frame
// length needs a count that stays inside that window.
INSTANTIATE_TEST_SUITE_P(FrameLengths, FloorFrames,
                         ::testing::Values(FrameRun{1.0f / 60.0f, 440}, FrameRun{0.1f, 75}, FrameRun{0.25f, 30},
                                           FrameRun{eng::Time::kMaxDelta, 22}));

TEST_F(FactoryTest, LastFloorsOpenAndToOpen) {
  for (int id = 1; id <= 4; ++id) OpenFloor(id, 1);
  // Gives floor 5 of factory 1 a stored build time, in seconds rather than milliseconds. The floor
  // counts as not open while it has one.
  LocalSave::SetTime("FLOOR_UNLOCK_TIME_5_1", kStartMillis / 1000);
  InitEconomy();
  // With false the answer is the first floor still to be opened, with true the last one already
  // open. Either can be null: factory 2 has no open floor, and factory 3 has none left to open
  // once UnlockAll has run.
  EXPECT_EQ(Factory(1).GetLastFloor(false), &Floor(5));
  EXPECT_EQ(Factory(1).GetLastFloor(true), &Floor(4));
  EXPECT_EQ(Factory(2).GetLastFloor(true), nullptr);
  EXPECT_EQ(Factory(2).GetLastFloor(false), &Floor(11));
  EXPECT_TRUE(Factory(1).IsUnlock());
  EXPECT_FALSE(Factory(2).IsUnlock());
  EXPECT_FALSE(Factory(1).IsCompleted());
  Factory(3).UnlockAll();
  EXPECT_TRUE(Factory(3).IsCompleted());
  EXPECT_EQ(Factory(3).GetLastFloor(false), nullptr);
}

TEST_F(FactoryTest, AFactoryWithoutFloorsIsNotOpenAndSaysSo) {
  InitEconomy();
  // Built by hand and not known to the manager. With no floors there is none left to open, so it
  // counts as completed although it is not open.
  FactoryInfo empty(9, {});
  eng::log::Capture capture;
  EXPECT_FALSE(empty.IsUnlock());
  EXPECT_TRUE(capture.contains(eng::log::Level::Error, "floorDic count is Error!"));
  EXPECT_TRUE(empty.IsCompleted());
  EXPECT_EQ(empty.GetLastFloor(true), nullptr);
}

TEST_F(FactoryTest, CountsTheFloorsThePlayerCanActOn) {
  // Floor 2 sits at the maximum level of 25 and the others at level 1, so a large balance still
  // cannot make floor 2 count.
  for (int id = 1; id <= 10; ++id) OpenFloor(id, 1, id == 2 ? 25 : 1);
  InitEconomy();
  // Floor 1 always counts: its unlock price is 0, so CanUnlock holds even once it is open.
  EXPECT_EQ(Factory(1).GetCanUpgradeCount(), 1);
  // One coin short of floor 3's price, which pins the comparison: exactly 36000 is enough.
  Wallet().SetGold(35999);
  EXPECT_EQ(Factory(1).GetCanUpgradeCount(), 1);
  Wallet().SetGold(36000);  // floor 3 costs 10^3 × 12 × 3; floor 2 is at its maximum
  EXPECT_EQ(Factory(1).GetCanUpgradeCount(), 2);
}

TEST_F(FactoryTest, OfflineGainsUseTheIncomeWithoutTheBoost) {
  OpenFloor(1, 1);
  InitEconomy();
  // A gain of 20 every 2 s.
  EXPECT_DOUBLE_EQ(Factory(1).FloorsPerSecondIncome, 10.0);
  Factory(2).OffTimeGain(1000);
  EXPECT_EQ(Factory(2).Coin(), 0.0);  // no income
  Factory(1).OffTimeGain(0);
  EXPECT_EQ(Factory(1).Coin(), 0.0);
  // The time has to be a std::int64_t, because the receiver asks for that exact type.
  Send::SendMsg(SendType::OfflineTimeGain, {std::any(std::int64_t{100})});
  EXPECT_EQ(Factory(1).Coin(), 100.0);  // 10 per second × 100 s × 10 %
}

// A level-up during the speed boost used to store a tripled income until the next level-up.
TEST_F(FactoryTest, TheStoredIncomeNeverIncludesTheSpeedBoost) {
  OpenFloor(1, 1);
  InitEconomy();
  Wallet().SetGold(1000);
  // The boost opens before the upgrade, so the income is recomputed while the boost runs. Level 2
  // gains 2 × (10 + 7) = 34 every 2 s, which is 17 per second stored and 51 shown.
  Send::SendMsg(SendType::OpenBoost);
  ASSERT_TRUE(Floor(1).TryUpgrade());
  EXPECT_DOUBLE_EQ(Factory(1).FloorsPerSecondIncome, 17.0);
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, 17.0);
  EXPECT_DOUBLE_EQ(Floor(1).GetPerSecondIncome(), 51.0);  // the floor panel still shows ×3
  Send::SendMsg(SendType::OfflineTimeGain, {std::any(std::int64_t{10})});
  // 17 per second × 10 s × 10 %; an income stored with the boost would give 51.
  EXPECT_EQ(Factory(1).Coin(), 17.0);
}

TEST_F(FactoryTest, TheDeveloperCommandsOpenEveryFloorAndBuyEveryLevel) {
  InitEconomy();
  MsgRecorder messages({SendType::UnlockAllView});
  Factory(1).UnlockAll();
  EXPECT_TRUE(Factory(1).IsCompleted());
  // One message for the whole factory, not one for each floor, and the wallet is not charged.
  EXPECT_EQ(messages.all().size(), 1u);
  EXPECT_EQ(Wallet().Gold(), 0.0);

  Wallet().SetGold(1e20);
  // Unlike UnlockAll this pays for the levels, so it needs a balance large enough for all ten
  // floors.
  Factory(1).AllToMAX();
  for (const auto& floor : Factory(1).FloorDic()) EXPECT_EQ(floor->Level(), 25);
  EXPECT_LT(Wallet().Gold(), 1e20);
  Factory(2).AllToMAX();  // closed floors do not level
  EXPECT_EQ(Floor(11).Level(), 0);
}

} // namespace
