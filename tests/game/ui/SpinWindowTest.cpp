// The prize wheel in the whole game, pressed as a finger would: its segments show the table, a spin
// watched to its end on the advertisement's screen stops with the drawn segment under the pointer and pays
// that prize, the window does not close while the wheel turns, and a skipped advertisement turns nothing.
#include "game/core/SettingsMgr.h"
#include "game/features/SpinMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/SpinWindow.h"

#include "engine/core/Random.h"

#include "../model/EconomyFixture.h"
#include "PlayedWindowFixture.h"

#include <cmath>

namespace {

class SpinWindowTest : public PlayedWindowTest {
protected:
  // Every weight on one row, so that a draw of any seed lands on it.
  static void WeighOnly(int index) {
    std::vector<RefSpin> rows;
    for (const auto& entry : RefSpin::cacheMap) rows.push_back(entry.value);
    for (RefSpin& row : rows) {
      row.Probability = row.Index == index ? 1 : 0;
      RefSpin::cacheMap.put(row.Index, row);
    }
    SpinMgr::Instance().InitDic();
  }
  // An angle in degrees taken to (−180, 180].
  static float Signed(float degrees) { return degrees - 360.0f * std::ceil((degrees - 180.0f) / 360.0f); }
};

TEST_F(SpinWindowTest, TheSegmentsShowThePrizesInTableOrderRoundTheWheel) {
  OpenFirstFloor();
  Start();
  EXPECT_EQ(Press("MainWindow", "Root/Top/btnSpin"), Pressed("MainWindow", "Root/Top/btnSpin"));
  Run(0.5f);
  ASSERT_TRUE(IsOpen("SpinWindow"));
  const std::vector<SpinView>& views = SpinWindow::Instance()->Views();
  const std::vector<SpinInfo>& rows = SpinMgr::Instance().infoList;
  ASSERT_EQ(views.size(), rows.size());
  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  for (std::size_t i = 0; i < views.size(); ++i) {
    const RefSpin& row = *rows[i].refSpin;
    EXPECT_FLOAT_EQ(views[i].Angle(), -360.0f / static_cast<float>(rows.size()) * static_cast<float>(i));
    const std::string text = views[i].ItemGO().find("Text")->getComponent<eng::ui::Text>()->text();
    EXPECT_EQ(text, row.RewardType == RewardType::Coin ? Short(income * row.Value) : std::to_string(row.Value)) << i;
  }
}

TEST_F(SpinWindowTest, TheWheelStopsWithTheDrawnSegmentUnderThePointerAndPaysThatPrize) {
  OpenFirstFloor();
  Start();
  eng::seedRandom(7);
  Press("MainWindow", "Root/Top/btnSpin");
  Run(0.5f);
  SpinWindow& wheel = *SpinWindow::Instance();
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  // Row 6 pays 25 diamonds, row 3 900 s of income; the second spin starts where the first stopped.
  const struct {
    int index;
    float angle;
    double diamonds, cash;
    int icons;
  } cases[] = {{6, 225.0f, 25.0, 0.0, 25}, {3, 90.0f, 0.0, income * 900, SpinWindow::FLY_COIN_COUNT}};
  for (const auto& c : cases) {
    WeighOnly(c.index);
    wheel.RefreshList();
    const double diamonds = wallet.Diamond(), cash = wallet.Gold();
    MsgRecorder flights({SendType::ShowFlyCoin});
    EXPECT_EQ(Press("SpinWindow", "Root/BG/btnHire"), Pressed("SpinWindow", "Root/BG/btnHire"));
    WatchAdvertisement();
    ASSERT_TRUE(wheel.IsTurning()) << c.index;

    // Turning: the close button and the spin button do nothing.
    Run(1.0f);
    Press("SpinWindow", "Root/BG/btnClose");
    Press("SpinWindow", "Root/BG/btnHire");
    Run(0.5f);
    EXPECT_TRUE(IsOpen("SpinWindow"));
    EXPECT_FALSE(VexaGames::AdsHandler::Instance().Network()->IsShowing());
    EXPECT_EQ(wallet.Diamond(), diamonds) << "paid before the wheel stopped";

    Run(SpinWindow::SPIN_TIME);
    ASSERT_FALSE(wheel.IsTurning());
    EXPECT_EQ(wheel.SpinIndex(), c.index);
    EXPECT_NEAR(wheel.WheelAngle(), c.angle, 0.01f);
    const eng::GameObject& drawn = wheel.Views()[static_cast<std::size_t>(c.index - 1)].ItemGO();
    EXPECT_NEAR(Signed(drawn.transform().eulerAngles().z), 0.0f, 0.01f) << "the drawn segment points up";
    EXPECT_EQ(wallet.Diamond(), diamonds + c.diamonds);
    EXPECT_DOUBLE_EQ(wallet.Gold(), cash + c.cash);
    ASSERT_EQ(flights.all().size(), 1u);
    EXPECT_EQ(std::any_cast<int>(flights.all()[0].args[2]), c.icons);
  }
  EXPECT_EQ(Press("SpinWindow", "Root/BG/btnClose"), Pressed("SpinWindow", "Root/BG/btnClose"));
  Run(0.5f);
  EXPECT_FALSE(IsOpen("SpinWindow"));
}

TEST_F(SpinWindowTest, WithReducedMotionTheDrawnSegmentIsUnderThePointerAtOnceAndPaid) {
  OpenFirstFloor();
  Start();
  SettingsMgr::Instance().SetReducedMotion(true);
  Press("MainWindow", "Root/Top/btnSpin");
  Run(0.5f);
  SpinWindow& wheel = *SpinWindow::Instance();
  WeighOnly(6);
  wheel.RefreshList();
  const double diamonds = CurrencyMgr::Instance().Diamond();
  EXPECT_EQ(Press("SpinWindow", "Root/BG/btnHire"), Pressed("SpinWindow", "Root/BG/btnHire"));
  WatchAdvertisement();
  EXPECT_FALSE(wheel.IsTurning());
  EXPECT_NEAR(wheel.WheelAngle(), 225.0f, 0.01f);
  EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds + 25.0);
  SettingsMgr::Instance().SetReducedMotion(false);
}

