// The HUD's tip strip and the tip windows in the whole game, pressed as a finger would: a guide's "GO"
// opens the feature it points to, a cash gift pays what its window shows, a treasure chest goes to the
// chest window, and every closed window hands its tip back to its group.
#include "game/features/TipMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/GoldItemWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/TipWindows.h"

#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

#include "HudFixture.h"

namespace {

class TipWindowsTest : public HudTest {
protected:
  static std::string Icon(int n, const std::string& path = "BtnInformation") {
    return "Root/Top/LeftPanel/Tip/tip (" + std::to_string(n) + ")/" + path;
  }
  static const TipPanelProxy& Strip() { return *MainWindow::Instance()->TopPanel()->TipPanel(); }
  static float StripHeight() { return Strip().ItemGO().getComponent<eng::ui::UiTransform>()->size().y; }
  static TipGuideInfo& Guide(TipGuideType type) {
    for (const auto& info : TipMgr::Instance().tipGuide.infoList) {
      auto& guide = static_cast<TipGuideInfo&>(*info);
      if (guide.refTipGuide->TipGuideType == type) return guide;
    }
    ADD_FAILURE() << "no guide of type " << static_cast<int>(type);
    return static_cast<TipGuideInfo&>(*TipMgr::Instance().tipGuide.infoList.front());
  }
  // Frames of game time, twenty times as fast.
  void RunFast(float seconds) {
    eng::Time::setTimeScale(20.0f);
    Run(seconds);
    eng::Time::setTimeScale(1.0f);
  }
};

TEST_F(TipWindowsTest, AGuidesButtonOpensTheFeatureItPointsTo) {
  OpenFirstFloor();
  Start();
  const struct {
    TipGuideType type;
    const char* button;
    const char* opens;  // nothing for a guide that only says something
  } cases[] = {
      {TipGuideType::Research, "GO", "UpgradeWindow"},
      {TipGuideType::Mission, "OK", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    TipGuideInfo& guide = Guide(c.type);
    guide.canUse = true;
    guide.Use();  // the group offers it: its icon comes out on the strip, the first icon each time
    const int icon = 1;
    EXPECT_TRUE(Shown("MainWindow", Icon(icon)));
    EXPECT_EQ(Child("MainWindow", Icon(icon, "BtnInformation/Image")).getComponent<eng::ui::Image>()->spriteName(), "tip!03");
    ASSERT_EQ(Press("MainWindow", Icon(icon)), "pressed MainWindow/" + Icon(icon));
    Run(0.3f);
    EXPECT_FALSE(Shown("MainWindow", Icon(icon)));
    EXPECT_EQ(StripHeight(), 0.0f);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("TipGuideWindow"));
    EXPECT_EQ(TextOf("TipGuideWindow", "Root/BG/txtDesc"), guide.refTipGuide->Desc);
    EXPECT_EQ(TextOf("TipGuideWindow", "Root/BG/btnOK/Text"), c.button);
    EXPECT_EQ(Child("TipGuideWindow", "Root/BG/icon").getComponent<eng::ui::Image>()->spriteName(),
              guide.refTipGuide->IconStr);
    EXPECT_FALSE(guide.IsShow()) << "opened once, it is not offered again";

    EXPECT_EQ(Press("TipGuideWindow", "Root/BG/btnOK"), "pressed TipGuideWindow/Root/BG/btnOK");
    Run(0.3f);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("TipGuideWindow"));
    if (*c.opens) {
      EXPECT_TRUE(WindowMgr::Instance().IsOpen(c.opens));
      WindowMgr::Instance().CloseWindow(c.opens);
      Run(0.3f);
    }
    EXPECT_EQ(TipMgr::Instance().tipGuide.curShowCount, 0) << "the closed window handed its tip back";
    EXPECT_EQ(guide.curTime, guide.refTipGuide->Time) << "its countdown starts again";
  }
}

