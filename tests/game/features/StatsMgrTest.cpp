#include "game/features/StatsMgr.h"

#include "game/core/TimeMgr.h"
#include "game/core/ToolMgr.h"

#include "FeatureFixture.h"

namespace {

class StatsTest : public FeatureTest {
protected:
  void SetUp() override {
    FeatureTest::SetUp();
    LoadStandardGame();
  }
  static StatsMgr& Stats() { return StatsMgr::Instance(); }
  static void Start() {
    ToolMgr::Instance().SetUnits({{0, "K"}, {1, "M"}});
    InitEconomy();
    TimeMgr::Instance().Init();
    Stats().Init();
  }
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const StatsMgr::Line& line : Stats().Lines()) lines.push_back(std::string(line.name) + ": " + line.value);
    return lines;
  }
};

TEST_F(StatsTest, TheManagersMessagesAreCountedAndTheCountsSurviveARestart) {
  LocalSave::SetInt(SaveKeys::CountMinute, 75);
  Start();
  // Floor 1 opens factory 1 at once (no build time) and earns 10 a second; floor 2 adds 100.
  ASSERT_TRUE(Floor(1).TryUnlock(false, false));
  Wallet().AddCoin(8000);
  ASSERT_TRUE(Floor(2).TryUnlock(false, false));
  Wallet().AddCoin(-50);  // cash taken back is no earning
  RunSeconds(4.0);        // two ice creams from each floor
  Floor(1).SetLevel(25);
  Floor(1).PrestigeUpgrade();  // income of floor 1 back at level 1, now doubled

  EXPECT_EQ(Stats().CashEarned(), 8000.0);
  EXPECT_EQ(Stats().IceCreamsMade(), 4.0);
  EXPECT_EQ(Stats().FloorsBought(), 2.0);
  EXPECT_EQ(Stats().Prestiges(), 1.0);
  EXPECT_EQ(Stats().FactoriesOpened(), 1.0);
  EXPECT_EQ(Stats().BestIncomePerSecond(), 120.0);
  const std::vector<std::string> shown = {
      "Cash earned: 8K",     "Ice creams made: 4",      "Floors bought: 2",      "Prestiges: 1",
      "Factories opened: 1", "Time played: 1:15:00", "Best income: 120/s", "Advertisements watched: 0",
  };
  EXPECT_EQ(Lines(), shown);

  // A lower income later leaves the best one; a new start reads every count back.
  Floor(2).SetLevel(0);
  Factory(1).RefreshSecondIncome();
  Send::SendMsg(SendType::TrySetTotalSecondIncome);
  EXPECT_EQ(Stats().BestIncomePerSecond(), 120.0);
  ISingleton::ResetAll();
  Start();
  EXPECT_EQ(Lines(), shown);
}

TEST_F(StatsTest, ADamagedCountReadsAsNothingAndTheOthersStay) {
  LocalSave::SetString(SaveKeys::StatsIceCreamsMade, "many");
  LocalSave::SetString(SaveKeys::StatsFloorsBought, "3");
  eng::log::Capture log;
  Start();
  EXPECT_TRUE(log.containsPart("many"));
  EXPECT_EQ(Stats().IceCreamsMade(), 0.0);
  EXPECT_EQ(Stats().FloorsBought(), 3.0);
}

} // namespace
