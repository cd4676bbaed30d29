// The main HUD (MainWindow and TopDataWindow) in the whole game started headless, pressed as a finger
// would through the interface driver: collect, next and previous, the badges, the timer column, the
// borrowed close button and the flying coins.
#include "game/core/ObjectPool.h"
#include "game/features/AchievementMgr.h"
#include "game/features/MissionMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/UIRootTwoD.h"

#include "engine/ui/UiTransform.h"

#include "HudFixture.h"

namespace {

TEST_F(HudTest, CollectMovesTheFactorysBufferIntoCashAndBothCountersShowIt) {
  OpenFirstFloor();
  Start();
  FactoryInfo& factory = *FactoryMgr::Instance().GetCurrentFactory();
  // Fixed amounts make the sum exact: 500 in cash plus 12345 in the buffer is 12845. The test runs
  // no frames from here on, so the counters must follow each change by themselves.
  CurrencyMgr::Instance().SetGold(500.0);
  factory.SetCoin(12345.0);
  EXPECT_EQ(TextOf("MainWindow", "Root/Bottom/btnCollect/txtGold"), Short(12345.0));
  EXPECT_EQ(TextOf("TopDataWindow", "Root/up/BG/Coin/Text"), "500");

  EXPECT_EQ(Press("MainWindow", "Root/Bottom/btnCollect"), "pressed MainWindow/Root/Bottom/btnCollect");
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 12845.0);
  EXPECT_DOUBLE_EQ(factory.Coin(), 0.0);
  EXPECT_EQ(TextOf("MainWindow", "Root/Bottom/btnCollect/txtGold"), "0");
  EXPECT_EQ(TextOf("TopDataWindow", "Root/up/BG/Coin/Text"), Short(12845.0));

  // An empty buffer collects nothing and changes nothing.
  Press("MainWindow", "Root/Bottom/btnCollect");
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 12845.0);
}

// Factory 1 has an open floor and no factory before it, so only the next button shows; factory 2
// has no open floor, so only the previous one does. Each switch gets 60 frames to finish before
// the buttons are read.
TEST_F(HudTest, NextAndPreviousSwitchTheFactoryAndTheWorldButtonsFollow) {
  OpenFirstFloor();
  Start();
  FactoryMgr& factories = FactoryMgr::Instance();
  ASSERT_EQ(factories.CurFactoryID(), 1);
  EXPECT_TRUE(Shown("MainWindow", "Root/Bottom/btnNext"));
  EXPECT_FALSE(Shown("MainWindow", "Root/Bottom/btnPre"));

  EXPECT_EQ(Press("MainWindow", "Root/Bottom/btnNext"), "pressed MainWindow/Root/Bottom/btnNext");
  Run(1.0f);
  EXPECT_EQ(factories.CurFactoryID(), 2);
  EXPECT_TRUE(Shown("MainWindow", "Root/Bottom/btnPre"));
  EXPECT_FALSE(Shown("MainWindow", "Root/Bottom/btnNext")) << "factory 2 has no open floor yet";
  EXPECT_EQ(TextOf("MainWindow", "Root/Bottom/btnCollect/txtGold"), Short(factories.GetCurrentFactory()->Coin()));

  EXPECT_EQ(Press("MainWindow", "Root/Bottom/btnPre"), "pressed MainWindow/Root/Bottom/btnPre");
  Run(1.0f);
  EXPECT_EQ(factories.CurFactoryID(), 1);
  EXPECT_FALSE(Shown("MainWindow", "Root/Bottom/btnPre"));
}