TEST_F(TipWindowsTest, ACashGiftPaysWhatItsWindowShows) {
  OpenFirstFloor();
  Start();
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  RunFast(131.0f);  // the first gift is a cash gift, 130 s after the start
  const double cash = wallet.Gold();
  const std::string gift = Icon(static_cast<int>(Strip().ViewList().size()));
  ASSERT_EQ(Child("MainWindow", gift + "/Image").getComponent<eng::ui::Image>()->spriteName(), "chest_16");
  const float height = StripHeight();
  ASSERT_EQ(Press("MainWindow", gift), "pressed MainWindow/" + gift);
  Run(0.3f);
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("TipGiftWindow"));
  EXPECT_LT(StripHeight(), height);

  // Income 10 a second times 10 to 29 times 0.3.
  const double reward = TipGiftWindow::Instance()->Reward();
  EXPECT_GE(reward, 30.0);
  EXPECT_LE(reward, 87.0);
  EXPECT_EQ(TextOf("TipGiftWindow", "Root/BG/title"), "RANDOM GIFT");
  EXPECT_EQ(TextOf("TipGiftWindow", "Root/BG/txtCount"), Short(reward));
  EXPECT_EQ(TextOf("TipGiftWindow", "Root/BG/btnAD/txtCount"), Short(reward * 10.0));
  EXPECT_EQ(TextOf("TipGiftWindow", "Root/BG/btnAD/layout/txtMul"), "x10");
  // The plain collect button waits two seconds, the first time.
  EXPECT_FALSE(Shown("TipGiftWindow", "Root/BG/btnOK"));
  Run(2.0f);
  ASSERT_TRUE(Shown("TipGiftWindow", "Root/BG/btnOK"));

  EXPECT_EQ(Press("TipGiftWindow", "Root/BG/btnOK"), "pressed TipGiftWindow/Root/BG/btnOK");
  EXPECT_NEAR(wallet.Gold(), cash + reward, 0.5) << "cash is kept in whole numbers";
  Run(0.3f);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("TipGiftWindow"));
  EXPECT_EQ(TipMgr::Instance().tipGift.curShowCount, 0);
}

TEST_F(TipWindowsTest, ATreasureChestIconOpensTheChestWindowWhereItSells) {
  OpenFirstFloor();
  Start();
  TipMgr::Instance().tipGift.RandomGold();
  ASSERT_EQ(Child("MainWindow", Icon(1, "BtnInformation/Image")).getComponent<eng::ui::Image>()->spriteName(),
            "Upgrade_Treasure");
  ASSERT_EQ(Press("MainWindow", Icon(1)), "pressed MainWindow/" + Icon(1));
  Run(0.5f);
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("GoldItemWindow"));
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("TipGiftWindow"));
  EXPECT_EQ(StripHeight(), 0.0f);

  const double reward = GoldItemWindow::Instance()->Reward();
  EXPECT_GE(reward, 10.0 * 10.0 * 3.0) << "income 10 a second times 10 to 29 times 3";
  const double cash = CurrencyMgr::Instance().Gold();
  EXPECT_EQ(Press("GoldItemWindow", "Root/btnOK"), "pressed GoldItemWindow/Root/btnOK");
  EXPECT_NEAR(CurrencyMgr::Instance().Gold(), cash + reward, 1.0);
  Run(0.3f);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("GoldItemWindow"));
  EXPECT_EQ(TipMgr::Instance().tipGift.curShowCount, 0) << "the sold chest handed its place back";
}

TEST_F(TipWindowsTest, ClosingAGiftWithoutCollectingPaysNothingAndFreesItsPlace) {
  OpenFirstFloor();
  Start();
  TipMgr::Instance().tipGift.RandomTip();  // the first gift is always cash
  TipMgr::Instance().tipGift.RandomGold();
  EXPECT_EQ(Strip().ActiveCount(), 2);
  const float cell = Strip().ItemGO().getComponent<eng::ui::GridLayout>()->cellSize.y +
                     Strip().ItemGO().getComponent<eng::ui::GridLayout>()->spacing.y;
  EXPECT_EQ(StripHeight(), 2.0f * cell);
  EXPECT_EQ(Child("MainWindow", Icon(2, "BtnInformation/Image")).getComponent<eng::ui::Image>()->spriteName(),
            "Upgrade_Treasure");

  Press("MainWindow", Icon(1));
  Run(0.3f);
  EXPECT_EQ(Press("TipGiftWindow", "Root/BG/btnClose"), "pressed TipGiftWindow/Root/BG/btnClose");
  Run(0.3f);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 0.0);
  EXPECT_EQ(TipMgr::Instance().tipGift.curShowCount, 1);
  EXPECT_EQ(StripHeight(), cell);

  // The next tip takes the hidden icon again rather than a new one.
  TipMgr::Instance().tipGift.RandomGold();
  EXPECT_EQ(Strip().ViewList().size(), 2u);
  EXPECT_EQ(StripHeight(), 2.0f * cell);
}

} // namespace
