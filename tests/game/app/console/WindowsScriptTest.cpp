// The windows script, block by block, and the HUD script whole, through the interface as a finger drives it.
#include "CommandsFixture.h"

#include "engine/core/Random.h"

#include <fstream>

namespace {

using WindowsScriptTest = UiCommandsTest;

// The lines of windows.txt from the line that opens the block to the one that ends it.
std::string Block(const std::string& first, const std::string& last) {
  std::ifstream script(std::string(SCOOPWORKS_TEST_DATA) + "/scripts/windows.txt");
  EXPECT_TRUE(script);
  std::string lines, line;
  bool inside = false;
  while (std::getline(script, line)) {
    inside = inside || line == first;
    if (inside) lines += line + "\n";
    if (line == last) break;
  }
  EXPECT_FALSE(lines.empty()) << first;
  return lines;
}

TEST_F(WindowsScriptTest, TheResearchAndCEOWindowsBuyAndHireByPresses) {
  const std::string out =
      Run(Block("# ---- Research and CEO windows ----", "# ---- end of research and CEO windows ----"));
  EXPECT_EQ(out.find("refused"), std::string::npos) << out;
  // +10 % and +25 % price: floor 1 sells at 20 x 1.35.
  EXPECT_TRUE(Has(out, "floor 1 Unlock level 1 gain 27 cost 120 income/s 14"));
  EXPECT_TRUE(Has(out, "cash 339 diamonds 40 factory 1 world 100 income/s 14 boost off autocollect off"));
  EXPECT_TRUE(Has(out, "research bonuses: ProductPrice +35%"));
  EXPECT_NE(out.find("research 4 Tuned Machines Common Efficiency level 1/10 bonus +5%"), std::string::npos);
  // The free hire, one for 20 (drawn by weight), a level for 10; the next level (12) is refused.
  EXPECT_NE(out.find("ceo hires 2, next costs 40 diamonds; skills: "), std::string::npos);
  EXPECT_TRUE(Has(out, "ceo 1 Vanilla Vic level 2 Profits upgrade 12 diamonds"));
  EXPECT_TRUE(Has(out, "tip: Not much diamonds"));
  EXPECT_NE(out.find("cash 339 diamonds 10 factory 1"), std::string::npos);
}

// The core loop from a fresh save through the HUD and the floating panels alone: every press lands but the
// two buttons of the flying reward's card that its drawn kind hides.
TEST_F(WindowsScriptTest, TheHudScriptPlaysTheCoreLoopByPresses) {
  // The streams as a fresh start has them: the flying reward's path, drawn from the cosmetic stream, must
  // not hang on what the tests before this one drew.
  eng::gameRandom().reseed(1);
  eng::cosmeticRandom().reseed(2);
  std::ifstream script(std::string(SCOOPWORKS_TEST_DATA) + "/scripts/hud.txt");
  ASSERT_TRUE(script);
  const std::string out = Run(script);
  std::size_t refusals = 0;
  for (std::size_t at = out.find("refused"); at != std::string::npos; at = out.find("refused", at + 1)) ++refusals;
  EXPECT_EQ(refusals, 2u) << out;
  EXPECT_NE(out.find("press refused: FlyRewardWindow/Root/BG/btn"), std::string::npos);
  // Incomes depend on the reward drawn (a speed boost doubles them): the levels do not.
  EXPECT_NE(out.find("floor 1 Unlock level 1 prestige 1 gain 40 cost 240 income/s "), std::string::npos);
  EXPECT_NE(out.find("floor 6 Unlock level 1 gain 2M cost 156M income/s "), std::string::npos);
  EXPECT_NE(out.find("diamonds 90 factory 1"), std::string::npos) << "floor 5's skip cost 10 diamonds";
}

} // namespace