TEST_F(HudTest, TheNewFloorArrowShowsWhileTheNextFloorCanBeOpenedFarBelowAndNoPortalShows) {
  // Written to the save before the game starts, floors 1 to 4 are open and floor 5 is the next to
  // open.
  for (int floor = 1; floor <= 4; ++floor) LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, floor, 1), 1);
  Start();
  constexpr const char* kArrow = "Root/Top/btnNewFloor";
  EXPECT_FALSE(Shown("MainWindow", kArrow)) << "no cash for floor 5";
  // The change of cash alone must bring the arrow up; no frame is run before the check.
  CurrencyMgr::Instance().SetGold(1e9);
  EXPECT_TRUE(Shown("MainWindow", kArrow)) << "the camera on the ground, far below floor 5";

  // The arrow flies the camera up to the floor to open, where the floor's own panel shows instead.
  EXPECT_EQ(Press("MainWindow", kArrow), "pressed MainWindow/Root/Top/btnNewFloor");
  Run(3.0f);
  EXPECT_FALSE(Shown("MainWindow", kArrow));
  // Going to factory 2 and back is only a way to move the camera off floor 5.
  EXPECT_EQ(Press("MainWindow", "Root/Bottom/btnNext"), "pressed MainWindow/Root/Bottom/btnNext");
  Run(1.0f);
  EXPECT_EQ(Press("MainWindow", "Root/Bottom/btnPre"), "pressed MainWindow/Root/Bottom/btnPre");
  Run(1.0f);
  EXPECT_TRUE(Shown("MainWindow", kArrow)) << "a factory change takes the camera back to the ground";

  // The portal hides the top panel and every world button but the way back.
  EXPECT_EQ(Press("MainWindow", "Root/Bottom/btnPortal"), "pressed MainWindow/Root/Bottom/btnPortal");
  EXPECT_TRUE(FactoryMgr::Instance().InPortal);
  EXPECT_FALSE(Shown("MainWindow", "Root/Top"));
  // Asks for the arrow's own state. Its parent Root/Top is hidden here, so Shown would be false
  // even if the arrow itself had been left on.
  EXPECT_FALSE(Child("MainWindow", kArrow).activeSelf());
  EXPECT_FALSE(Shown("MainWindow", "Root/Bottom/btnNext"));
  EXPECT_FALSE(Shown("MainWindow", "Root/Bottom/btnPortal"));
  // Inside the portal this button leads out of it and does not change to an earlier factory, which
  // is why it stays shown there.
  EXPECT_EQ(Press("MainWindow", "Root/Bottom/btnPre"), "pressed MainWindow/Root/Bottom/btnPre");
  EXPECT_FALSE(FactoryMgr::Instance().InPortal);
  EXPECT_TRUE(Shown("MainWindow", kArrow));
}

TEST_F(HudTest, TheMainButtonsWaitForTheFirstIncomeAndThenStay) {
  // No floor is opened in the save beforehand, so the game starts without income.
  Start();
  const char* kMain[] = {"Root/Bottom/btnShop", "Root/Bottom/btnMisson", "Root/Bottom/btnCollect",
                         "Root/Bottom/btnUpgrade", "Root/Bottom/btnAchievement", "Root/Top"};
  for (const char* path : kMain) EXPECT_FALSE(Shown("MainWindow", path)) << path;
  EXPECT_TRUE(Shown("MainWindow", "Root/Bottom/btnPortal")) << "the world buttons keep their own conditions";

  FloorInfo& first = *FactoryMgr::Instance().GetCurrentFactory()->FloorDic().front();
  // Opening the first floor gives the game its first income, and the buttons must appear within
  // this call, since no frame follows.
  ASSERT_TRUE(first.TryUnlock(false, false));
  for (const char* path : kMain) EXPECT_TRUE(Shown("MainWindow", path)) << path;
  EXPECT_TRUE(MainWindow::Instance()->IsShowBtn());
}

TEST_F(HudTest, BadgesCountWhatCanBeCollected) {
  OpenFirstFloor();
  Start();
  // Gives "hidden" in place of a number, so a single comparison covers both whether the badge
  // shows and what it says. The text is read only from a badge that shows, as a hidden one may
  // hold an old count.
  const auto badge = [](const char* button) -> std::string {
    const std::string tip = std::string("Root/Bottom/") + button + "/tip";
    return Shown("MainWindow", tip) ? TextOf("MainWindow", tip + "/Text") : "hidden";
  };
  // The last entry returns to 0 to see that a badge that was shown hides again. The count is set
  // directly, so the message has to be sent for the badge to follow.
  for (const auto& [missions, expected] : {std::pair{0, "hidden"}, {1, "1"}, {2, "2"}, {0, "hidden"}}) {
    MissionMgr::Instance().CompleteCount = missions;
    Send::SendMsg(SendType::MissionTip);
    EXPECT_EQ(badge("btnMisson"), expected) << missions;
  }
  // Vanilla cones made: 100 completes the first achievement, 500 the second.
  EXPECT_EQ(badge("btnAchievement"), "hidden");
  // The amounts add up: 100 completes the first achievement, and 400 more make 500, which
  // completes the second. The first has not been collected, so the badge then counts 2.
  for (const auto& [cones, expected] : {std::pair{100, "1"}, {400, "2"}}) {
    Send::SendMsg(SendType::AddAchievement, {std::any(AchievementType::Product), std::any(1), std::any(cones)});
    EXPECT_EQ(badge("btnAchievement"), expected) << cones;
  }
}

