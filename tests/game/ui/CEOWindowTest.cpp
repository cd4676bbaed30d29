// The CEO strip of the HUD, the CEO list and the window of one CEO, pressed as a finger would: the first
// hire is free, the next costs its price, each hire adds a portrait to the strip, and a level the player
// cannot pay for is refused with "Not much diamonds".
#include "game/features/MsgTip.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/ui/CEOWindow.h"
#include "game/ui/MainWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/UiTransform.h"

#include "HudFixture.h"

namespace {

constexpr const char* kStrip = "Root/Top/LeftPanel/CEO";

class CEOWindowTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    OpenFirstFloor();
    Start();
  }
  static float StripHeight() {
    return Child("MainWindow", kStrip).getComponent<eng::ui::UiTransform>()->size().y;
  }
  static int Hired() {
    int hired = 0;
    for (const CEOInfo& info : CEOMgr::Instance().infoList) hired += info.Lv() > 0 ? 1 : 0;
    return hired;
  }
  static std::string Tip() {
    std::string tip = MsgTip::Last();
    MsgTip::ClearLast();
    return tip;
  }
};

TEST_F(CEOWindowTest, TheFirstHireIsFreeTheNextCostsItsPriceAndEachAddsAPortrait) {
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  wallet.SetDiamond(30.0);
  const float row = 96.0f + 8.0f;  // the strip's grid cell and spacing
  eng::log::Capture log;           // every part of the templates and every portrait is found
  EXPECT_EQ(StripHeight(), row) << "the CEO button alone";
  ASSERT_EQ(Press("MainWindow", std::string(kStrip) + "/Ceo00/BtnCeo"), "pressed MainWindow/Root/Top/LeftPanel/CEO/Ceo00/BtnCeo");
  Run(0.5f);
  EXPECT_EQ(CEOWindow::Instance()->ViewList().size(), CEOMgr::Instance().infoList.size());
  EXPECT_EQ(TextOf("CEOWindow", "Root/BG/hire/btnHire/txtCount"), "Free");

  EXPECT_EQ(Press("CEOWindow", "Root/BG/hire/btnHire"), "pressed CEOWindow/Root/BG/hire/btnHire");
  EXPECT_EQ(CEOMgr::Instance().infoList.front().Lv(), 1) << "the first hire is the table's first CEO";
  EXPECT_DOUBLE_EQ(wallet.Diamond(), 30.0);
  EXPECT_EQ(TextOf("CEOWindow", "Root/BG/hire/btnHire/txtCount"), "20");
  EXPECT_EQ(TextOf("CEOWindow", "Root/BG/CEOBG/CEOS/CEO (1)/BG/Text"), "Lv 1");
  EXPECT_FALSE(Shown("CEOWindow", "Root/BG/CEOBG/CEOS/CEO (1)/unactive"));
  EXPECT_TRUE(Shown("CEOWindow", "Root/BG/CEOBG/CEOS/CEO (2)/unactive"));
  EXPECT_EQ(StripHeight(), 2 * row);

  EXPECT_EQ(Press("CEOWindow", "Root/BG/hire/btnHire"), "pressed CEOWindow/Root/BG/hire/btnHire");
  EXPECT_EQ(Hired(), 2);
  EXPECT_DOUBLE_EQ(wallet.Diamond(), 10.0);
  EXPECT_EQ(CEOMgr::Instance().HireCount(), 2);
  EXPECT_EQ(TextOf("CEOWindow", "Root/BG/hire/btnHire/txtCount"), "40");
  EXPECT_EQ(StripHeight(), 3 * row);
  EXPECT_TRUE(Shown("MainWindow", std::string(kStrip) + "/Ceo02"));

  // 40 diamonds for the third, 10 in hand.
  MsgTip::ClearLast();
  Press("CEOWindow", "Root/BG/hire/btnHire");
  EXPECT_EQ(Tip(), "Not much diamonds");
  EXPECT_EQ(Hired(), 2);
  EXPECT_DOUBLE_EQ(wallet.Diamond(), 10.0);

  // Every CEO hired: the hire area goes.
  for (CEOInfo& info : CEOMgr::Instance().infoList)
    if (info.Lv() == 0) info.Upgrade(true);
  EXPECT_FALSE(Shown("CEOWindow", "Root/BG/hire"));
  EXPECT_EQ(StripHeight(), (static_cast<float>(CEOMgr::Instance().infoList.size()) + 1.0f) * row);
  EXPECT_EQ(log.count(eng::log::Level::Error), 0u);
}

