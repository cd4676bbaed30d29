// The reward and floor windows in the whole game started headless, pressed as a finger would through the
// interface driver, with rewarded advertisements watched on the network's own screen: the offline bonus
// three ways, an advertisement left early, the flying reward's three kinds, the prestige, the treasure
// chest and the new floor's ice cream.
#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/features/MsgTip.h"
#include "game/features/TipMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/services/AdManager.h"
#include "game/services/AdsHandler.h"
#include "game/services/SDKBundle.h"
#include "game/ui/FlyRewardWindow.h"
#include "game/ui/GoldItemWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/NewFloorWindow.h"
#include "game/ui/OfflineWindow.h"
#include "game/ui/RenderLayers.h"
#include "game/ui/ResetFloorWindow.h"
#include "game/ui/UiDriver.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

#include "../app/GameFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Plays the whole game at a fixed 60 frames a second on a simulated wall clock, so waits are
// counted in frames and time away is exact. Tests prepare the state through the managers, press
// through UiDriver and read the result from the windows and the wallet.
class RewardWindowsTest : public GameTest {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  RewardWindowsTest() : GameTest(kFrame) {}
  void SetUp() override {
    GameTest::SetUp();
    // Interface and tweens are global state; whatever an earlier test left is dropped before the
    // screen size and the clock are set.
    eng::ui::resetForTests();
    eng::tw::killAll();
    eng::ui::setScreenSize({720.0f, 1280.0f});
    eng::WallClock::simulate(1'800'000'000'000);
    MsgTip::ClearLast();
  }
  void TearDown() override {
    // Tweens are stopped before the base class tears the game down, so that none runs on into it.
    eng::tw::killAll();
    eng::WallClock::useRealTime();
    GameTest::TearDown();
    eng::ui::resetForTests();
  }

  // Advertisements that fill at once and play for a second; fillRate 0: none ever fills.
  static VexaGames::AdProfile Ads(float fillRate = 1.0f) {
    VexaGames::AdProfile profile;
    profile.name = "test";
    profile.fillRate = fillRate;
    profile.loadLatency = 0.1f;
    // WatchAd waits 1.2 s, which covers this second. With a longer advertisement the close button
    // would still be hidden when WatchAd presses it.
    profile.showLength = 1.0f;
    return profile;
  }

  // A fresh game whose factory 1 has these floors open at this level.
  void Start(std::initializer_list<int> floors = {1}, int level = 1, VexaGames::AdProfile ads = Ads()) {
    for (const int id : floors) LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, id, 1), level);
    StartGame();
    VexaGames::SDKBundle::CreateRoot();
    VexaGames::AdsHandler::Instance().Network()->SetProfile(ads);
    RunUntilMain();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    Run(0.5f);
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient that falls slightly below a
    // whole number does not lose one: 1.2 s gives 72 frames.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) app.step();
  }
  // Leaves the game, lets the wall clock run and comes back.
  void Away(double seconds) {
    // Just the wall clock moves while the game is out of focus. No frame is stepped, so the
    // absence is not played through.
    app.setFocus(false);
    eng::WallClock::advance(seconds);
    app.setFocus(true);
  }
  // A rewarded or interstitial advertisement on screen, watched to its end and closed.
  void WatchAd() {
    Run(1.2f);
    EXPECT_EQ(Press("SimAdWindow", "Root/btnClose"), "pressed SimAdWindow/Root/btnClose");
    Run(0.3f);
  }

  // Returns the driver's report: "pressed" with window and path on success, otherwise the reason,
  // such as hidden, covered or not interactable. Comparing it with Pressed therefore also proves
  // that a finger could reach the button.
  static std::string Press(std::string_view window, std::string_view path) {
    return UiDriver::PressWindowChild(window, path).line;
  }
  static std::string Pressed(std::string_view window, std::string_view path) {
    return "pressed " + std::string(window) + "/" + std::string(path);
  }
  static bool IsOpen(std::string_view window) { return WindowMgr::Instance().IsOpen(window); }
  // The window must exist and have a child at this path; the expectation adds the path to the
  // test's output.
  static eng::GameObject& Child(std::string_view window, std::string_view path) {
    eng::GameObject* child = WindowMgr::Instance().FindWindow(window)->gameObject().find(path);
    EXPECT_NE(child, nullptr) << path;
    return *child;
  }
  // Looks at the whole chain of parents, so a child that is active itself under a hidden parent
  // does not count as shown.
  static bool Shown(std::string_view window, std::string_view path) { return Child(window, path).activeInHierarchy(); }
  static std::string TextOf(std::string_view window, std::string_view path) {
    return Child(window, path).getComponent<eng::ui::Text>()->text();
  }
  // Formats an amount as the windows do, so that a shown text can be compared with a computed
  // number.
  static std::string Short(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  static FactoryMgr& Factories() { return FactoryMgr::Instance(); }
};

