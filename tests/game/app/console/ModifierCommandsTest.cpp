/*
 * Checks how research, CEOs, boosts and time away change the income and the factory's buffer, as
 * the console prints them. Each test runs a script in one game, except the restart test, which
 * builds a second game from the save the first one left. Time away is either given by the away
 * command or made by moving the wall clock while no game runs. The expected sums rest on floor 1's
 * income of 10 a second, paid at a tenth for at most 300 s.
 */
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"

#include "engine/core/Random.h"
#include "engine/frame/FrameSystems.h"

#include "CommandsFixture.h"

#include <fstream>

namespace {

using ModifierCommandsTest = CommandsTest;

TEST_F(ModifierCommandsTest, TheModifiersScriptShowsEachEffect) {
  // A paid hire is drawn at random, so the seed keeps the script's run repeatable.
  eng::seedRandom(11);
  std::ifstream script(std::string(SCOOPWORKS_TEST_DATA) + "/scripts/modifiers.txt");
  ASSERT_TRUE(script);
  const std::string out = Run(script);
  // Before: floors 1 to 3 open, nothing bought.
  EXPECT_TRUE(Has(out, "factory 1 buffer 0 income/s 1.12K"));
  EXPECT_TRUE(Has(out, "floor 2 Unlock level 1 gain 200 cost 3.6K income/s 100"));
  EXPECT_TRUE(Has(out, "research bonuses: none"));
  EXPECT_TRUE(Has(out, "boost items: income x1 (no boost running)"));
  // Research 1 (base 5, growth 2.7) from level 0: x = 2 × 0.43 × 2.7 = 2.322, so 10^2 × 5 × 1.322 = 661.
  EXPECT_TRUE(Has(out, "research 1 Premium Recipes Common ProductPrice level 0/25 bonus +0% next +10% cost 661 cash"));
  EXPECT_TRUE(Has(out, "research 1 Premium Recipes Common ProductPrice level 1/25 bonus +10% next +20% cost 82.2K cash, "
                       "cash 99.79M diamonds 100"));
  EXPECT_TRUE(Has(out, "research 31 Frozen Recipes Common ProductPrice level 0/25 bonus +0% next +10% cost 661ap cash "
                       "locked (world 101)"));
  // The free first hire is the table's first CEO; the next costs 20 diamonds, the upgrade 10.
  EXPECT_TRUE(Has(out, "hired ceo 1 Vanilla Vic level 1 Profits upgrade 10 diamonds, cash 99.79M diamonds 100"));
  // Only the end of the line is matched, because the CEO in front of it is drawn. 100 − 20 leaves
  // 80 diamonds, and the upgrade for 10 then leaves the 70 of the next check.
  EXPECT_NE(out.find(", cash 99.79M diamonds 80\n"), std::string::npos);
  EXPECT_TRUE(Has(out, "ceo 1 Vanilla Vic level 2 Profits upgrade 12 diamonds, cash 99.79M diamonds 70"));
  EXPECT_TRUE(Has(out, "boost 1 x2 3600 s stock 1 running 3600 s left, income x2"));
  EXPECT_TRUE(Has(out, "boost items: income x2"));
  // Ten minutes away: 300 s of the running ×2 boost, at a tenth of the income, counted once.
  const std::size_t away = out.find("> away 600");
  ASSERT_NE(away, std::string::npos);
  // The 10 steps over the echoed "> away 600", so the match has to come from the command's answer.
  // The amount after the plus sign is left open.
  const std::size_t line = out.find("away 600 s, paid for 300 s, factory 1 buffer +", away + 10);
  ASSERT_NE(line, std::string::npos);
  // The boost loses the whole absence, 3600 − 600 = 3000 s, although only 300 s of it were paid.
  EXPECT_TRUE(Has(out, "boost 1 x2 3600 s stock 1 running 3000 s left"));
  EXPECT_TRUE(Has(out, "time away: pays x0.1 of the income for up to 300 s"));
}

TEST_F(ModifierCommandsTest, AwayPaysTheCappedTimeOnceAndNothingForAClockSetBack) {
  std::istringstream script("unlock 1\naway 600\naway 45\naway -3600\naway 0\nstatus\n");
  const std::string out = Run(script);
  // Floor 1 alone makes 10 a second: 300 s × 10 × 0.1 and 45 s × 10 × 0.1.
  EXPECT_TRUE(Has(out, "away 600 s, paid for 300 s, factory 1 buffer +300"));
  EXPECT_TRUE(Has(out, "away 45 s, paid for 45 s, factory 1 buffer +45"));
  EXPECT_TRUE(Has(out, "away -3600 s, paid for 0 s, factory 1 buffer +0"));
  EXPECT_TRUE(Has(out, "away 0 s, paid for 0 s, factory 1 buffer +0"));
  // 300 + 45 + 0 + 0 = 345: the negative and the zero absence neither add to the buffer nor take
  // from it.
  EXPECT_TRUE(Has(out, "factory 1 buffer 345 income/s 10"));
}

TEST_F(ModifierCommandsTest, ABoostRunsOutWhileTheGameIsClosedAndTheRestartPaysTheTimeAway) {
  std::istringstream first("unlock 1\nboost give 2 1\nboost use 2\nstatus\nquit\n");  // ×4 for 1 800 s
  EXPECT_TRUE(Has(Run(first), "boost items: income x4"));

  // Closed for an hour; then a new start from the same save.
  ISingleton::ResetAll();
  // The old scene has to go along with the singletons, or the new Launch would start beside
  // objects of the first run.
  eng::Scene::resetMain();
  // The clock moves before the new Launch exists, so the hour can reach the game only as time
  // away.
  eng::WallClock::advance(3600.0);
  eng::Scene::main().create("Launch").addComponent<Launch>();
  eng::App restarted{std::make_unique<eng::HeadlessPlatform>(kFrame)};
  eng::buildFrameSystems(restarted);
  std::istringstream second("status\n");
  std::ostringstream out;
  EXPECT_EQ(RunCommands(restarted, kFrame, eng::linesOf(second), out, true), 0);
  // The hour outlasts the boost's 1 800 s, so no boost is left on return, yet the paid 300 s lie
  // at its start and still count fourfold.
  EXPECT_TRUE(Has(out.str(), "boost items: income x1 (no boost running)"));
  // 300 s counted, all of them while the ×4 boost still ran: 4 × 300 × 10 × 0.1.
  EXPECT_TRUE(Has(out.str(), "factory 1 buffer 1.2K income/s 10"));
}

TEST_F(ModifierCommandsTest, TheSpeedBoostStillOpensAndItemsListWithTheirStock) {
  // A bare boost starts the speed boost, which is separate from the boost items: the list after it
  // still shows income x1.
  std::istringstream script("boost\nboost give 2 3\nboost list\nceo list\n");
  const std::string out = Run(script);
  EXPECT_TRUE(Has(out, "speed boost on for 300 s"));
  EXPECT_TRUE(Has(out, "boost 2 x4 1800 s stock 3, income x1 (no boost running)"));
  EXPECT_TRUE(Has(out, "boost 9 x1000 45 s stock 0"));
  EXPECT_TRUE(Has(out, "ceo 4 Mocha Maya level 0 AwayTime AwayProfit"));
}

} // namespace
