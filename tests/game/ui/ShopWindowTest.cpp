// The shop in the whole game, pressed as a finger would: the HUD's four ways in and the counters' close
// button as the way out, a time warp paid at the income and refused without diamonds, a boost item, and
// rows that follow the table.
#include "game/data/RefLanguage.h"
#include "game/features/MsgTip.h"
#include "game/features/ShopMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/ShopWindow.h"

#include "engine/ui/UiTransform.h"

#include "../model/EconomyFixture.h"
#include "PlayedWindowFixture.h"

namespace {

// Fixture for the shop tests: OpenShop goes in through the HUD's button, and Row builds the path
// of an element in an item's row.
class ShopWindowTest : public PlayedWindowTest {
protected:
  // One test switches the language, which would otherwise stay for the tests after it.
  void TearDown() override {
    RefLanguage::Reset();
    PlayedWindowTest::TearDown();
  }
  // Ends just before the item's number, which Row adds: item 1 with "BG/btnBuy" gives
  // "Root/Scroll/groups/TimeWarp/plane/item1/BG/btnBuy".
  static constexpr const char* kTimeWarp = "Root/Scroll/groups/TimeWarp/plane/item";
  static constexpr const char* kBoost = "Root/Scroll/groups/Boost/plane/item";

  // A failed ASSERT leaves only this helper, not the test that called it.
  void OpenShop() {
    ASSERT_EQ(Press("MainWindow", "Root/Bottom/btnShop"), Pressed("MainWindow", "Root/Bottom/btnShop"));
    Run(0.5f);
    ASSERT_TRUE(IsOpen("ShopWindow"));
  }
  static std::string Row(const char* group, int itemId, const char* path) {
    return group + std::to_string(itemId) + "/" + path;
  }
};

TEST_F(ShopWindowTest, EveryWayInOfTheHudOpensTheShopAndTheCountersCloseButtonClosesIt) {
  OpenFirstFloor();
  Start();
  const std::pair<const char*, const char*> ways[] = {{"MainWindow", "Root/Bottom/btnShop"},
                                                      {"MainWindow", "Root/Top/btnMultiple"},
                                                      {"TopDataWindow", "Root/up/BG/Coin/BtnAdd"},
                                                      {"TopDataWindow", "Root/up/BG/Diamond/BtnAdd"}};
  // Each round closes the shop again, so the next way in is tried from the plain HUD and cannot
  // pass on a shop left open.
  for (const auto& [window, path] : ways) {
    EXPECT_EQ(Press(window, path), Pressed(window, path));
    Run(0.5f);
    ASSERT_TRUE(IsOpen("ShopWindow")) << path;
    // The counters lie above the shop and its shade: their close button takes the touch.
    EXPECT_EQ(Press("TopDataWindow", "Root/up/btnClose"), Pressed("TopDataWindow", "Root/up/btnClose")) << path;
    Run(0.5f);
    EXPECT_FALSE(IsOpen("ShopWindow")) << path;
  }
}

TEST_F(ShopWindowTest, ATimeWarpPaysItsSecondsOfTheIncomeAndWithoutDiamondsIsRefused) {
  OpenFirstFloor();
  Start();
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  // Exactly the price of the first time warp: one purchase leaves 0, so the second must be
  // refused.
  wallet.SetDiamond(15.0);
  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  // With no income the warp would pay 0 and the checks on the cash would prove nothing.
  ASSERT_GT(income, 0.0);
  OpenShop();
  // Item 1 lasts 30 min, so it pays 30 × 60 = 1800 times the income per second.
  EXPECT_EQ(TextOf("ShopWindow", Row(kTimeWarp, 1, "BG/txtCount")), Short(income * 1800));
  EXPECT_EQ(TextOf("ShopWindow", Row(kTimeWarp, 1, "BG/bg/txtMul")), "30 min");
  EXPECT_EQ(TextOf("ShopWindow", Row(kTimeWarp, 1, "BG/btnBuy/txtCount")), "15");

  // Records from before the purchase to the end of the test, so it also shows that the refusal
  // sends no coins flying.
  MsgRecorder flights({SendType::ShowFlyCoin});
  const std::string buy = Row(kTimeWarp, 1, "BG/btnBuy");
  const double cash = wallet.Gold();
  EXPECT_EQ(Press("ShopWindow", buy), Pressed("ShopWindow", buy));
  EXPECT_DOUBLE_EQ(wallet.Gold(), cash + income * 1800);
  EXPECT_EQ(wallet.Diamond(), 0.0);
  EXPECT_EQ(MsgTip::Last(), "Get " + Short(income * 1800) + " Cash!");
  ASSERT_EQ(flights.all().size(), 1u);
  EXPECT_EQ(std::any_cast<CurrencyType>(flights.all()[0].args[0]), CurrencyType::Cash);
  EXPECT_EQ(std::any_cast<int>(flights.all()[0].args[2]), TimeWarpView::FLY_COIN_COUNT);

  // The button still takes the press without diamonds; the refusal shows in the tip and in an
  // unchanged wallet.
  EXPECT_EQ(Press("ShopWindow", buy), Pressed("ShopWindow", buy));
  EXPECT_DOUBLE_EQ(wallet.Gold(), cash + income * 1800);
  EXPECT_EQ(wallet.Diamond(), 0.0);
  EXPECT_EQ(MsgTip::Last(), "Not much diamonds");
  EXPECT_EQ(flights.all().size(), 1u);
}

TEST_F(ShopWindowTest, TheRowsFollowTheTableAndABoostBoughtFurtherDownStartsAtOnce) {
  OpenFirstFloor();
  Start();
  CurrencyMgr::Instance().SetDiamond(100.0);
  OpenShop();
  const ShopWindow& shop = *ShopWindow::Instance();
  // The window has one view for each table row, in both groups.
  ASSERT_EQ(shop.TimeWarp()->Views().size(), ShopMgr::Instance().GetTypeList(ItemType::TimeWarp).size());
  ASSERT_EQ(shop.Boost()->Views().size(), ShopMgr::Instance().GetTypeList(ItemType::Boost).size());
  EXPECT_EQ(TextOf("ShopWindow", Row(kBoost, 104, "BG/txtCount")), "15 min");
  EXPECT_EQ(TextOf("ShopWindow", Row(kBoost, 104, "BG/bg/txtMul")), "x10");
  EXPECT_EQ(TextOf("ShopWindow", Row(kBoost, 104, "BG/btnBuy/txtCount")), "55");

  // The boosts lie below the viewport until the list is dragged up.
  const std::string buy = Row(kBoost, 101, "BG/btnBuy");
  // The driver presses as a finger does, so a row outside the viewport is not hit and the returned
  // line is another one.
  EXPECT_NE(Press("ShopWindow", buy), Pressed("ShopWindow", buy));
  // Thirty moves over 400 units, with a frame stepped for each so that the list follows the
  // finger. The second of frames afterwards lets it come to rest before the press.
  UiDriver::Drag({360.0f, 1000.0f}, {360.0f, 600.0f}, 30, [this] {
    app.step();
    return true;
  });
  Run(1.0f);
  EXPECT_EQ(Press("ShopWindow", buy), Pressed("ShopWindow", buy));
  // Boost 101 doubles the income and costs 25 of the 100 diamonds, leaving 75.
  EXPECT_EQ(BoostMgr::Instance().GetTotalMul(), 2.0f);
  EXPECT_EQ(MsgTip::Last(), "Get 1 h Boost!");
  EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 75.0);