// ---- Offline bonus ----------------------------------------------------------------------------------

struct Claim {
  const char* button;
  int mul;  // times the bonus in cash
  // The diamonds put in the wallet before leaving, and those expected once the button has been
  // pressed.
  double diamondsBefore, diamondsAfter;
};

class OfflineClaimTest : public RewardWindowsTest, public ::testing::WithParamInterface<Claim> {};

TEST_P(OfflineClaimTest, BackAfterTenMinutesTheBonusIsLeftDoubledForAnAdvertisementOrTripledForDiamonds) {
  const Claim& claim = GetParam();
  Start({1, 2, 3});
  Wallet().SetDiamond(claim.diamondsBefore);
  const double income = Factories().FactorysPerSecondIncome;
  ASSERT_GT(income, 0.0);
  FactoryInfo& factory = *Factories().GetCurrentFactory();
  // The factory may hold coins already, so the earnings are measured as a difference from this.
  const double buffer = factory.Coin();
  const double cash = Wallet().Gold();
  Away(600.0);
  // The factories earn a tenth of their income for the 300 s paid; the window offers the full income.
  EXPECT_NEAR(factory.Coin() - buffer, income * 300.0 * 0.1, income * 1e-4);
  ASSERT_TRUE(IsOpen("OfflineWindow"));
  // With an income of 10 a second the factory would gain 300 during the absence, while the window
  // offers 3000: 6000 after the advertisement, 9000 for diamonds.
  const double bonus = income * 300.0;
  EXPECT_DOUBLE_EQ(OfflineWindow::Instance()->Reward(), bonus);
  EXPECT_EQ(TextOf("OfflineWindow", "Root/BG/missionsBg/txtCount"), Short(bonus));
  EXPECT_EQ(TextOf("OfflineWindow", "Root/BG/btnDiamond/txtCount"), "50");
  Run(0.5f);
  EXPECT_EQ(Press("OfflineWindow", claim.button), Pressed("OfflineWindow", claim.button));
  // Of the three buttons just the doubling one opens an advertisement, and it pays after that has
  // been closed.
  if (claim.mul == 2) WatchAd();
  Run(0.5f);
  EXPECT_FALSE(IsOpen("OfflineWindow"));
  // Closing pays 0 times the bonus, so the cash must be what it was. The tolerance of 1 absorbs
  // rounding in large sums.
  EXPECT_NEAR(Wallet().Gold(), cash + claim.mul * bonus, 1.0);
  EXPECT_EQ(Wallet().Diamond(), claim.diamondsAfter);
}

// One case for each button: closing pays nothing, the advertisement pays double at no cost, and
// diamonds pay triple for 50, which turns 80 into 30.
INSTANTIATE_TEST_SUITE_P(Claims, OfflineClaimTest,
                         ::testing::Values(Claim{"Root/BG/btnClose", 0, 0.0, 0.0}, Claim{"Root/BG/btnAD", 2, 0.0, 0.0},
                                           Claim{"Root/BG/btnDiamond", 3, 80.0, 30.0}));

TEST_F(RewardWindowsTest, TheDiamondOfferNeedsFiftyDiamondsAndAMinuteAwayIsNeededForTheWindow) {
  Start({1});
  // One diamond short of the price of 50.
  Wallet().SetDiamond(49.0);
  // 45 s is short of the minute and shows nothing; the next absence lasts exactly 60 s and opens
  // the window.
  Away(45.0);
  EXPECT_FALSE(IsOpen("OfflineWindow"));
  Away(60.0);
  ASSERT_TRUE(IsOpen("OfflineWindow"));
  Run(0.5f);
  const double cash = Wallet().Gold();
  EXPECT_EQ(Press("OfflineWindow", "Root/BG/btnDiamond"), Pressed("OfflineWindow", "Root/BG/btnDiamond"));
  EXPECT_EQ(MsgTip::Last(), "Not much diamonds");
  // A refused offer changes nothing: the window stays for the other choices, and neither currency
  // moves.
  EXPECT_TRUE(IsOpen("OfflineWindow"));
  EXPECT_EQ(Wallet().Diamond(), 49.0);
  EXPECT_EQ(Wallet().Gold(), cash);
}

