// The windows and features scripts, block by block, and the HUD script whole, through the interface as a
// finger drives it.
#include "CommandsFixture.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

namespace {

using WindowsScriptTest = UiCommandsTest;

// The lines of a script from the line that opens the block to the one that ends it.
std::string Block(const std::string& file, const std::string& first, const std::string& last) {
  std::ifstream script(std::string(SCOOPWORKS_TEST_DATA) + "/scripts/" + file);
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
      Run(Block("windows.txt", "# ---- Research and CEO windows ----", "# ---- end of research and CEO windows ----"));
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

TEST_F(WindowsScriptTest, TheMissionAchievementAndTipWindowsPayByPresses) {
  const std::string out = Run(
      Block("features.txt", "# ---- Missions, achievements and tips ----", "# ---- end of missions, achievements and tips ----"));
  EXPECT_EQ(out.find("refused"), std::string::npos) << out;
  // The first mission's 5 diamonds; its close waits for the sliding card.
  EXPECT_TRUE(Has(out, "cash 2K diamonds 5"));
  EXPECT_NE(out.find("pressed MissionWindow/Root/BG/btnClose\n> windows\nMissionWindow\n"), std::string::npos);
  EXPECT_TRUE(Has(out, "world 100 profit 2, collectable 1"));
  EXPECT_TRUE(Has(out, "Guide tip opened and closed"));
  EXPECT_NE(out.find("gift collected: "), std::string::npos);
  EXPECT_NE(out.find("treasure chest worth "), std::string::npos);
  EXPECT_NE(out.find("gift: 0/2 out"), std::string::npos) << "every gift handed back";
}

// The output of the first command line after from.
std::string After(const std::string& out, const std::string& line, std::size_t from = 0) {
  const std::size_t at = out.find("> " + line + "\n", from);
  if (at == std::string::npos) return "(no " + line + ")";
  const std::size_t start = at + line.size() + 3;
  return out.substr(start, out.find("\n> ", start) + 1 - start);
}

TEST_F(WindowsScriptTest, TheShopWheelAndRatingPromptPayWhatTheySay) {
  const std::string out = Run(
      Block("features.txt", "# ---- Shop, prize wheel and rating prompt ----", "# ---- end of shop, prize wheel and rating prompt ----"));
  EXPECT_EQ(out.find("refused"), std::string::npos) << out;
  EXPECT_EQ(After(out, "windows"), "RateWindow\nTopDataWindow\nMainWindow\n");
  EXPECT_THAT(After(out, "events 1"), ::testing::HasSubstr("design ShowRate"));
  EXPECT_EQ(After(out, "press ShopWindow Root/Scroll/groups/TimeWarp/plane/item4/BG/btnBuy"),
            "pressed ShopWindow/Root/Scroll/groups/TimeWarp/plane/item4/BG/btnBuy\ntip: Not much diamonds\n");
  EXPECT_THAT(After(out, "press ShopWindow Root/Scroll/groups/TimeWarp/plane/item1/BG/btnBuy"),
              ::testing::MatchesRegex("pressed .*\ntip: Get [0-9.]+K Cash!\n"));
  EXPECT_THAT(After(out, "press ShopWindow Root/Scroll/groups/Boost/plane/item101/BG/btnBuy"),
              ::testing::EndsWith("tip: Get 1 h Boost!\n"));
  EXPECT_THAT(After(out, "boost list"), ::testing::StartsWith("boost 1 x2 3600 s stock 0 running"));

  // The wheel turns once its advertisement is closed on its screen, and its close button does nothing
  // while it turns; once still, the prize under the pointer is the one whose segment angle the wheel cancels.
  const std::size_t spin = out.find("> press SpinWindow Root/BG/btnHire");
  EXPECT_EQ(After(out, "press SimAdWindow Root/btnClose", spin), "pressed SimAdWindow/Root/btnClose\n");
  EXPECT_THAT(After(out, "wheel", out.find("> press SpinWindow Root/BG/btnClose", spin)),
              ::testing::StartsWith("wheel turning at "));
  const std::string still = After(out, "wheel", out.find("> wait 3", spin));
  int angle = -1, prize = 0;
  ASSERT_EQ(std::sscanf(still.c_str(), "wheel still at %d degrees, under the pointer: prize %d", &angle, &prize), 2)
      << still;
  EXPECT_EQ(angle, 45 * (prize - 1) % 360) << still;
  EXPECT_EQ(After(out, "windows", out.find("> press SpinWindow Root/BG/btnClose", out.find("> wait 3", spin))),
            "TopDataWindow\nMainWindow\n");
}

} // namespace
