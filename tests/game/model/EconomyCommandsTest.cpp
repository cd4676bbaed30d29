#include "CommandsFixture.h"

#include <fstream>

namespace {

using EconomyCommandsTest = CommandsTest;

TEST_F(EconomyCommandsTest, TheFirstFactoryScriptPrintsThePredictedNumbers) {
  std::ifstream script(std::string(SCOOPWORKS_TEST_DATA) + "/scripts/first-factory.txt");
  ASSERT_TRUE(script);
  const std::string out = Run(script);
  // Floor 1 levels: gain 2 × (10 + 7(L−1)), cost 10 × 12 × L, one product every 2 / Speed(L) s.
  EXPECT_TRUE(Has(out, "floor 1 Unlock level 1 gain 20 cost 120 income/s 10, cash 0 diamonds 0"));
  EXPECT_TRUE(Has(out, "floor 1 Unlock level 3 gain 48 cost 360 income/s 25.46, cash 99999640 diamonds 20"));
  // Opening floors 2 and 3: 10^3 × 2 × (1 × 3 + 1) and 10^4 × 2 × (3 × 3 + 1).
  EXPECT_TRUE(Has(out, "floor 2 Unlock level 1 gain 200 cost 3600 income/s 100, cash 99991640 diamonds 20"));
  EXPECT_TRUE(Has(out, "floor 3 Unlock level 1 gain 2000 cost 60000 income/s 1000, cash 99791640 diamonds 20"));
  // Floor 4's one-minute build: 3 200 000 when it starts, half-way the skip costs 5, and again at completion.
  EXPECT_TRUE(Has(out, "floor 4 WaitCutDown unlock 3200000 build 1 min left 60 s skip 10, cash 96591640 diamonds 20"));
  EXPECT_TRUE(Has(out, "floor 4 WaitCutDown unlock 3200000 build 1 min left 30 s skip 5"));
  EXPECT_TRUE(Has(out, "floor 4 CompleteCutDown unlock 3200000 build 1 min left 0 s skip 5"));
  EXPECT_TRUE(Has(out, "floor 4 Unlock level 1 gain 20000 cost 840000 income/s 10000, cash 93391640 diamonds 20"));
  // Floor 5's skip with a minute left costs 10 diamonds, then its price is paid a second time.
  EXPECT_TRUE(Has(out, "floor 5 CompleteCutDown unlock 44000000 build 1 min left 0 s skip 5, cash 49391640 diamonds 10"));
  EXPECT_TRUE(Has(out, "floor 5 Unlock level 1 gain 200000 cost 12000000 income/s 100000, cash 5391640 diamonds 10"));
  // Under the speed boost the floors show three times their income; the totals do not include it.
  EXPECT_TRUE(Has(out, "cash 5391640 diamonds 10 factory 1 world 100 income/s 111125.46 boost 299 s autocollect off"));
  EXPECT_TRUE(Has(out, "floor 5 Unlock level 1 gain 200000 cost 12000000 income/s 300000"));
  // The script ends through the quit path, which saves.
  EXPECT_TRUE(app.quit());
  EXPECT_EQ(LocalSave::GetString("Gold", ""), "5391640");
  EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY1", ""), "0");
}

TEST_F(EconomyCommandsTest, RefusalsChangeNothing) {
  std::istringstream script(
      "next\nprev\nupgrade 1\nunlock 2\nunlock 11\nupgrade x\nskip 1 diamond\nunlock 1\nskip 1 ad\nskip 1 gold\n"
      "prestige 1\nadd gold 5\nadd cash -5\nstatus\n");
  const std::string out = Run(script);
  EXPECT_TRUE(Has(out, "floor 1 is not open"));
  EXPECT_TRUE(Has(out, "not enough cash: needs 8000, has 0"));
  EXPECT_TRUE(Has(out, "no floor 11 in factory 1"));
  EXPECT_TRUE(Has(out, "floor must be a whole number, not \"x\""));
  EXPECT_TRUE(Has(out, "floor 1 has no build timer running"));
  EXPECT_TRUE(Has(out, "pay a skip with diamond or ad, not \"gold\""));
  EXPECT_TRUE(Has(out, "floor 1 must be at level 25"));
  EXPECT_TRUE(Has(out, "add cash or diamond, not \"gold\""));
  EXPECT_TRUE(Has(out, "amount must be a number of 0 or more, not \"-5\""));
  EXPECT_TRUE(Has(out, "no next factory open to move to"));
  EXPECT_TRUE(Has(out, "no previous factory in this world"));
  EXPECT_TRUE(Has(out, "cash 0 diamonds 0 factory 1 world 100 income/s 10 boost off autocollect off"));
  EXPECT_TRUE(Has(out, "floor 2 Lock unlock 8000 build 0 min"));
}

TEST_F(EconomyCommandsTest, BonusesNavigationAndTheDeveloperShortcuts) {
  std::istringstream script(
      "unlockall\nnext\nstatus\nprev\nalltomax\nadd cash 1e70\nalltomax\nprestige 1\nalltomax\nprestige 1\n"
      "autocollect\nsave\nquit\nstatus\n");
  const std::string out = Run(script);
  EXPECT_TRUE(Has(out, "every floor open"));
  EXPECT_TRUE(Has(out, "factory 2"));
  EXPECT_TRUE(Has(out, "factory 1"));
  EXPECT_TRUE(Has(out, "floor 1 Unlock level 1 prestige 1 gain 40 cost 240 income/s 20"));
  EXPECT_TRUE(Has(out, "floor 1 has every prestige level"));
  EXPECT_NE(out.find("auto-collect on for 600 s, cash "), std::string::npos);
  EXPECT_TRUE(Has(out, "saved"));
  EXPECT_EQ(out.rfind("> status"), out.find("> status"));  // nothing after quit
}

} // namespace