TEST_F(RewardWindowsTest, AnAdvertisementLeftBeforeItsEndPaysNothingAndTheOfferStays) {
  Start({1});
  Away(600.0);
  Run(0.5f);
  const double cash = Wallet().Gold();
  const double bonus = OfflineWindow::Instance()->Reward();
  ASSERT_EQ(Press("OfflineWindow", "Root/BG/btnAD"), Pressed("OfflineWindow", "Root/BG/btnAD"));
  // Halfway through the one-second advertisement, the half second left is shown as 1 s. The close
  // button stays hidden until the end, and until then skipping is the way out.
  Run(0.5f);
  ASSERT_TRUE(IsOpen("SimAdWindow"));
  EXPECT_EQ(TextOf("SimAdWindow", "Root/Timer/txtTime"), "Reward in 1 s");
  EXPECT_EQ(Press("SimAdWindow", "Root/btnClose"), "SimAdWindow/Root/btnClose is hidden");
  // It covers the whole game meanwhile.
  EXPECT_EQ(Press("OfflineWindow", "Root/BG/btnDiamond"),
            "OfflineWindow/Root/BG/btnDiamond is covered by Win_SimAdWindow/Root");
  EXPECT_EQ(Press("SimAdWindow", "Root/btnSkip"), Pressed("SimAdWindow", "Root/btnSkip"));
  // Long enough for a reward to show up if skipping paid one, and for the next advertisement to
  // load before it is asked for below.
  Run(1.0f);
  EXPECT_FALSE(IsOpen("SimAdWindow"));
  EXPECT_TRUE(IsOpen("OfflineWindow"));
  EXPECT_EQ(Wallet().Gold(), cash);
  // The count covers advertisements that paid, so a skipped one leaves it at 0 and the one watched
  // below makes it 1.
  EXPECT_EQ(VexaGames::AdManager::Instance().RewardAdCount(), 0);
  // Watched to its end, the next one pays.
  ASSERT_EQ(Press("OfflineWindow", "Root/BG/btnAD"), Pressed("OfflineWindow", "Root/BG/btnAD"));
  WatchAd();
  EXPECT_NEAR(Wallet().Gold(), cash + 2.0 * bonus, 1.0);
  EXPECT_EQ(VexaGames::AdManager::Instance().RewardAdCount(), 1);
}

TEST_F(RewardWindowsTest, WithoutAReadyAdvertisementThePlayerIsAskedToWait) {
  // With a fill rate of 0 no advertisement ever becomes ready, however long the test runs.
  Start({1}, 1, Ads(0.0f));
  Away(600.0);
  Run(0.5f);
  const double cash = Wallet().Gold();
  EXPECT_EQ(Press("OfflineWindow", "Root/BG/btnAD"), Pressed("OfflineWindow", "Root/BG/btnAD"));
  EXPECT_EQ(MsgTip::Last(), "Please wait, AD not ready");
  // Shows that the request is not kept: no advertisement opens late, and the offer remains.
  Run(1.0f);
  EXPECT_FALSE(IsOpen("SimAdWindow"));
  EXPECT_TRUE(IsOpen("OfflineWindow"));
  EXPECT_EQ(Wallet().Gold(), cash);
}

// ---- Flying reward ----------------------------------------------------------------------------------

TEST_F(RewardWindowsTest, TheFlyingRewardComesAfterAMinuteOfPlaySwingsAndLeavesHalfAMinuteLater) {
  Start({1});
  FlyRewardProxy& fly = *MainWindow::Instance()->FlyReward();
  // Start has already run half a second in the main state, so this stops shortly before the minute
  // is up.
  Run(58.0f);
  EXPECT_FALSE(fly.IsShown());
  int frames = 0;
  // Steps up to 240 frames, that is 4 s, to catch the frame in which the reward appears; the times
  // below count from that frame.
  for (; frames < 240 && !fly.IsShown(); ++frames) app.step();
  ASSERT_TRUE(Shown("MainWindow", "Root/FlyReward/Button"));
  EXPECT_TRUE(BoostMgr::Instance().IsShowFly);
  // One model shows, the one of its kind.
  int models = 0;
  for (const char* model : {"Bonus_1", "Bonus_2", "Bonus_3"})
    models += Shown("MainWindow", std::string("Root/FlyReward/Button/fly/") + model) ? 1 : 0;
  EXPECT_EQ(models, 1);
  // Arrived in 2 s, it swings to another resting place every 7 s (4 s on the way, 3 s at rest), mirrored
  // side to side, always on screen (3.6 by 6.4 world units each side of the centre).
  const eng::Transform& button = Child("MainWindow", "Root/FlyReward/Button").transform();
  // Counted from the arrival at 2 s, the first swing ends at 6 s and the button rests until 9 s,
  // so 8 s finds it at rest. Seven seconds later, at 15 s, it is at rest again, between 13 s and
  // 16 s.
  Run(8.0f);
  const eng::Vec3 rest = button.position();
  Run(7.0f);
  const eng::Vec3 next = button.position();
  EXPECT_GT(glm::distance(rest, next), 2.0f) << rest.x << "," << rest.y << " then " << next.x << "," << next.y;
  // Places on opposite sides have x values of opposite sign, so their product is negative. A place
  // on the centre line has no side and passes.
  EXPECT_TRUE(rest.x == 0.0f || next.x == 0.0f || rest.x * next.x < 0.0f) << "mirrored";
  for (const eng::Vec3& at : {rest, next}) {
    EXPECT_LT(std::abs(at.x), 3.6f);
    EXPECT_LT(std::abs(at.y), 6.4f);
  }
  // 8, 7 and 17.5 s make 32.5 s since it appeared, just past the 30 s of its stay and the 2 s of
  // its leaving.
  Run(17.5f);
  EXPECT_FALSE(fly.IsShown()) << "gone 30 s after it came, 2 s to leave";
  EXPECT_FALSE(BoostMgr::Instance().IsShowFly) << "withdrawn, so the next one comes";
  // The flag is down again, so another minute of play brings the next reward.
  Run(61.0f);
  EXPECT_TRUE(fly.IsShown());
}

