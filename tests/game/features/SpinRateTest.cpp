/*
 * Exercises three features through their singletons: a weighted prize draw, a rating prompt and a
 * timed fly reward offer. The draw tests load their own rows, initialise the manager again, then
 * compare draws with the weights and payouts with the wallet. The rating tests count callback
 * calls, triggered by a message sent directly or by real floor upgrades. The fly reward tests step
 * frames through the boost manager and record the show and hide messages it causes. Managers and
 * tables outlive a single test body, so setup order and the clearing calls matter.
 */
#include "game/features/FlyRewardOffer.h"
#include "game/features/RateMgr.h"
#include "game/features/SpinMgr.h"
#include "game/model/BoostMgr.h"

#include "FeatureFixture.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

#include <map>

namespace {

class SpinTest : public FeatureTest {
protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // The main scene is global, so it is reset before the game loads into it and again in
    // TearDown.
    eng::Scene::resetMain();
    LoadStandardGame();
    InitEconomy();
  }
  void TearDown() override {
    eng::Scene::resetMain();
    FeatureTest::TearDown();
  }
  // The rows must be loaded before Init, which prepares the draw from them. The result refers to
  // the one shared manager, so a second call also changes what an earlier reference sees.
  static SpinMgr& Spin(const std::string& rows) {
    Load<RefSpin>(Table("Index\tRewardType\tValue\tProbability", rows));
    SpinMgr::Instance().Init();
    return SpinMgr::Instance();
  }
};

TEST_F(SpinTest, TheDrawWalksTheWeightsInTableOrder) {
  const SpinMgr& spin = Spin("1\tCoin\t300\t1\n2\tDiamond\t5\t1\n3\tCoin\t900\t2\n");
  EXPECT_EQ(spin.totalProbability, 4);
  // The running sums of the weights are 1, 2 and 4, so draw 1 lands on row 1, draw 2 on row 2, and
  // draws 3 and 4 both on row 3.
  const std::map<int, int> expected{{1, 1}, {2, 2}, {3, 3}, {4, 3}};
  for (const auto& [r, index] : expected) EXPECT_EQ(spin.IndexForDraw(r), index) << "r = " << r;
}

TEST_F(SpinTest, SeededDrawsFollowTheWeightsAndRepeat) {
  const SpinMgr& spin = Spin("1\tCoin\t300\t1\n2\tDiamond\t5\t0\n3\tCoin\t900\t3\n");
  auto draw = [&](std::uint64_t seed) {
    // Seeding inside the lambda starts each run from the same generator state; without it the
    // second run would continue the first sequence.
    eng::seedRandom(seed);
    std::vector<int> drawn;
    for (int i = 0; i < 4000; ++i) drawn.push_back(spin.GetSpinIndex());
    return drawn;
  };
  const std::vector<int> first = draw(7);
  EXPECT_EQ(draw(7), first);
  std::map<int, int> counts;
  for (int index : first) ++counts[index];
  EXPECT_EQ(counts.count(2), 0u);  // weight 0
  // Weights 1 and 3 of 4 give 1000 and 3000 expected hits in 4000 draws. The standard deviation is
  // about 27, so a margin of 120 leaves room for chance.
  EXPECT_NEAR(counts[1], 1000, 120);
  EXPECT_NEAR(counts[3], 3000, 120);
}

TEST_F(SpinTest, PrizesPayCashByTheIncomeOrDiamonds) {
  const SpinMgr& spin = Spin("1\tCoin\t300\t1\n2\tDiamond\t5\t1\n3\tItem\t1\t1\n");
  Factories().FactorysPerSecondIncome = 10.0;
  // A coin value counts seconds of income: 300 × 10 per second = 3000. The diamond value below is
  // paid as it stands.
  EXPECT_TRUE(spin.PayReward(1));
  EXPECT_EQ(Wallet().Gold(), 3000.0);
  EXPECT_TRUE(spin.PayReward(2));
  EXPECT_EQ(Wallet().Diamond(), 5.0);
  EXPECT_TRUE(spin.PayReward(3));  // item prizes pay nothing
  EXPECT_EQ(Wallet().Gold(), 3000.0);
  EXPECT_EQ(Wallet().Diamond(), 5.0);
}

TEST_F(SpinTest, ADrawThatNamesNoRowPaysNothing) {
  // With no rows, or with weights that are all 0, there is nothing to draw, and the index comes
  // back as 0, which matches no row.
  for (const char* rows : {"", "1\tDiamond\t5\t0\n2\tDiamond\t9\t0\n"}) {
    const SpinMgr& spin = Spin(rows);
    const int index = spin.GetSpinIndex();
    EXPECT_EQ(index, 0);
    eng::log::Capture log;
    EXPECT_FALSE(spin.PayReward(index));
    EXPECT_TRUE(log.contains(eng::log::Level::Error, "SpinInfo is null: 0"));
    EXPECT_EQ(Wallet().Diamond(), 0.0);
    // Drops the cached rows so that none carry over into the next pass.
    RefSpin::cacheMap.clear();
  }
}

