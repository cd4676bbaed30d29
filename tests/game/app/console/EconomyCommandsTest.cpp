#include "CommandsFixture.h"

#include <fstream>

namespace {

using EconomyCommandsTest = CommandsTest;

TEST_F(EconomyCommandsTest, TheFirstFactoryScriptPrintsThePredictedNumbers) {
  std::ifstream script(std::string(SCOOPWORKS_TEST_DATA) + "/scripts/first-factory.txt");
  ASSERT_TRUE(script);
  const std::string out = Run(script);
  // Floor 1 levels: gain 2 × (10 + 7(L−1)), cost 10 × 12 × L, one product every 2 / Speed(L) s; amounts
  // as the interface shows them.
  EXPECT_TRUE(Has(out, "floor 1 Unlock level 1 gain 20 cost 120 income/s 10, cash 0 diamonds 0"));
  EXPECT_TRUE(Has(out, "floor 1 Unlock level 3 gain 48 cost 360 income/s 25, cash 100M diamonds 20"));
  EXPECT_TRUE(Has(out, "floor 1 Unlock level 3 gain 48 cost 360 income/s 25.46"));
  // Opening floors 2 and 3: 10^3 × 2 × (1 × 3 + 1) and 10^4 × 2 × (3 × 3 + 1).
  EXPECT_TRUE(Has(out, "floor 2 Unlock level 1 gain 200 cost 3.6K income/s 100, cash 99.99M diamonds 20"));
  EXPECT_TRUE(Has(out, "floor 3 Unlock level 1 gain 2K cost 60K income/s 1K, cash 99.79M diamonds 20"));
  // Floor 4's one-minute build: 3 200 000 when it starts, no second purchase while it runs, half-way the
  // skip costs 5, and once it has run out the floor is ready to open, for its price again.
  EXPECT_TRUE(Has(out, "floor 4 WaitCutDown unlock 3.2M build 1 min left 60 s skip 10, cash 96.59M diamonds 20"));
  EXPECT_TRUE(Has(out, "floor 4 is being built: wait, or skip it"));
  EXPECT_TRUE(Has(out, "cash 96591640 diamonds 20 factory 1 world 100 income/s 1125.46 boost off autocollect off"));
  EXPECT_TRUE(Has(out, "floor 4 WaitCutDown unlock 3.2M build 1 min left 30 s skip 5"));
  EXPECT_TRUE(Has(out, "floor 4 CompleteCutDown unlock 3.2M build 1 min ready to open"));
  EXPECT_TRUE(Has(out, "floor 4 Unlock level 1 gain 20K cost 840K income/s 10K, cash 93.39M diamonds 20"));
  // Floor 5's skip with a minute left costs 10 diamonds, then its price is paid a second time.
  EXPECT_TRUE(Has(out, "floor 5 CompleteCutDown unlock 44M build 1 min ready to open, cash 49.39M diamonds 10"));
  EXPECT_TRUE(Has(out, "floor 5 Unlock level 1 gain 200K cost 12M income/s 100K, cash 5.39M diamonds 10"));
  // Under the speed boost the floors show three times their income; the totals do not include it.
  EXPECT_TRUE(Has(out, "cash 5391640 diamonds 10 factory 1 world 100 income/s 111125.46 boost 299 s autocollect off"));
  EXPECT_TRUE(Has(out, "floor 5 Unlock level 1 gain 200000 cost 12000000 income/s 300000"));
  // The script ends through the quit path, which saves.
  EXPECT_TRUE(app.quit());
  EXPECT_EQ(LocalSave::GetString("Gold", ""), "5391640");
  // The products sold while the script waited are in factory 1's buffer.
  EXPECT_GT(std::stod(LocalSave::GetString("Factory_FACTORY_COIN_KEY1", "0")), 0.0);
}

TEST_F(EconomyCommandsTest, BuyTakesManyLevelsAtOnceAndStatsListsTheLifetimeCounts) {
  const std::string out = Run("add cash 10000\nunlock 1\nbuy 1 10\nbuy 1 max\nbuy 1 10\nbuy 1 0\nbuy 2 max\nstats\n");
  // Floor 1 costs 120 × L from level L: levels 1 … 10 cost 6 600, then 11 and 12 take 2 760 of the 3 400 left.
  EXPECT_TRUE(Has(out, "bought 10 levels for 6.6K, floor 1 Unlock level 11 gain 160 cost 1.32K income/s 142, cash "
                       "3.4K diamonds 0"));
  EXPECT_TRUE(Has(out, "bought 2 levels for 2.76K, floor 1 Unlock level 13 gain 188 cost 1.56K income/s 177, cash "
                       "640 diamonds 0"));
  EXPECT_TRUE(Has(out, "floor 1 needs more cash: costs 21K, has 640"));
  EXPECT_TRUE(Has(out, "buy 1 level or more, or max, not 0"));
  EXPECT_TRUE(Has(out, "floor 2 is not open"));
  EXPECT_TRUE(Has(out, "Cash earned: 10K\nIce creams made: 0\nFloors bought: 1\nPrestiges: 0\nFactories opened: 1\n"
                       "Time played: 0:00:00\nBest income: 177/s\nAdvertisements watched: 0"));
}

TEST_F(EconomyCommandsTest, BonusesNavigationAndTheDeveloperShortcuts) {
  const std::string out = Run(
      "unlockall\nnext\nstatus\nprev\nalltomax\nadd cash 1e70\nalltomax\nwait 1\nprestige 1\nalltomax\nprestige 1\n"
      "autocollect\nsave\nquit\nstatus\n");
  EXPECT_TRUE(Has(out, "every floor open"));
  EXPECT_TRUE(Has(out, "factory 2"));
  EXPECT_TRUE(Has(out, "factory 1"));
  // The prestige is paid by a rewarded advertisement, as in the reset-floor window.
  EXPECT_TRUE(Has(out, "floor 1 Unlock level 1 prestige 1 gain 40 cost 240 income/s 20"));
  EXPECT_TRUE(Has(out, "floor 1 has every prestige level"));
  EXPECT_NE(out.find("auto-collect on for 600 s, cash "), std::string::npos);
  EXPECT_TRUE(Has(out, "saved"));
  EXPECT_EQ(out.rfind("> status"), out.find("> status"));  // nothing after quit
}

} // namespace