TEST_F(RewardWindowsTest, WithoutIncomeNoFlyingRewardShowsAndTheNextOfferStillComes) {
  // No floor is open, so there is no income for a reward to be worked out from.
  Start({});
  ASSERT_FALSE(Factories().HasIncome());
  Run(61.0f);
  EXPECT_FALSE(Shown("MainWindow", "Root/FlyReward/Button"));
  // The offer must be withdrawn although nothing was shown; a flag left set would hold back the
  // following offers.
  EXPECT_FALSE(BoostMgr::Instance().IsShowFly);
}

TEST_F(RewardWindowsTest, TheFlyingRewardIsNeverABonusThatAlreadyRuns) {
  Start({1});
  FlyRewardProxy& fly = *MainWindow::Instance()->FlyReward();
  const struct {
    bool autoCollect, boost;
    // The kinds that may be drawn while the two bonuses are in the given state. Coin is in each
    // set, so there is something to offer even when both run.
    std::set<FlyRewardType> kinds;
  } cases[] = {
      {true, true, {FlyRewardType::Coin}},
      {true, false, {FlyRewardType::Coin, FlyRewardType::Boost}},
      {false, true, {FlyRewardType::Coin, FlyRewardType::AutoCollect}},
      {false, false, {FlyRewardType::Coin, FlyRewardType::Boost, FlyRewardType::AutoCollect}},
  };
  for (const auto& c : cases) {
    Factories().AutoCollect = c.autoCollect;
    Factories().BoostOpen = c.boost;
    std::set<FlyRewardType> seen;
    // The kind is drawn at random, so one draw proves little. Sixty draws make it practically
    // certain that each allowed kind turns up, and comparing whole sets also catches one that
    // should not.
    for (int i = 0; i < 60; ++i) {
      fly.Show();
      seen.insert(fly.CurRewardType());
    }
    EXPECT_EQ(seen, c.kinds) << c.autoCollect << c.boost;
  }
  // Both bonuses are switched off again before the amount is worked out, so that neither can take
  // part in the income compared below.
  Factories().AutoCollect = false;
  Factories().BoostOpen = false;
  while (fly.CurRewardType() != FlyRewardType::Coin) fly.Show();
  EXPECT_DOUBLE_EQ(fly.Reward(), Factories().FactorysPerSecondIncome * 300.0) << "five minutes of income";
}

class FlyKindTest : public RewardWindowsTest, public ::testing::WithParamInterface<FlyRewardType> {};

