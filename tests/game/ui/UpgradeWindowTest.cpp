// The research window opened from the HUD and pressed as a finger would: a bought level of each kind
// reaches the floors' gain, the rows show the model's numbers, the tab stays chosen between openings and
// a research the player cannot pay for is offered for an advertisement.
#include "game/features/MsgTip.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/UpgradeMgr.h"
#include "game/services/SDKBundle.h"
#include "game/ui/UpgradeWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"

#include "HudFixture.h"

namespace {

constexpr const char* kCommonRows = "Root/BG/Common/panel/upgrades/";
constexpr const char* kEpicRows = "Root/BG/Epic/panel/upgrades/";

class UpgradeWindowTest : public HudTest {
protected:
  void Open() {
    ASSERT_EQ(Press("MainWindow", "Root/Bottom/btnUpgrade"), "pressed MainWindow/Root/Bottom/btnUpgrade");
    Run(0.5f);  // the opening, and a frame for the rows to find their places
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("UpgradeWindow"));
  }
  void Close() {
    ASSERT_EQ(Press("UpgradeWindow", "Root/BG/btnClose"), "pressed UpgradeWindow/Root/BG/btnClose");
    Run(0.5f);
  }
  static std::string Row(const char* rows, int n) { return rows + std::string("upgrade (") + std::to_string(n) + ")"; }
  static UpgradeInfo& Research(int index) {
    for (auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
      for (UpgradeInfo& info : list)
        if (info.refUpgrade.Index == index) return info;
    ADD_FAILURE() << "no research " << index;
    return UpgradeMgr::Instance().upgradeDic.begin()->second.front();
  }
  static double FloorGain() { return FactoryMgr::Instance().GetCurrentFactory()->FloorDic().front()->GetGain(); }
};

TEST_F(UpgradeWindowTest, ALevelOfEachKindRaisesTheFloorsGainByItsBonus) {
  OpenFirstFloor();
  Start();
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  wallet.SetGold(1000.0);
  wallet.SetDiamond(30.0);
  const double gain = FloorGain();
  eng::log::Capture log;  // every part of the template and every icon of the rows is found
  Open();

  // Row 1 of Common is Premium Recipes, +10 % price a level, at 100 x 5 x 1.322 = 661 for the first.
  const std::string premium = Row(kCommonRows, 1);
  EXPECT_EQ(TextOf("UpgradeWindow", premium + "/BG/txtName"), "Premium Recipes");
  EXPECT_EQ(TextOf("UpgradeWindow", premium + "/BG/Btns/btnUpgrade/txtCount"), "661");
  EXPECT_EQ(TextOf("UpgradeWindow", premium + "/BG/fillBg/Text"), "") << "nothing bought yet";
  EXPECT_EQ(Press("UpgradeWindow", premium + "/BG/Btns/btnUpgrade"),
            "pressed UpgradeWindow/" + premium + "/BG/Btns/btnUpgrade");
  EXPECT_EQ(Research(1).Lv(), 1);
  EXPECT_DOUBLE_EQ(wallet.Gold(), 339.0);
  EXPECT_DOUBLE_EQ(FloorGain(), gain * static_cast<double>(0.1f + 1.0f));  // the bonus is a float factor
  EXPECT_EQ(TextOf("UpgradeWindow", premium + "/BG/txtLv"), "LV 1");
  EXPECT_EQ(TextOf("UpgradeWindow", premium + "/BG/fillBg/Text"), "+10%");
  EXPECT_EQ(TextOf("UpgradeWindow", premium + "/BG/Btns/btnUpgrade/txtCount"), Short(Research(1).GetCost()));
  // The next level costs more than the cash left: the button is greyed and ignores the press.
  EXPECT_TRUE(Shown("UpgradeWindow", premium + "/BG/Btns/btnUpgrade/unactive"));
  Press("UpgradeWindow", premium + "/BG/Btns/btnUpgrade");
  EXPECT_EQ(Research(1).Lv(), 1);
  EXPECT_DOUBLE_EQ(wallet.Gold(), 339.0);

  // Epic row 1 is Diamond Recipes, +25 % price for 20 diamonds; both bonuses add up.
  EXPECT_EQ(Press("UpgradeWindow", "Root/BG/btnEpic"), "pressed UpgradeWindow/Root/BG/btnEpic");
  Run(0.1f);
  const std::string diamond = Row(kEpicRows, 1);
  EXPECT_EQ(TextOf("UpgradeWindow", diamond + "/BG/txtName"), "Diamond Recipes");
  EXPECT_EQ(Press("UpgradeWindow", diamond + "/BG/Btns/btnUpgrade"),
            "pressed UpgradeWindow/" + diamond + "/BG/Btns/btnUpgrade");
  EXPECT_EQ(Research(21).Lv(), 1);
  EXPECT_DOUBLE_EQ(wallet.Diamond(), 10.0);
  EXPECT_DOUBLE_EQ(wallet.Gold(), 339.0);
  EXPECT_DOUBLE_EQ(FloorGain(), gain * static_cast<double>((0.1f + 0.25f) + 1.0f));
  EXPECT_EQ(TextOf("UpgradeWindow", diamond + "/BG/Btns/btnUpgrade/txtCount"), "30");
  EXPECT_TRUE(Shown("UpgradeWindow", diamond + "/BG/Btns/btnUpgrade/unactive")) << "30 diamonds, 10 left";
  EXPECT_FALSE(Shown("UpgradeWindow", diamond + "/BG/Btns/btnAds")) << "Epic research is never free";
  EXPECT_EQ(log.count(eng::log::Level::Error), 0u);
}

TEST_F(UpgradeWindowTest, RowsShowTheLevelTheBarTheTopAndTheLockOfAnotherWorld) {
  OpenFirstFloor();
  Start();
  Research(2).SetLv(Research(2).refUpgrade.Max);
  Research(3).SetLv(5);
  Open();
  const std::string top = Row(kCommonRows, 2), fifth = Row(kCommonRows, 3);
  EXPECT_TRUE(Shown("UpgradeWindow", top + "/BG/over"));
  EXPECT_FALSE(Shown("UpgradeWindow", top + "/BG/Btns/btnUpgrade"));
  EXPECT_FALSE(Shown("UpgradeWindow", fifth + "/BG/over"));
  EXPECT_EQ(Child("UpgradeWindow", fifth + "/BG/fillBg/fill").getComponent<eng::ui::Image>()->fillAmount(), 0.25f);
  EXPECT_EQ(TextOf("UpgradeWindow", fifth + "/BG/fillBg/Text"), "+25%");

  // The research of world 101 is listed tenth and shown locked: no finger reaches its button.
  auto* list = Child("UpgradeWindow", "Root/BG/Common/panel").getComponent<eng::ui::RecyclingList>();
  ASSERT_EQ(list->count(), 15);
  auto* scroll = Child("UpgradeWindow", "Root/BG/Common/panel").getComponent<eng::ui::ScrollArea>();
  scroll->setVerticalPosition(0.2f);  // 15 rows of 208 units in a view of 840: row 10 at the top
  Run(0.1f);
  const std::string locked = Row(kCommonRows, 10);
  EXPECT_EQ(TextOf("UpgradeWindow", locked + "/BG/txtName"), "Frozen Recipes");
  EXPECT_TRUE(Shown("UpgradeWindow", locked + "/unactive"));
  EXPECT_EQ(Press("UpgradeWindow", locked + "/BG/Btns/btnUpgrade"),
            "UpgradeWindow/" + locked + "/BG/Btns/btnUpgrade is covered by Win_UpgradeWindow/" + locked + "/unactive");
  EXPECT_FALSE(Shown("UpgradeWindow", locked + "/BG/Btns/btnAds")) << "no free level in another world";
}

TEST_F(UpgradeWindowTest, TheChosenTabIsKeptBetweenOpenings) {
  OpenFirstFloor();
  Start();
  Open();
  EXPECT_TRUE(Shown("UpgradeWindow", "Root/BG/Common"));
  EXPECT_FALSE(Shown("UpgradeWindow", "Root/BG/Epic"));
  Press("UpgradeWindow", "Root/BG/btnEpic");
  Close();
  Open();
  EXPECT_EQ(UpgradeWindow::Instance()->ShownType(), UpgradeType::Epic);
  EXPECT_FALSE(Shown("UpgradeWindow", "Root/BG/Common"));
  EXPECT_TRUE(Shown("UpgradeWindow", "Root/BG/Epic"));
  EXPECT_EQ(TextOf("UpgradeWindow", Row(kEpicRows, 1) + "/BG/txtName"), "Diamond Recipes") << "scrolled to the top";
  Press("UpgradeWindow", "Root/BG/btnCommon");
  EXPECT_TRUE(Shown("UpgradeWindow", "Root/BG/Common"));
  EXPECT_FALSE(Shown("UpgradeWindow", "Root/BG/Epic"));
}

TEST_F(UpgradeWindowTest, AResearchThePlayerCannotPayForIsFreeAfterAnAdvertisement) {
  OpenFirstFloor();
  Start();
  Open();
  const std::string premium = Row(kCommonRows, 1);
  ASSERT_TRUE(Shown("UpgradeWindow", premium + "/BG/Btns/btnAds"));
  EXPECT_EQ(TextOf("UpgradeWindow", premium + "/BG/Btns/btnAds/Text"), "level+1");
  // No advertisement network yet, so none is ready.
  MsgTip::ClearLast();
  Press("UpgradeWindow", premium + "/BG/Btns/btnAds");
  EXPECT_EQ(MsgTip::Last(), "Please wait, AD not ready");
  EXPECT_EQ(Research(1).Lv(), 0);

  VexaGames::SDKBundle::CreateRoot();
  Run(1.0f);  // the network loads its first advertisement
  EXPECT_EQ(Press("UpgradeWindow", premium + "/BG/Btns/btnAds"), "pressed UpgradeWindow/" + premium + "/BG/Btns/btnAds");
  EXPECT_EQ(Research(1).Lv(), 0) << "paid once the advertisement has been watched";
  Run(7.0f);
  EXPECT_EQ(Research(1).Lv(), 1);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 0.0);
  EXPECT_EQ(TextOf("UpgradeWindow", premium + "/BG/txtLv"), "LV 1");
}

} // namespace