TEST_F(FeatureTest, TheRatePromptOpensOnlyForFloorOneAtLevelFifteen) {
  RateMgr& rate = RateMgr::Instance();
  rate.Init();
  int opened = 0;
  // The callback captures the local counter by reference, so it must not run after this test
  // returns.
  rate.openRateWindow = [&] { ++opened; };
  // Each case is floor, level and expected openings. Both numbers must match exactly: level 16 on
  // floor 1 does not open the prompt.
  const int cases[][3] = {{1, 14, 0}, {1, 16, 0}, {2, 15, 0}, {1, 15, 1}};
  for (const auto& c : cases) {
    opened = 0;
    Send::SendMsg(SendType::ShowRate, {std::any(c[0]), std::any(c[1])});
    EXPECT_EQ(opened, c[2]) << "floor " << c[0] << " level " << c[1];
  }
  rate.ShowRate();
  ASSERT_FALSE(VexaGames::EventLog::Session().empty());
  EXPECT_EQ(VexaGames::EventLog::Session().back().name, "ShowRate");
  rate.Clear();
}

TEST_F(FeatureTest, FloorOneReachingLevelFifteenAsksOnceBeforeFloorTwoIsBuilt) {
  LoadStandardGame();
  // The level has to be in the save before InitEconomy builds the floors; starting at 13 puts the
  // second upgrade on 15.
  LocalSave::SetInt("FLOOR_LEVEL_1_1", 13);
  InitEconomy();
  RateMgr& rate = RateMgr::Instance();
  rate.Init();
  int opened = 0;
  rate.openRateWindow = [&] { ++opened; };
  Wallet().SetGold(1e9);
  ASSERT_TRUE(Floor(1).TryUpgrade());  // level 14
  EXPECT_EQ(opened, 0);
  ASSERT_TRUE(Floor(1).TryUpgrade());  // level 15
  EXPECT_EQ(opened, 1);
  ASSERT_TRUE(Floor(1).TryUpgrade());  // level 16: the player said no, and it does not come back
  EXPECT_EQ(opened, 1);
  rate.Clear();
}

} // namespace

namespace {

class FlyRewardTest : public FeatureTest {
protected:
  void SetUp() override {
    FeatureTest::SetUp();
    LoadStandardGame();
    InitEconomy();
    BoostMgr::Instance().Init();
    FlyRewardOffer::Instance().Init();
  }
  void TearDown() override {
    FlyRewardOffer::Instance().Clear();
    FeatureTest::TearDown();
  }
  static void Play(double seconds) {
    // Adding 0.5 rounds the frame count to the nearest whole number, so 60 seconds make 240 frames
    // of 0.25.
    for (int i = 0; i < static_cast<int>(seconds / 0.25 + 0.5); ++i) {
      eng::Time::beginFrame(0.25f);
      BoostMgr::Instance().Update();
    }
  }
};

TEST_F(FlyRewardTest, AnOfferWithoutIncomeIsWithdrawnSoTheNextOneStillComes) {
  MsgRecorder messages({SendType::ShowFlyReward, SendType::HideFlyReward});
  Play(60.0);
  // With no income the offer is shown and hidden again within the same minute, which clears
  // IsShowFly and lets the next minute bring another.
  EXPECT_EQ(messages.of(SendType::ShowFlyReward).size(), 1u);
  EXPECT_EQ(messages.of(SendType::HideFlyReward).size(), 1u);
  EXPECT_FALSE(BoostMgr::Instance().IsShowFly);
  EXPECT_FALSE(FlyRewardOffer::Instance().IsOffered());
  Play(60.0);
  EXPECT_EQ(messages.of(SendType::ShowFlyReward).size(), 2u);
}

TEST_F(FlyRewardTest, AnOfferWithIncomeStandsUntilTheButtonHidesIt) {
  Factories().FactorysPerSecondIncome = 10.0;
  MsgRecorder messages({SendType::ShowFlyReward, SendType::HideFlyReward});
  // Three intervals of 60 seconds pass, but the standing offer blocks the second and third.
  Play(180.0);
  EXPECT_EQ(messages.of(SendType::ShowFlyReward).size(), 1u);
  EXPECT_TRUE(FlyRewardOffer::Instance().IsOffered());
  FlyRewardOffer::Instance().Hide();
  Play(60.0);
  EXPECT_EQ(messages.of(SendType::ShowFlyReward).size(), 2u);
}

} // namespace