TEST_P(FlyKindTest, TheFlyingRewardPaysItsKindAfterTheAdvertisement) {
  const FlyRewardType kind = GetParam();
  Start({1, 2});
  // The offer the boost manager makes after a minute of play, and the kind drawn again until it is this one.
  Send::SendMsg(SendType::ShowFlyReward);
  FlyRewardProxy& fly = *MainWindow::Instance()->FlyReward();
  ASSERT_TRUE(fly.IsShown());
  // The limit of 100 draws keeps the loop from running forever; if the wanted kind has not come by
  // then, the assertion below ends the test.
  for (int i = 0; i < 100 && fly.CurRewardType() != kind; ++i) fly.Show();
  ASSERT_EQ(fly.CurRewardType(), kind);
  // The button needs 2 s to fly in, and it is pressed once it has arrived.
  Run(2.5f);
  ASSERT_EQ(Press("MainWindow", "Root/FlyReward/Button"), Pressed("MainWindow", "Root/FlyReward/Button"));
  EXPECT_FALSE(fly.IsShown());
  ASSERT_TRUE(IsOpen("FlyRewardWindow"));
  Run(0.5f);
  const struct {
    FlyRewardType type;
    const char* button;
    const char* title;
  } buttons[] = {{FlyRewardType::Coin, "Root/BG/btnCollect", "Free Cash"},
                 {FlyRewardType::Boost, "Root/BG/btnBoost", "Boost"},
                 {FlyRewardType::AutoCollect, "Root/BG/btnAutoCollect", "Auto Collect"}};
  // Stays null until the loop finds the button of this kind; that loop also checks that the other
  // two buttons are hidden.
  const char* mine = nullptr;
  for (const auto& b : buttons) {
    EXPECT_EQ(Shown("FlyRewardWindow", b.button), b.type == kind) << b.button;
    if (b.type == kind) {
      mine = b.button;
      EXPECT_EQ(TextOf("FlyRewardWindow", "Root/BG/title"), b.title);
    }
  }
  // An amount makes sense for cash alone; the two timed bonuses show a text in its place.
  EXPECT_EQ(Shown("FlyRewardWindow", "Root/BG/BG/txtCount"), kind == FlyRewardType::Coin);
  EXPECT_EQ(Shown("FlyRewardWindow", "Root/BG/Text (1)"), kind != FlyRewardType::Coin);
  // Income and cash are read before the advertisement, since a boost changes what the factories
  // earn.
  const double income = Factories().FactorysPerSecondIncome;
  const double cash = Wallet().Gold();
  ASSERT_EQ(Press("FlyRewardWindow", mine), Pressed("FlyRewardWindow", mine));
  EXPECT_FALSE(Factories().BoostOpen || Factories().AutoCollect) << "nothing before the advertisement has paid";
  WatchAd();
  EXPECT_FALSE(IsOpen("FlyRewardWindow"));
  switch (kind) {
    case FlyRewardType::Coin: EXPECT_NEAR(Wallet().Gold(), cash + income * 300.0, 1.0); break;
    case FlyRewardType::Boost: EXPECT_TRUE(Factories().BoostOpen); break;
    case FlyRewardType::AutoCollect: EXPECT_TRUE(Factories().AutoCollect); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlyKindTest,
                         ::testing::Values(FlyRewardType::Coin, FlyRewardType::Boost, FlyRewardType::AutoCollect));

// ---- Prestige, treasure chest --------------------------------------------------------------------------

TEST_F(RewardWindowsTest, APrestigeShowsItsStagesAndResetsTheFloorAfterTheAdvertisement) {
  // Level 25 is the highest level at stage 0, which a prestige requires.
  Start({1, 2}, 25);
  FloorInfo& floor = *Factories().GetCurrentFactory()->GetFloorInfoFromID(2);
  ASSERT_TRUE(floor.IsMax());
  WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
  // The window opens first and is then given its floor; the texts checked below come from this
  // call.
  ResetFloorWindow::Instance()->SetData(&floor);
  EXPECT_EQ(TextOf("ResetFloorWindow", "Root/BG/txtCurStage"), "Stage 0 - MAX");
  EXPECT_EQ(TextOf("ResetFloorWindow", "Root/BG/BG/txtNextStage"), "Stage 1");
  // The first stage adds 100%, which doubles the profit; the second, further down, shows 300%,
  // which makes it four times the original.
  EXPECT_EQ(TextOf("ResetFloorWindow", "Root/BG/BG/txtProfit"), "Profit + 100%");
  EXPECT_EQ(Child("ResetFloorWindow", "Root/BG/BG/imgIcon").getComponent<eng::ui::Image>()->spriteName(), "ranking1");
  Run(0.5f);
  ASSERT_EQ(Press("ResetFloorWindow", "Root/BG/Buttons/btnAD"), Pressed("ResetFloorWindow", "Root/BG/Buttons/btnAD"));
  EXPECT_EQ(floor.PrestigeLv(), 0) << "not before the advertisement has paid";
  WatchAd();
  // The prestige trades the levels for a stage: the stage goes from 0 to 1 and the level from 25
  // back to 1.
  EXPECT_EQ(floor.PrestigeLv(), 1);
  EXPECT_EQ(floor.Level(), 1);
  EXPECT_FALSE(IsOpen("ResetFloorWindow"));
  // Opened again on the reset floor: the next stage, and no reset below the highest level.
  WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
  ResetFloorWindow::Instance()->SetData(&floor);
  Run(0.5f);
  EXPECT_EQ(TextOf("ResetFloorWindow", "Root/BG/txtCurStage"), "Stage 1 - MAX");
  EXPECT_EQ(TextOf("ResetFloorWindow", "Root/BG/BG/txtProfit"), "Profit + 300%");
  // The stage line still ends in MAX although the floor is at level 1, so it is the disabled
  // button that prevents a second prestige here.
  EXPECT_EQ(Press("ResetFloorWindow", "Root/BG/Buttons/btnAD"),
            "ResetFloorWindow/Root/BG/Buttons/btnAD is not interactable");
}

TEST_F(RewardWindowsTest, ATreasureChestSellsForItsRewardAndAsksForAnInterstitial) {
  Start({1, 2});
  TipGiftInfo* chest = TipMgr::Instance().tipGift.GetGiftTip(TipGiftType::GoldProduct);
  ASSERT_NE(chest, nullptr);
  // The instance exists before the window is shown. Its own OpenWindow takes the chest and opens
  // the window in one step.
  GoldItemWindow::Instance()->OpenWindow(chest, 1);
  ASSERT_TRUE(IsOpen("GoldItemWindow"));
  const double reward = GoldItemWindow::Instance()->Reward();
  const double income = Factories().FactorysPerSecondIncome;
  // The reward is not a fixed sum, so its range is checked: 10 to 29 seconds of income, times 3.
  // An income of 10 a second allows 300 to 870.
  EXPECT_GE(reward, income * 10.0 * 3.0);
  EXPECT_LE(reward, income * 29.0 * 3.0);
  EXPECT_EQ(TextOf("GoldItemWindow", "Root/txtCount"), Short(reward));
  EXPECT_EQ(TextOf("GoldItemWindow", "Root/title/txtTitle"), "TREASURE CHEST!");
  EXPECT_EQ(Child("GoldItemWindow", "Root/iconGold").getComponent<eng::ui::Image>()->spriteName(), "Upgrade_Treasure");
  Run(0.5f);
  const double cash = Wallet().Gold();
  ASSERT_EQ(Press("GoldItemWindow", "Root/btnOK"), Pressed("GoldItemWindow", "Root/btnOK"));
  // The cash arrives with the press itself, before the advertisement opens; the same sum is
  // checked again after it to show that nothing was added.
  EXPECT_NEAR(Wallet().Gold(), cash + reward, 1.0);
  EXPECT_FALSE(IsOpen("GoldItemWindow"));
  Run(0.2f);
  ASSERT_TRUE(IsOpen("SimAdWindow"));
  // An interstitial promises nothing, so its title is plain "Advertisement".
  EXPECT_EQ(TextOf("SimAdWindow", "Root/Timer/txtTitle"), "Advertisement");
  WatchAd();
  EXPECT_NEAR(Wallet().Gold(), cash + reward, 1.0) << "an interstitial pays nothing";
  EXPECT_EQ(VexaGames::AdManager::Instance().InterstitialAdCount(), 1);
}

// ---- New floor ------------------------------------------------------------------------------------------

// ---- Windows the scene opens -----------------------------------------------------------------------------

TEST_F(RewardWindowsTest, AFloorBoughtOnItsPanelOpensItsWindowWhichOKCloses) {
  Start({1});
  Wallet().SetGold(1e6);
  // Floor 1 is the only one open, so the locked panel pressed here belongs to floor 2, whose
  // window is expected below.
  ASSERT_EQ(UiDriver::Press(UiDriver::FindFactoryPanelChild("Lock/btnUpgrade")).line, "pressed factory/Lock/btnUpgrade");
  Run(0.5f);
  ASSERT_TRUE(IsOpen("NewFloorWindow"));
  EXPECT_EQ(NewFloorWindow::Instance()->Floor(), Factories().GetCurrentFactory()->GetFloorInfoFromID(2));
  EXPECT_EQ(Press("NewFloorWindow", "Root/btnOK"), Pressed("NewFloorWindow", "Root/btnOK"));
  Run(0.5f);
  EXPECT_FALSE(IsOpen("NewFloorWindow"));
}

TEST_F(RewardWindowsTest, ThePortalsWindowFollowsThePortalAndEntersOnlyWithACompleteFactory) {
  // Nine of the factory's ten floors, one short of complete.
  Start({1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(Press("MainWindow", "Root/Bottom/btnPortal"), Pressed("MainWindow", "Root/Bottom/btnPortal"));
  Run(0.5f);
  ASSERT_TRUE(Factories().InPortal);
  ASSERT_TRUE(IsOpen("NewWorldWindow"));
  EXPECT_EQ(TextOf("NewWorldWindow", "Root/TopBG/Text"), "COMPLETE 1 FACTORIES\nTO ENTER\nNEW FACTORY!");
  EXPECT_TRUE(Shown("NewWorldWindow", "Root/TopBG/btnEnter/unactive")) << "floor 10 is still shut";
  // The driver's answer is left unchecked here; what counts is that the player is still in the
  // portal and no next factory has been chosen.
  Press("NewWorldWindow", "Root/TopBG/btnEnter");
  Run(0.5f);
  EXPECT_TRUE(Factories().InPortal);
  EXPECT_FALSE(Factories().IsToNextFactory());
  // The way back leaves the portal and takes its window along.
  EXPECT_EQ(Press("MainWindow", "Root/Bottom/btnPre"), Pressed("MainWindow", "Root/Bottom/btnPre"));
  Run(0.5f);
  EXPECT_FALSE(Factories().InPortal);
  EXPECT_FALSE(IsOpen("NewWorldWindow"));

  // With the tenth floor open the factory is complete: "Enter" goes on to the next factory.
  FloorInfo& last = *Factories().GetCurrentFactory()->GetFloorInfoFromID(10);
  Wallet().SetGold(1e18);
  // Opens the tenth floor directly rather than by buying it on its panel, so the message below
  // tells the game to look at the portal's condition again.
  last.SetLevel(1);
  Send::SendMsg(SendType::RefreshNewWorld);
  EXPECT_EQ(Press("MainWindow", "Root/Bottom/btnPortal"), Pressed("MainWindow", "Root/Bottom/btnPortal"));
  Run(0.5f);
  ASSERT_TRUE(IsOpen("NewWorldWindow"));
  EXPECT_FALSE(Shown("NewWorldWindow", "Root/TopBG/btnEnter/unactive"));
  EXPECT_EQ(Press("NewWorldWindow", "Root/TopBG/btnEnter"), Pressed("NewWorldWindow", "Root/TopBG/btnEnter"));
  // Entering leaves the portal and closes its window as going back did, but it also marks the move
  // to the next factory.
  Run(1.0f);
  EXPECT_FALSE(Factories().InPortal);
  EXPECT_FALSE(IsOpen("NewWorldWindow"));
  EXPECT_TRUE(Factories().IsToNextFactory());
}

TEST_F(RewardWindowsTest, TheNewFloorsIceCreamIsBuiltOnceOnItsHolderOnTheInterfaceLayer) {
  Start({1, 2});
  FactoryInfo& factory = *Factories().GetCurrentFactory();
  // The instance is there before the first opening and stays the same through closing and
  // reopening, so this reference holds for the whole test.
  NewFloorWindow& window = *NewFloorWindow::Instance();
  WindowMgr::Instance().OpenWindow<NewFloorWindow>();
  window.SetData(factory.GetFloorInfoFromID(2));
  ASSERT_EQ(window.Models().size(), 1u);
  const eng::GameObject& model = *window.Models().front();
  EXPECT_EQ(model.name(), "IceCream_2(Clone)");
  // The model hangs under the Turn child of its holder, not under the holder itself.
  EXPECT_EQ(model.transform().parent(), &Child("NewFloorWindow", "Root/Model/Model_1/Turn").transform());
  EXPECT_EQ(model.layer(), RenderLayers::UI);
  // The layer has to reach the nested children too: a camera picks what it draws by each object's
  // own layer, not by its parent's.
  EXPECT_EQ(model.transform().find("iceCream/iceCream")->gameObject().layer(), RenderLayers::UI);
  Run(0.5f);
  EXPECT_TRUE(Shown("NewFloorWindow", "Root/ModelCamera")) << "its camera draws while the window is on top";
  // Floor 1 has a model of its own; floor 2 again finds its model built.
  WindowMgr::Instance().CloseWindow<NewFloorWindow>();
  WindowMgr::Instance().OpenWindow<NewFloorWindow>();
  window.SetData(factory.GetFloorInfoFromID(1));
  window.SetData(factory.GetFloorInfoFromID(2));
  // Three calls of SetData have built two models, because the third finds floor 2's model from the
  // first. A model is hidden when another floor is shown, not destroyed, so the reference taken
  // above is still valid.
  EXPECT_EQ(window.Models().size(), 2u);
  EXPECT_TRUE(model.activeSelf());
  // Models are kept in the order they were built, so the last is floor 1's, hidden now that floor
  // 2 is shown again.
  EXPECT_FALSE(window.Models().back()->activeSelf());
}

struct OkCase {
  int floorID;
  // Whether the floor was unlocked by watching an advertisement rather than paid for.
  bool adUnlock;
  bool interstitial;
};

class NewFloorOkTest : public RewardWindowsTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(NewFloorOkTest, OkAsksForAnInterstitialOnlyForALaterFloorPaidWithCashOrDiamonds) {
  const OkCase& c = GetParam();
  Start({1, 2});
  FloorInfo& floor = *Factories().GetCurrentFactory()->GetFloorInfoFromID(c.floorID);
  // Set before SetData hands the floor to the window, so that the press on OK finds it in place.
  floor.IsAdUnlock = c.adUnlock;
  WindowMgr::Instance().OpenWindow<NewFloorWindow>();
  NewFloorWindow::Instance()->SetData(&floor);
  Run(0.5f);
  ASSERT_EQ(Press("NewFloorWindow", "Root/btnOK"), Pressed("NewFloorWindow", "Root/btnOK"));
  Run(0.5f);
  EXPECT_FALSE(IsOpen("NewFloorWindow"));
  // The press itself closes the window in all three cases; they differ only in whether an
  // advertisement follows.
  EXPECT_EQ(IsOpen("SimAdWindow"), c.interstitial);
}

// Floor 1 asks for none, floor 2 bought with currency asks for one, and floor 2 unlocked by an
// advertisement does not ask for a second.
INSTANTIATE_TEST_SUITE_P(Floors, NewFloorOkTest,
                         ::testing::Values(OkCase{1, false, false}, OkCase{2, false, true}, OkCase{2, true, false}));

// A floor row naming a holder the window lacks: the window opens without a model and takes no copy.
class MissingHolderTest : public RewardWindowsTest {
protected:
  void SetUp() override {
    RewardWindowsTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's folders; a
    // folder left by an earlier run with the same id is removed first.
    root = std::filesystem::temp_directory_path() / ("scoopworks-holder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::copy(WorkedExampleAssets(), root, std::filesystem::copy_options::recursive);
    std::ifstream in(root / "refdata" / "floor.tsv");
    std::stringstream table;
    table << in.rdbuf();
    // The table is closed before the same file is written again below.
    in.close();
    std::string text = table.str();
    // Floor 2's row ends with its TipModel.
    const std::string row = "\n2\t1\t3\t0\tIceCreamMachine\t2\tIceCream\t1\n";
    const std::size_t at = text.find(row);
    // The row is matched to the letter. If the table changes, the setup stops here instead of
    // running the test on an unchanged table.
    ASSERT_NE(at, std::string::npos);
    // The last column goes from 1 to 7, so the window will look for a holder Model_7.
    text.replace(at, row.size(), "\n2\t1\t3\t0\tIceCreamMachine\t2\tIceCream\t7\n");
    std::ofstream(root / "refdata" / "floor.tsv") << text;
    // Set before the test calls Start, so the game loads its tables from the altered copy.
    eng::assets::setRoot(root);
  }
  void TearDown() override {
    // The game is torn down first, while the folder it loads from still exists.
    RewardWindowsTest::TearDown();
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
};

TEST_F(MissingHolderTest, AFloorWhoseHolderIsMissingOpensTheWindowWithoutAModelAndSaysWhy) {
  Start({1, 2});
  // Capturing starts after the game has, so errors logged during start-up are not counted.
  eng::log::Capture log;
  WindowMgr::Instance().OpenWindow<NewFloorWindow>();
  NewFloorWindow::Instance()->SetData(Factories().GetCurrentFactory()->GetFloorInfoFromID(2));
  EXPECT_TRUE(IsOpen("NewFloorWindow"));
  EXPECT_TRUE(NewFloorWindow::Instance()->Models().empty());
  EXPECT_EQ(log.count(eng::log::Level::Error), 1u);
  // The one error names the missing holder; the window's fixed texts may log their look-ups beside it.
  const auto error = std::find_if(log.lines().begin(), log.lines().end(),
                                  [](const auto& line) { return line.level == eng::log::Level::Error; });
  ASSERT_NE(error, log.lines().end());
  EXPECT_NE(error->text.find("Model_7"), std::string::npos) << error->text;
  Run(0.5f);
  // The missing model must not leave the player stuck: the window can still be closed with OK.
  EXPECT_EQ(Press("NewFloorWindow", "Root/btnOK"), Pressed("NewFloorWindow", "Root/btnOK"));
}

} // namespace