TEST_F(SpinWindowTest, AnAdvertisementSkippedOnItsScreenLeavesTheWheelStillAndPaysNothing) {
  OpenFirstFloor();
  Start();
  Press("MainWindow", "Root/Top/btnSpin");
  Run(0.5f);
  SpinWindow& wheel = *SpinWindow::Instance();
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  const double diamonds = wallet.Diamond(), cash = wallet.Gold();
  const float angle = wheel.WheelAngle();
  EXPECT_EQ(Press("SpinWindow", "Root/BG/btnHire"), Pressed("SpinWindow", "Root/BG/btnHire"));
  Run(1.0f);
  ASSERT_TRUE(IsOpen("SimAdWindow"));
  // The advertisement's screen covers the wheel: its buttons take no touch until it is left.
  EXPECT_NE(Press("SpinWindow", "Root/BG/btnClose"), Pressed("SpinWindow", "Root/BG/btnClose"));
  EXPECT_EQ(Press("SimAdWindow", "Root/btnSkip"), Pressed("SimAdWindow", "Root/btnSkip"));
  Run(0.5f);
  EXPECT_FALSE(IsOpen("SimAdWindow"));
  EXPECT_TRUE(IsOpen("SpinWindow"));
  EXPECT_FALSE(wheel.IsTurning());
  EXPECT_EQ(wheel.WheelAngle(), angle);
  EXPECT_EQ(wallet.Diamond(), diamonds);
  EXPECT_EQ(wallet.Gold(), cash);

  // The next advertisement, watched to its end, turns the wheel.
  Run(1.0f);
  EXPECT_EQ(Press("SpinWindow", "Root/BG/btnHire"), Pressed("SpinWindow", "Root/BG/btnHire"));
  WatchAdvertisement();
  EXPECT_TRUE(wheel.IsTurning());
}

} // namespace