TEST_F(CEOWindowTest, APortraitOpensItsCEOWhoseLevelsCostDiamondsUpToTheTop) {
  CEOMgr::Instance().RandomHire(false);  // Vanilla Vic, +5 % income a level, levels at 10, 12, 14, 16
  CEOInfo& vic = CEOMgr::Instance().infoList.front();
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  wallet.SetDiamond(50.0);
  ASSERT_EQ(Press("MainWindow", std::string(kStrip) + "/Ceo01/BtnCeo"), "pressed MainWindow/Root/Top/LeftPanel/CEO/Ceo01/BtnCeo");
  Run(0.5f);
  ASSERT_EQ(CEOUpgradeWindow::Instance()->Info(), &vic);
  EXPECT_EQ(TextOf("CEOUpgradeWindow", "Root/BG/title"), "Vanilla Vic");
  EXPECT_EQ(TextOf("CEOUpgradeWindow", "Root/BG/Text (2)"), "Income of every floor +5%");
  EXPECT_EQ(TextOf("CEOUpgradeWindow", "Root/BG/btnHire/txtCount"), "10");

  for (const double left : {40.0, 28.0, 14.0}) {
    EXPECT_EQ(Press("CEOUpgradeWindow", "Root/BG/btnHire"), "pressed CEOUpgradeWindow/Root/BG/btnHire");
    EXPECT_DOUBLE_EQ(wallet.Diamond(), left);
  }
  EXPECT_EQ(vic.Lv(), 4);
  EXPECT_EQ(TextOf("CEOUpgradeWindow", "Root/BG/Text (2)"), "Income of every floor +20%");
  Press("CEOUpgradeWindow", "Root/BG/btnHire");
  EXPECT_EQ(Tip(), "Not much diamonds") << "16 for the top level, 14 in hand";
  EXPECT_EQ(vic.Lv(), 4);

  wallet.SetDiamond(16.0);
  Press("CEOUpgradeWindow", "Root/BG/btnHire");
  EXPECT_EQ(vic.Lv(), CEOInfo::MAX_LEVEL);
  EXPECT_EQ(TextOf("CEOUpgradeWindow", "Root/BG/btnHire/txtCount"), "Max");
  EXPECT_FALSE(Shown("CEOUpgradeWindow", "Root/BG/btnHire"));

  // The list shows the top level too, with no level-up button.
  Press("CEOUpgradeWindow", "Root/BG/btnClose");
  Run(0.5f);
  Press("MainWindow", std::string(kStrip) + "/Ceo00/BtnCeo");
  Run(0.5f);
  EXPECT_EQ(TextOf("CEOWindow", "Root/BG/CEOBG/CEOS/CEO (1)/BG/Text"), "Lv 5");
  EXPECT_FALSE(Shown("CEOWindow", "Root/BG/CEOBG/CEOS/CEO (1)/BG/btnCollect"));
}

TEST_F(CEOWindowTest, ARowLevelsItsCEOOrSaysTheDiamondsFallShort) {
  CEOMgr::Instance().RandomHire(false);
  CurrencyMgr::Instance().SetDiamond(9.0);
  Press("MainWindow", std::string(kStrip) + "/Ceo00/BtnCeo");
  Run(0.5f);
  const std::string button = "Root/BG/CEOBG/CEOS/CEO (1)/BG/btnCollect";
  EXPECT_EQ(TextOf("CEOWindow", button + "/txtCount"), "10");
  MsgTip::ClearLast();
  Press("CEOWindow", button);
  EXPECT_EQ(Tip(), "Not much diamonds");
  CurrencyMgr::Instance().SetDiamond(10.0);
  Press("CEOWindow", button);
  EXPECT_EQ(CEOMgr::Instance().infoList.front().Lv(), 2);
  EXPECT_EQ(TextOf("CEOWindow", "Root/BG/CEOBG/CEOS/CEO (1)/BG/Text"), "Lv 2");
  EXPECT_EQ(TextOf("CEOWindow", button + "/txtCount"), "12");
  EXPECT_EQ(Tip(), "");
}

// Each skill at the CEO's level: minutes away as they are, every other amount as a percentage, a cut
// without "+"; one line a skill.
TEST_F(CEOWindowTest, SkillsReadAsSignedAmountsOneLineEach) {
  const struct {
    int ceo, level;
    const char* text;
  } cases[] = {
      {1, 2, "Income of every floor +10%"},
      {2, 1, "Upgrade cost of floors 1-5 -3%\nUpgrade cost of floors 6-10 -3%"},
      {4, 2, "Offline time +4 min\nOffline income +40%"},
      {4, 0, "Offline time +0 min\nOffline income +0%"},
  };
  for (const auto& c : cases) {
    CEOInfo& info = *CEOMgr::Instance().GetInfo(c.ceo);
    info.SetLv(c.level);
    EXPECT_EQ(CEOSkillText(info), c.text) << c.ceo << " at " << c.level;
  }
}

} // namespace