// Each running timer takes 64 units of height, so the column goes 0, 64, 128 and back to 64 when
// the boost runs out before the longer auto collect.
TEST_F(HudTest, TheTimerColumnIsAsHighAsItsRunningTimersAndTicksOnceASecond) {
  OpenFirstFloor();
  Start();
  const TimePanelProxy& panel = *MainWindow::Instance()->TopPanel()->TimePanel();
  // Looks the size up anew at each call, so every check sees the column as it is then.
  const auto height = [&] { return panel.ItemGO().getComponent<eng::ui::UiTransform>()->size().y; };
  const auto boostText = [] { return TextOf("MainWindow", "Root/Top/LeftPanel/TimeProgress/Boost/Text"); };
  EXPECT_EQ(height(), 0.0f);

  Send::SendMsg(SendType::OpenBoost);
  EXPECT_TRUE(Shown("MainWindow", "Root/Top/LeftPanel/TimeProgress/Boost"));
  EXPECT_EQ(height(), 64.0f);
  EXPECT_EQ(boostText(), "05:00");
  Send::SendMsg(SendType::OpenAutoCollect);
  EXPECT_EQ(height(), 128.0f);
  EXPECT_EQ(TextOf("MainWindow", "Root/Top/LeftPanel/TimeProgress/AutoCollect/Text"), "10:00");

  Run(0.5f);
  EXPECT_EQ(FactoryMgr::Instance().GetBoostTime(), 299);
  EXPECT_EQ(boostText(), "05:00") << "the rows refresh once a second";
  // Together with the half second before, 1.25 s have passed, which is beyond the first refresh of
  // the rows.
  Run(0.75f);
  EXPECT_NE(boostText(), "05:00");

  // At 30 times the speed a frame covers half a second, so five minutes take 600 frames where
  // normal speed would need 18000. The scale is put back before the checks.
  eng::Time::setTimeScale(30.0f);
  Run(FactoryMgr::MAX_BOOST_TIME);
  eng::Time::setTimeScale(1.0f);
  EXPECT_FALSE(Shown("MainWindow", "Root/Top/LeftPanel/TimeProgress/Boost"));
  EXPECT_EQ(height(), 64.0f);
}

TEST_F(HudTest, TheBorrowedCloseButtonClosesTheWindowThatAskedForItOnce) {
  OpenFirstFloor();
  Start();
  EXPECT_FALSE(Shown("TopDataWindow", "Root/up/btnClose"));
  MsgTipWindow::ShowTip("a window that borrows the close button");
  // The window is named by a std::string on purpose: std::any keeps the exact type, and a bare
  // literal would be stored as a const char pointer.
  Send::SendMsg(SendType::ShowTopClose, {std::any(std::string("MsgTipWindow"))});
  ASSERT_TRUE(Shown("TopDataWindow", "Root/up/btnClose"));

  EXPECT_EQ(Press("TopDataWindow", "Root/up/btnClose"), "pressed TopDataWindow/Root/up/btnClose");
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("MsgTipWindow"));
  EXPECT_FALSE(Shown("TopDataWindow", "Root/up/btnClose"));
  // Only the button goes away; the name of the last window that borrowed it stays.
  EXPECT_EQ(TopDataWindow::Instance()->CloseWindowName(), "MsgTipWindow");
}

TEST_F(HudTest, FlyingIconsBurstFromTheStartAndLandOnTheirCounter) {
  OpenFirstFloor();
  Start();
  const struct {
    CurrencyType type;
    const char* counter;
    const char* sprite;
  } cases[] = {{CurrencyType::Cash, "Root/up/BG/Coin/imgIcon", "coin_02"},
               {CurrencyType::Diamond, "Root/up/BG/Diamond/imgIcon", "diamond_11"}};
  eng::Transform& layer = *UIRootTwoD::Instance()->LayerNode(WindowType::System);
  const eng::Vec3 start(0.0f, -2.0f, 0.0f);
  for (const auto& c : cases) {
    Send::SendMsg(SendType::ShowFlyCoin, {std::any(c.type), std::any(start), std::any(3)});
    // The pointers are kept across the flight. They stay usable because a landed icon is switched
    // off and returned to the pool, not destroyed.
    std::vector<eng::GameObject*> flying;
    for (eng::Transform* t : layer.children())
      if (t->gameObject().name() == "FxFly(Clone)" && t->gameObject().activeSelf()) flying.push_back(&t->gameObject());
    ASSERT_EQ(flying.size(), 3u);
    for (eng::GameObject* icon : flying) {
      EXPECT_EQ(icon->findComponent<eng::ui::Image>("imgIcon")->spriteName(), c.sprite);
      // Checked before a frame is run, while the icons are still at the start.
      EXPECT_LT(glm::distance(icon->transform().position(), start), 1e-3f);
    }
    Run(4.0f);
    const eng::Vec3 target = Child("TopDataWindow", c.counter).transform().position();
    for (eng::GameObject* icon : flying) {
      EXPECT_FALSE(icon->activeSelf()) << "back in the pool";
      // A landed icon keeps its last position while switched off, so where it ended can still be
      // read.
      EXPECT_LT(glm::distance(icon->transform().position(), target), 1e-3f);
    }
    // Holds after both rounds: the diamonds must fly with the three copies the coins left behind,
    // or six would be idle at the end.
    EXPECT_EQ(ObjectPool::Instance().IdleCount("FxFly(Clone)"), 3u) << "the copies are reused";
  }
}

} // namespace
