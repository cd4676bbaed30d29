// Research, CEOs and boosts acting on the factories of the shipped game data, and the time away paid into
// the factories' buffers.
#include "game/core/SaveKeys.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/UpgradeMgr.h"

#include "ModelFixture.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

class ModifiersOnFloorsTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    LoadShipped<RefFloor>();
    LoadShipped<RefProduct>();
    LoadShipped<RefWorld>();
    LoadShipped<RefMap>();
    LoadShipped<RefUpgrade>();
    LoadShipped<RefCEO>();
    LoadShipped<RefCEOSkill>();
    LoadShipped<RefBoost>();
  }
  template <class Row>
  static void LoadShipped() {
    std::ifstream file(std::string(SCOOPWORKS_SOURCE_ASSETS) + "/refdata/" + D2TableMgr::TableName<Row>() + ".tsv");
    std::stringstream text;
    text << file.rdbuf();
    Load<Row>(text.str());
  }
  // Start-up of the economy in its order, with the first floors of factory 1 built.
  static void Start(int openFloors) {
    for (int floor = 1; floor <= openFloors; ++floor)
      LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, floor, 1), 1);
    CurrencyMgr::Instance().Init();
    CEOMgr::Instance().Init();
    UpgradeMgr::Instance().Init();
    BoostMgr::Instance().Init();
    OfflineMgr::Instance().Init();
    FactoryMgr::Instance().Init();
  }
  static std::vector<double> Gains(const FactoryInfo& factory) {
    std::vector<double> gains;
    for (const auto& floor : factory.FloorDic()) gains.push_back(floor->Gain());
    return gains;
  }
};

TEST_F(ModifiersOnFloorsTest, EveryFloorReadsANewBonusInTheSameCall) {
  Start(5);
  const std::vector<double> before = Gains(Factory(1));
  UpgradeInfo* price = UpgradeMgr::Instance().GetTypeList(UpgradeType::Common).front();
  ASSERT_EQ(price->refUpgrade.ProfitType, ProfitType::ProductPrice);
  price->Upgrade(true);
  const std::vector<double> after = Gains(Factory(1));
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(after[i], before[i] * 1.1, before[i] * 1e-6) << i;

  CEOMgr::Instance().RandomHire(false);  // the free first hire: Vanilla Vic, +5 % income
  const std::vector<double> hired = Gains(Factory(1));
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(hired[i], after[i] * 1.05, after[i] * 1e-6) << i;
}

TEST_F(ModifiersOnFloorsTest, CheaperFloorsAndShorterBuildsStopAtFree) {
  Start(1);
  FloorInfo& second = *Factory(1).FloorDic()[1];
  FloorInfo& eleventh = *Factory(2).FloorDic()[0];
  const double cost = Factory(1).FloorDic()[0]->GetUpgradeCost();
  ASSERT_GT(cost, 0.0);
  // Cone Carl: new floors build 4 % faster per level. At level 30 that would be −120 %.
  CEOInfo& carl = *CEOMgr::Instance().GetInfo(3);
  for (int lv = 0; lv < 30; ++lv) carl.Upgrade(true);
  EXPECT_EQ(second.GetUnlockTime(), 0.0f);
  EXPECT_EQ(eleventh.GetUnlockTime(), eleventh.GetRefFloor().UnlockTime);  // first floors follow FactorTime
  // Sprinkles Sue: floor upgrades 3 % cheaper per level.
  CEOInfo& sue = *CEOMgr::Instance().GetInfo(2);
  for (int lv = 0; lv < 40; ++lv) sue.Upgrade(true);
  EXPECT_EQ(Factory(1).FloorDic()[0]->GetUpgradeCost(), 0.0);
}

// Sprinkles Sue makes floor 1's levels cost 97 % of 120 × L, fractions the wallet rounds away after
// every charge: the purchase counts its levels as those charges leave the cash. With 349, the first
// level (116.4) leaves 233, not 232.6, and that pays for the second (232.8).
TEST_F(ModifiersOnFloorsTest, AsManyLevelsAsTheCashPaysAreAsManyAsSingleLevelsWouldBuy) {
  Start(1);
  CEOMgr::Instance().GetInfo(2)->Upgrade(true);
  FloorInfo& floor = *Factory(1).FloorDic()[0];
  ASSERT_NE(floor.GetUpgradeCost(), std::floor(floor.GetUpgradeCost()));
  Wallet().SetGold(349.0);
  EXPECT_EQ(floor.GetUpgradeMany(FloorInfo::MAX_LEVELS).levels, 2);
  for (double cash = 340.0; cash <= 360.0; cash += 1.0) {
    SCOPED_TRACE(cash);
    floor.SetLevel(1);
    Wallet().SetGold(cash);
    int singles = 0;
    while (floor.TryUpgrade()) ++singles;
    const double leftBySingles = Wallet().Gold();

    floor.SetLevel(1);
    Wallet().SetGold(cash);
    const LevelPurchase purchase = floor.GetUpgradeMany(FloorInfo::MAX_LEVELS);
    EXPECT_EQ(purchase.levels, singles);
    ASSERT_TRUE(floor.TryUpgradeMany(FloorInfo::MAX_LEVELS));
    EXPECT_EQ(floor.Level(), 1 + singles);
    EXPECT_EQ(Wallet().Gold(), leftBySingles);
  }
}

TEST_F(ModifiersOnFloorsTest, TimeAwayPaysATenthOfTheIncomeWithTheBoostsCountedOnce) {
  Start(3);
  const double income = Factory(1).FloorsPerSecondIncome;
  ASSERT_GT(income, 0.0);
  // A ×2 boost of an hour runs through the whole absence and is still running at the return.
  BoostMgr::Instance().AddBoost(1, true, true);
  OfflineMgr::Instance().OnPause(true);
  Send::SendMsg(SendType::SaveGame);
  eng::WallClock::advance(100.0);
  OfflineMgr::Instance().OnPause(false);
  EXPECT_EQ(BoostMgr::Instance().GetTotalMul(), 2.0f);
  EXPECT_NEAR(Factory(1).Coin(), std::nearbyint(2.0 * 100.0 * income * 0.1f), 1.0);
  // The other factories have no open floor and earn nothing.
  EXPECT_EQ(Factory(2).Coin(), 0.0);

  // Without boosts ten minutes away pay the 300 s cap.
  const double coin = Factory(1).Coin();
  eng::WallClock::advance(4000.0);  // the boost runs out
  BoostMgr::Instance().Update();
  for (BoostTimer& timer : BoostMgr::Instance().timerList) timer.CountTime();
  OfflineMgr::Instance().OnPause(true);
  Send::SendMsg(SendType::SaveGame);
  eng::WallClock::advance(600.0);
  OfflineMgr::Instance().OnPause(false);
  EXPECT_NEAR(Factory(1).Coin() - coin, std::nearbyint(300.0 * income * 0.1f), 1.0);
}

TEST_F(ModifiersOnFloorsTest, AClockSetBackPaysNothing) {
  Start(3);
  OfflineMgr::Instance().OnPause(true);
  eng::WallClock::advance(-3600.0);
  OfflineMgr::Instance().OnPause(false);
  EXPECT_EQ(Factory(1).Coin(), 0.0);
}

} // namespace
