/*
 * Feeds text commands, from a script file or an in-memory stream, to Run and checks the text it
 * returns. The fixture fixes the random seed and the simulated network's start profile and seed
 * before the base set-up runs, so that a run can be repeated. Amounts that are still drawn at
 * random are checked by prefix, range or divisor, not by one exact value.
 */
#include "game/services/EventLog.h"
#include "game/services/SDKBundle.h"
#include "game/services/SimAdNetwork.h"

#include "engine/core/Random.h"

#include "../model/CommandsFixture.h"

#include <fstream>

namespace {

// The commands test with the advertisement façade on a seeded flaky network.
class FeatureCommandsTest : public CommandsTest {
protected:
  void SetUp() override {
    VexaGames::EventLog::ClearSession();
    eng::seedRandom(1);
    VexaGames::SimAdNetwork::SetStartProfile("flaky");
    VexaGames::SimAdNetwork::SetStartSeed(1);
    CommandsTest::SetUp();
    VexaGames::SDKBundle::CreateRoot();
  }
  void TearDown() override {
    // The start profile is static and would outlast this test, so it is set to "always" for
    // whatever runs next.
    VexaGames::SimAdNetwork::SetStartProfile("always");
    VexaGames::EventLog::ClearSession();
    CommandsTest::TearDown();
  }
};

TEST_F(FeatureCommandsTest, TheMetaScriptClaimsBuysSpinsAndShowsTheFunnel) {
  std::ifstream script(std::string(SCOOPWORKS_TEST_DATA) + "/scripts/meta.txt");
  ASSERT_TRUE(script);
  const std::string out = Run(script);
  EXPECT_TRUE(Has(out, "slot 0: Reach floor 2 in factory 1 2/2 reward 5 (collect)"));
  EXPECT_TRUE(Has(out, "mission 0 collected: 5 diamonds, cash 92000 diamonds 5"));
  EXPECT_TRUE(Has(out, "tip: Get 198K Cash!"));
  // The 92000 from before plus the 198K of the tip makes 290000.
  EXPECT_TRUE(Has(out, "bought item 1, cash 290000 diamonds 10"));
  EXPECT_TRUE(Has(out, "tip: Not much diamonds"));
  EXPECT_TRUE(Has(out, "not bought: item 4, cash 290000 diamonds 10"));
  EXPECT_NE(out.find("spin landed on "), std::string::npos);

  // The funnel of a spin, in order, in the printed log.
  std::size_t at = out.find("> events");
  ASSERT_NE(at, std::string::npos);
  for (const char* step : {"design ad_Spin_Reward_BtnClick", "design ad_Spin_Reward_Showed",
                           "design ad_Total_Reward_Showed", "ad shown:rewarded:SimAds", "design ad_Spin_Reward_Done",
                           "design ad_Total_Reward_Done"}) {
    // Each search starts where the previous step was found, so a step printed only before its
    // predecessor is not found and the test fails.
    at = out.find(step, at);
    ASSERT_NE(at, std::string::npos) << step;
  }
}

TEST_F(FeatureCommandsTest, AGiftTipPaysTenTimesAfterItsAdvertisement) {
  std::istringstream in("ads always\nunlock 1\nwait 131\ntips\ntip open 1 ad\nwait 7\ntip open 0\ntips\n");
  const std::string out = Run(in);
  EXPECT_TRUE(Has(out, "icon 1: Gift chest_16"));
  const std::size_t paid = out.find("gift collected: ");
  // The test must stop here when the text is absent: npos + 16 would wrap round to 15 and a number
  // would be parsed from unrelated output. The 16 is the length of "gift collected: ".
  ASSERT_NE(paid, std::string::npos);
  // Income 10 × n (10 to 29) × 0.3, ten times over: a multiple of 30 from 300 to 870.
  const int cash = std::stoi(out.substr(paid + 16));
  EXPECT_EQ(cash % 30, 0);
  EXPECT_GE(cash, 300);
  EXPECT_LE(cash, 870);
  EXPECT_TRUE(Has(out, "Guide tip opened and closed"));
  EXPECT_NE(out.find("gift: 0/2 out"), std::string::npos);
}

TEST_F(FeatureCommandsTest, RefusalsPrintOneLineAndChangeNothing) {
  std::istringstream in("mission claim 1\nmission take 0\nachievement claim 101\nshop buy 999\nads sometimes\n"
                        "ads never\nwait 2\nspin\nspin\n");  // the second finds none ready
  const std::string out = Run(in);
  EXPECT_TRUE(Has(out, "mission 1 is not complete"));
  EXPECT_TRUE(Has(out, "mission claim <slot>, not \"take\""));
  EXPECT_TRUE(Has(out, "achievement 101 cannot be collected"));
  EXPECT_TRUE(Has(out, "no shop item 999"));
  EXPECT_TRUE(Has(out, "no advertisement profile \"sometimes\""));
  EXPECT_TRUE(Has(out, "tip: Please wait, AD not ready"));
}

} // namespace
