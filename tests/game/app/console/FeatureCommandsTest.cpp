/*
 * Runs console scripts against a simulated advertisement network and checks what missions, shop,
 * spins, tips and skips print and log. The set-up seeds both the random stream and the network,
 * and the scripts then take control with "ads always" or a profile that breaks every show. Most
 * checks look for text in the output of Run; the event test reads the session log directly. That
 * log is cleared before and after each test, so no test sees the events of another.
 */
#include "game/services/AdsHandler.h"
#include "game/services/EventLog.h"

#include "engine/core/Random.h"

#include "CommandsFixture.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

// The commands test with the advertisement façade on a seeded flaky network.
class FeatureCommandsTest : public CommandsTest {
protected:
  // The start profile and seed are set before the base set-up, so a network created there already
  // begins with them.
  void SetUp() override {
    VexaGames::EventLog::ClearSession();
    eng::seedRandom(1);
    VexaGames::SimAdNetwork::SetStartProfile("flaky");
    VexaGames::SimAdNetwork::SetStartSeed(1);
    CommandsTest::SetUp();
  }
  void TearDown() override {
    VexaGames::EventLog::ClearSession();
    CommandsTest::TearDown();
  }
  // Every rewarded advertisement fills at once and then fails to show, or is closed halfway.
  static void AdvertisementsThat(bool failToShow) {
    // The profile replaces the one on the running network, so it needs SetUp to have finished, and
    // it holds until a script's "ads always" line takes over.
    VexaGames::AdProfile profile{"broken", 1.0f, 0.5f, 5.0f, failToShow ? 1.0f : 0.0f, failToShow ? 0.0f : 1.0f};
    VexaGames::AdsHandler::Instance().Network()->SetProfile(profile);
  }
};

TEST_F(FeatureCommandsTest, TheMetaScriptClaimsBuysSpinsAndShowsTheFunnel) {
  std::ifstream script(std::string(SCOOPWORKS_TEST_DATA) + "/scripts/meta.txt");
  ASSERT_TRUE(script);
  const std::string out = Run(script);
  EXPECT_TRUE(Has(out, "slot 0: Reach floor 2 in factory 1 2/2 reward 5 (collect)"));
  EXPECT_TRUE(Has(out, "mission 0 collected: 5 diamonds, cash 92K diamonds 5"));
  EXPECT_TRUE(Has(out, "tip: Get 198K Cash!"));
  EXPECT_TRUE(Has(out, "bought item 1: +198K cash, cash 290K diamonds 10"));
  EXPECT_TRUE(Has(out, "item 4 needs more diamonds: costs 505 diamonds, has 10"));
  // Each spin watches its advertisement to the end and says what it paid, or that it paid nothing.
  const std::size_t spins = out.find("> spin");
  ASSERT_NE(spins, std::string::npos);
  EXPECT_NE(out.find("spin landed on ", spins), std::string::npos);
  EXPECT_NE(out.find(": paid ", spins), std::string::npos);

  // The funnel of a spin, in order, in the printed log.
  std::size_t at = out.find("> events");
  ASSERT_NE(at, std::string::npos);
  for (const char* step : {"design ad_Spin_Reward_BtnClick", "design ad_Spin_Reward_Showed",
                           "design ad_Total_Reward_Showed", "ad shown:rewarded:SimAds", "design ad_Spin_Reward_Done",
                           "design ad_Total_Reward_Done"}) {
    // Each search starts at the previous match, so a step that was printed only before its
    // predecessor is not found and the order is really checked.
    at = out.find(step, at);
    ASSERT_NE(at, std::string::npos) << step;
  }
}

TEST_F(FeatureCommandsTest, AGiftTipPaysTenTimesAfterItsAdvertisement) {
  std::istringstream in("ads always\nunlock 1\nwait 131\ntips\ntip open 1 ad\nwait 7\ntip open 0\ntips\n");
  const std::string out = Run(in);
  EXPECT_TRUE(Has(out, "icon 1: Gift chest_16"));
  const std::size_t paid = out.find("gift collected: ");
  ASSERT_NE(paid, std::string::npos);
  // Income 10 × n (10 to 29) × 0.3, ten times over: a multiple of 30 from 300 to 870.
  const int cash = std::stoi(out.substr(paid + 16));
  // The 16 characters skipped above are the length of "gift collected: ", and stoi stops at the
  // first character that is not part of the number. The lowest draw gives 10 × 10 × 0.3 × 10 =
  // 300, the highest 10 × 29 × 0.3 × 10 = 870.
  EXPECT_EQ(cash % 30, 0);
  EXPECT_GE(cash, 300);
  EXPECT_LE(cash, 870);
  EXPECT_TRUE(Has(out, "Guide tip opened and closed"));
  EXPECT_NE(out.find("gift: 0/2 out"), std::string::npos);
}

TEST_F(FeatureCommandsTest, TheFloorsEventsReachTheEventLogThroughTheFacade) {
  Run("unlock 1\n");
  std::vector<std::string> logged;
  for (const VexaGames::LoggedEvent& event : VexaGames::EventLog::Session())
    if (event.kind != "ad") logged.push_back(event.kind + " " + event.name);
  // A superset check lets the game log further events without failing the test.
  EXPECT_THAT(logged, ::testing::IsSupersetOf({"design FactoryUnlock:0001", "custom production:100:1"}));
}

TEST_F(FeatureCommandsTest, AFailedSpinAdvertisementSaysSoAndPaysNothing) {
  AdvertisementsThat(true);
  // The status line comes between the two phases, so it shows the balance after the failed spin
  // and before any spin that can pay.
  const std::string out = Run("wait 3\nspin\nstatus\nads always\nwait 3\nspin\nspin\n");
  EXPECT_TRUE(Has(out, "spin: the advertisement failed or was closed early; nothing paid"));
  EXPECT_TRUE(Has(out, "cash 0 diamonds 0 factory 1 world 100 income/s 0 boost off autocollect off"));
  EXPECT_NE(out.find("spin landed on "), std::string::npos);
  // The last spin comes before the network has loaded the next advertisement.
  EXPECT_TRUE(Has(out, "spin needs an advertisement, and none is ready"));
}

TEST_F(FeatureCommandsTest, ASkipWhoseAdvertisementIsClosedEarlySkipsNothing) {
  AdvertisementsThat(false);
  // The cash is exactly the price of the floors: floor 1 is free, then 8 000 + 200 000 + 3 200 000
  // = 3 408 000, which is why the last line shows cash 0. The second unlock 4 shows that the build
  // still runs after the advertisement was closed early.
  const std::string out =
      Run("add cash 3408000\nunlock 1\nunlock 2\nunlock 3\nunlock 4\nwait 3\nskip 4 ad\nunlock 4\n"
          "ads always\nwait 3\nskip 4 ad\n");
  EXPECT_TRUE(Has(out, "floor 4 skip: the advertisement failed or was closed early; nothing paid"));
  EXPECT_TRUE(Has(out, "floor 4 is being built: wait, or skip it"));
  EXPECT_TRUE(Has(out, "floor 4 CompleteCutDown unlock 3.2M build 1 min ready to open, cash 0 diamonds 0"));
}

} // namespace
