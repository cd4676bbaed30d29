// The mission list opened from the HUD and pressed as a finger would: a complete mission pays its diamonds
// at once, its card slides out while the close button is ignored, and the slot's next mission slides in.
#include "game/features/MissionMgr.h"
#include "game/features/MsgTip.h"
#include "game/model/CurrencyMgr.h"
#include "game/ui/MissionWindow.h"
#include "game/ui/MsgTipWindow.h"

#include "engine/ui/UiTransform.h"

#include "HudFixture.h"

#include <gmock/gmock.h>

namespace {

class MissionWindowTest : public HudTest {
protected:
  static constexpr const char* kRows = "Root/BG/missions/";
  static std::string Row(int n, const std::string& path) {
    return kRows + std::string("mission (") + std::to_string(n) + ")/" + path;
  }
  static float CardX(int n) {
    return Child("MissionWindow", Row(n, "BG")).getComponent<eng::ui::UiTransform>()->anchoredPosition().x;
  }
};

TEST_F(MissionWindowTest, ACollectedMissionPaysItsDiamondsAndItsCardMakesWayForTheNextMission) {
  OpenFirstFloor();
  LocalSave::SetGeneral("ReachFloor_1", 2.0);  // floor 2 of factory 1 reached already: the first mission is done
  Start();
  EXPECT_EQ(TextOf("MainWindow", "Root/Bottom/btnMisson/tip/Text"), "1");
  ASSERT_EQ(Press("MainWindow", "Root/Bottom/btnMisson"), "pressed MainWindow/Root/Bottom/btnMisson");
  Run(0.3f);

  EXPECT_EQ(TextOf("MissionWindow", Row(1, "BG/Text")), "Reach floor 2 in factory 1");
  EXPECT_EQ(TextOf("MissionWindow", Row(1, "BG/btnCollect/txtCount")), "5");
  EXPECT_FALSE(Shown("MissionWindow", Row(1, "BG/btnCollect/btnCollectUnactive")));
  EXPECT_THAT(TextOf("MissionWindow", Row(3, "BG/Text")), ::testing::StartsWith("Play for "));
  EXPECT_TRUE(Shown("MissionWindow", Row(3, "BG/btnCollect/btnCollectUnactive")));

  // A mission short of its target pays nothing and says why.
  MsgTip::ClearLast();
  Press("MissionWindow", Row(3, "BG/btnCollect"));
  EXPECT_EQ(MsgTip::Last(), "This mission is not complete");
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
  // The message banner covers the first row until it has closed itself.
  Run(MsgTipWindow::CLOSE_TIME + MsgTipWindow::CLOSE_ANIM_TIME + 0.1f);

  ASSERT_EQ(Press("MissionWindow", Row(1, "BG/btnCollect")), "pressed MissionWindow/" + Row(1, "BG/btnCollect"));
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 5.0);
  EXPECT_EQ(TextOf("TopDataWindow", "Root/up/BG/Diamond/Text"), "5");
  EXPECT_FALSE(Shown("MainWindow", "Root/Bottom/btnMisson/tip"));
  EXPECT_TRUE(MissionWindow::Instance()->InAnim());

  // Halfway out the card is on its way right, the close button does nothing, and the row is not pressed twice.
  Run(0.25f);
  EXPECT_GT(CardX(1), 100.0f);
  EXPECT_EQ(Press("MissionWindow", "Root/BG/btnClose"), "pressed MissionWindow/Root/BG/btnClose");
  Press("MissionWindow", Row(1, "BG/btnCollect"));
  Run(0.3f);
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("MissionWindow"));
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 5.0);

  // Out of sight, the slot's next mission comes in from the left.
  EXPECT_FALSE(MissionWindow::Instance()->InAnim());
  EXPECT_LT(CardX(1), 0.0f);
  EXPECT_EQ(TextOf("MissionWindow", Row(1, "BG/Text")), "Reach floor 6 in factory 1");
  EXPECT_EQ(TextOf("MissionWindow", Row(1, "BG/btnCollect/txtCount")), "7");
  Run(0.5f);
  EXPECT_EQ(CardX(1), 0.0f);

  EXPECT_EQ(Press("MissionWindow", "Root/BG/btnClose"), "pressed MissionWindow/Root/BG/btnClose");
  Run(0.3f);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("MissionWindow"));
}

TEST_F(MissionWindowTest, TheRowsFollowProgressWhileTheListIsOpen) {
  OpenFirstFloor();
  Start();
  Press("MainWindow", "Root/Bottom/btnMisson");
  Run(0.3f);
  const auto fill = [] { return Child("MissionWindow", Row(2, "BG/fillBg/fill")).getComponent<eng::ui::Image>()->fillAmount(); };
  EXPECT_FLOAT_EQ(fill(), 0.0f) << "no floor opened in this game yet";
  Send::SendMsg(SendType::MissionValueAdd, {std::any(MissionType::ReachFloorAny), std::any(2.0), std::any(0)});
  EXPECT_FLOAT_EQ(fill(), 0.5f);
  EXPECT_TRUE(Shown("MissionWindow", Row(2, "BG/btnCollect/btnCollectUnactive")));
  Send::SendMsg(SendType::MissionValueAdd, {std::any(MissionType::ReachFloorAny), std::any(4.0), std::any(0)});
  EXPECT_FLOAT_EQ(fill(), 1.0f);
  EXPECT_FALSE(Shown("MissionWindow", Row(2, "BG/btnCollect/btnCollectUnactive")));
}

} // namespace
