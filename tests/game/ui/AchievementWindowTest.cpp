// The achievement list opened from the HUD and pressed as a finger would: the rows of the scrolled list
// show the counts and bonuses, a complete achievement is collected, its world's profit bonus shows on the
// completion panel and reaches the floors' income.
#include "game/features/AchievementMgr.h"
#include "game/features/MsgTip.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/AchievementWindow.h"
#include "game/ui/MsgTipWindow.h"

#include "engine/ui/Widgets.h"

#include "HudFixture.h"

namespace {

// Adds the two helpers both tests need on top of the headless HUD game: one builds the path of a
// part of a row, the other reports made cones the way the game does, through a message, so the
// manager, the list and the badge react as in play.
class AchievementWindowTest : public HudTest {
protected:
  static std::string Row(int n, const std::string& path) {
    // Row numbers start at 1 and follow the order of the data list, so Row(list.count(), ...)
    // addresses the last achievement.
    return "Root/BG/achievementBg/Scroll/achievements/achievement (" + std::to_string(n) + ")/" + path;
  }
  static void MakeVanillaCones(int count) {
    // The count is added to what was made before, it does not replace it. std::any keeps the exact
    // type put in, so the arguments are passed as the enum and plain ints.
    Send::SendMsg(SendType::AddAchievement, {std::any(AchievementType::Product), std::any(1), std::any(count)});
  }
};

TEST_F(AchievementWindowTest, CollectingAnAchievementShowsItsBonusAndRaisesTheWorldsIncome) {
  OpenFirstFloor();
  Start();
  MakeVanillaCones(100);
  // Taken before the reward is collected. The open first floor makes it more than zero; with no
  // income the doubling check below would compare 0 with 0 and prove nothing.
  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  EXPECT_EQ(TextOf("MainWindow", "Root/Bottom/btnAchievement/tip/Text"), "1");
  ASSERT_EQ(Press("MainWindow", "Root/Bottom/btnAchievement"), "pressed MainWindow/Root/Bottom/btnAchievement");
  Run(0.4f);  // the rows are filled once the window has opened

  const AchievementWindow& window = *AchievementWindow::Instance();
  EXPECT_EQ(window.List()->count(), static_cast<int>(AchievementMgr::Instance().GetDataList().size()));
  EXPECT_EQ(TextOf("AchievementWindow", Row(1, "BG/txtDesc")), "Make 100 Vanilla Cones");
  EXPECT_EQ(TextOf("AchievementWindow", Row(1, "BG/Top/txtReward")), "Reward: IceCreamMachine profit X2");
  EXPECT_EQ(TextOf("AchievementWindow", Row(1, "BG/fillBg/Text")), "100/100");
  EXPECT_FALSE(Shown("AchievementWindow", Row(1, "BG/btnGet/unActive")));
  EXPECT_EQ(TextOf("AchievementWindow", Row(2, "BG/fillBg/Text")), "100/500") << "every cone counts for both";
  // The unActive overlay marks a reward that cannot be collected yet: row 1 at 100/100 is without
  // it, row 2 at 100/500 has it.
  EXPECT_TRUE(Shown("AchievementWindow", Row(2, "BG/btnGet/unActive")));

  // One short of its count collects nothing and says why.
  MsgTip::ClearLast();
  Press("AchievementWindow", Row(2, "BG/btnGet"));
  EXPECT_EQ(MsgTip::Last(), "This achievement is not complete");
  EXPECT_FALSE(Shown("AchievementWindow", "Root/Complete"));
  // The message banner covers the first row until it has closed itself.
  Run(MsgTipWindow::CLOSE_TIME + MsgTipWindow::CLOSE_ANIM_TIME + 0.1f);

  ASSERT_EQ(Press("AchievementWindow", Row(1, "BG/btnGet")), "pressed AchievementWindow/" + Row(1, "BG/btnGet"));
  EXPECT_TRUE(Shown("AchievementWindow", "Root/Complete"));
  EXPECT_EQ(TextOf("AchievementWindow", "Root/Complete/txtTip"), "Reward: IceCreamMachine profit X2");
  EXPECT_FLOAT_EQ(AchievementMgr::Instance().GetProfit(100), 2.0f);
  // No frame is run between the press and this check, so collecting has to recompute the income at
  // once.
  EXPECT_DOUBLE_EQ(FactoryMgr::Instance().FactorysPerSecondIncome, 2.0 * income);
  EXPECT_TRUE(Shown("AchievementWindow", Row(1, "BG/imgComplete")));
  EXPECT_FALSE(Shown("AchievementWindow", Row(1, "BG/btnGet")));
  // The only complete achievement has been collected and the second stands at 100/500, so nothing
  // is left to count.
  EXPECT_FALSE(Shown("MainWindow", "Root/Bottom/btnAchievement/tip"));

  EXPECT_EQ(Press("AchievementWindow", "Root/Complete/btnOK"), "pressed AchievementWindow/Root/Complete/btnOK");
  EXPECT_FALSE(Shown("AchievementWindow", "Root/Complete"));
  EXPECT_EQ(Press("AchievementWindow", "Root/BG/btnClose"), "pressed AchievementWindow/Root/BG/btnClose");
  Run(0.3f);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("AchievementWindow"));
}

TEST_F(AchievementWindowTest, TheListMakesOnlyTheRowsInSightAndScrollsToTheRest) {
  OpenFirstFloor();
  Start();
  Press("MainWindow", "Root/Bottom/btnAchievement");
  Run(0.4f);
  eng::ui::RecyclingList& list = *AchievementWindow::Instance()->List();
  const int made = list.cellCount();
  EXPECT_LT(made, 10);
  EXPECT_EQ(list.cellShowing(list.count()), nullptr);
  // Position 0 is the bottom end of the scroll area, which brings the last row into sight.
  list.gameObject().getComponent<eng::ui::ScrollArea>()->setVerticalPosition(0.0f);
  Run(0.1f);
  // The same number of cells after scrolling shows that cells are reused for other rows.
  EXPECT_EQ(list.cellCount(), made);
  const AchievementData& last = *AchievementMgr::Instance().GetDataList().back();
  ASSERT_NE(list.cellShowing(list.count()), nullptr);
  // Compares addresses: the cell must show the list's own entry, not one that merely looks equal.
  EXPECT_EQ(list.cellShowing(list.count())->getComponent<AchievementView>()->Data(), &last);
  EXPECT_EQ(TextOf("AchievementWindow", Row(list.count(), "BG/fillBg/Text")), "0/" + std::to_string(last.GetCondition()));
}

} // namespace