  // One time warp fewer: its row hides and the group shrinks by a line of the grid; back again, it shows.
  Press("TopDataWindow", "Root/up/btnClose");
  Run(0.5f);
  // The table is edited while the shop is closed, and the next opening has to pick it up. The item
  // is moved out before its emptied slot is popped, so the same object can go back later.
  auto& timeWarps = ShopMgr::Instance().itemInfoDic[ItemType::TimeWarp];
  std::unique_ptr<ShopItemInfo> last = std::move(timeWarps.back());
  timeWarps.pop_back();
  // Still the height with every row, as the shop has not been opened since the table changed.
  const float height = shop.TimeWarp()->Height();
  OpenShop();
  EXPECT_FALSE(Shown("ShopWindow", Row(kTimeWarp, 4, "BG")));
  EXPECT_LT(shop.TimeWarp()->Height(), height);
  // Positions count downwards as negative y, so the boosts begin at minus the time warps' height
  // and one spacing: they must move up when the group above shrinks.
  const float boostTop = shop.Boost()->ItemGO().getComponent<eng::ui::UiTransform>()->anchoredPosition().y;
  EXPECT_FLOAT_EQ(boostTop, -(shop.TimeWarp()->Height() + ShopWindow::GROUP_SPACING));
  // Goes back to the end, where it came from, so item 4 is again the last row and the height must
  // match the first one exactly.
  timeWarps.push_back(std::move(last));
  Press("TopDataWindow", "Root/up/btnClose");
  Run(0.5f);
  OpenShop();
  EXPECT_TRUE(Shown("ShopWindow", Row(kTimeWarp, 4, "BG")));
  EXPECT_EQ(shop.TimeWarp()->Height(), height);
}

// No frame is run between the switch and the reading, so the open window has to change its texts
// within the switch. The row text "15 min" is checked besides the titles, as it joins a number
// with a translated unit.
TEST_F(ShopWindowTest, AnOpenShopShowsItsTextsInTheNewLanguageAtOnce) {
  OpenFirstFloor();
  Start();
  OpenShop();
  EXPECT_EQ(TextOf("ShopWindow", "Root/BG/Header/Text"), "SHOP");
  SwitchLanguage(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(TextOf("ShopWindow", "Root/BG/Header/Text"), "商店");
  EXPECT_EQ(TextOf("ShopWindow", "Root/Scroll/groups/Boost/title/Text"), "加速道具");
  EXPECT_EQ(TextOf("ShopWindow", Row(kBoost, 104, "BG/txtCount")), "15分钟");
  SwitchLanguage(SystemLanguage::English);
  EXPECT_EQ(TextOf("ShopWindow", "Root/BG/Header/Text"), "SHOP");
}

} // namespace
