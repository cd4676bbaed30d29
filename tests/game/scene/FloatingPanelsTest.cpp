// The panels that float over the factory, in the whole game started headless and played as a finger
// would (through the interface driver): the next floor's purchase and build timer with both skips, each
// open floor's upgrade and prestige buttons, level, income, stars and medal, and the collect counter.
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/features/MsgTip.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/scene/FloorUI.h"
#include "game/services/SDKBundle.h"
#include "game/services/SimAdNetwork.h"
#include "game/ui/UiDriver.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

#include "../app/GameFixture.h"

#include <SDL_keycode.h>

#include <cmath>

namespace {

class PanelsTest : public GameTest {
protected:
  static constexpr float kFrame = 0.1f;

  PanelsTest() : GameTest(kFrame) {}
  void SetUp() override {
    GameTest::SetUp();
    eng::ui::resetForTests();
    eng::tw::killAll();
    eng::ui::setScreenSize({720.0f, 1280.0f});
    eng::device::setScreenSize(720, 1280);
    eng::WallClock::simulate(1'800'000'000'000);
    MsgTip::ClearLast();
  }
  void TearDown() override {
    VexaGames::SimAdNetwork::SetStartProfile("always");
    eng::WallClock::useRealTime();
    eng::tw::killAll();
    GameTest::TearDown();
    eng::ui::resetForTests();
  }

  void Start() {
    StartGame();
    VexaGames::SDKBundle::CreateRoot();
    RunUntilMain();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    Frames(10);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.step();
  }
  static FactoryInfo& Factory() { return *FactoryMgr::Instance().GetCurrentFactory(); }
  static FloorInfo& Floor(int n) { return *Factory().GetFloorInfoFromID(n); }
  static double Cash() { return CurrencyMgr::Instance().Gold(); }
  static std::string Short(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }

  static std::string PressFloor(int n, std::string_view path) {
    return UiDriver::Press(UiDriver::FindFloorPanelChild(n, path)).line;
  }
  static std::string PressFactory(std::string_view path) {
    return UiDriver::Press(UiDriver::FindFactoryPanelChild(path)).line;
  }
  static eng::GameObject& FloorChild(int n, std::string_view path) {
    eng::GameObject* child = UiDriver::FindFloorPanelChild(n, path).element;
    EXPECT_NE(child, nullptr) << path;
    return *child;
  }
  static eng::GameObject& FactoryChild(std::string_view path) {
    eng::GameObject* child = UiDriver::FindFactoryPanelChild(path).element;
    EXPECT_NE(child, nullptr) << path;
    return *child;
  }
  // The advertisement's screen has played to its end and shows its close button.
  static bool adClosable() {
    const eng::GameObject* close = UiDriver::FindWindowChild("SimAdWindow", "Root/btnClose").element;
    return close != nullptr && close->activeInHierarchy();
  }
  static std::string TextOf(eng::GameObject& go) { return go.getComponent<eng::ui::Text>()->text(); }
  static bool Shown(eng::GameObject& go) { return go.activeInHierarchy(); }

  // The camera brought to floor n's height by drags, as a finger scrolls the tower.
  void LookAtFloor(int n) {
    const float want = 2.4f + 3.9f * static_cast<float>(n - 1) + 3.0f;
    for (int i = 0; i < 4; ++i) {
      const float pixels = (want - CameraViewMgr::Instance().TargetPos().y) / 15.0f * 1280.0f;
      if (std::abs(pixels) < 1.0f) break;
      const float step = std::clamp(pixels, -1000.0f, 1000.0f);
      const float from = step > 0.0f ? 100.0f : 1100.0f;
      UiDriver::Drag({60.0f, from}, {60.0f, from + step}, 5, [this] { return app.step(); });
    }
    Frames(20);
  }
  // A floor just opened shows its window; "OK" closes it, and the interstitial that may follow is watched.
  void CloseNewFloor() {
    Frames(5);
    ASSERT_EQ(UiDriver::PressWindowChild("NewFloorWindow", "Root/btnOK").line, "pressed NewFloorWindow/Root/btnOK");
    Frames(5);
    if (!WindowMgr::Instance().IsOpen("SimAdWindow")) return;
    for (int i = 0; i < 200 && !adClosable(); ++i) app.step();
    ASSERT_EQ(UiDriver::PressWindowChild("SimAdWindow", "Root/btnClose").line, "pressed SimAdWindow/Root/btnClose");
    Frames(5);
  }
  // Cash earned as by a long wait: the factory's buffer, collected with the HUD's button.
  void Earn(double amount) {
    Factory().SetCoin(Factory().Coin() + amount);
    ASSERT_EQ(UiDriver::PressWindowChild("MainWindow", "Root/Bottom/btnCollect").line,
              "pressed MainWindow/Root/Bottom/btnCollect");
  }
};

TEST_F(PanelsTest, AFreshGameIsPlayedFromThePanelsToFloorFiveAndAPrestige) {
  Start();
  // A fresh factory offers its first floor, for free, at the first floor's height.
  EXPECT_EQ(Floor(1).State, FloorState::Lock);
  eng::GameObject& lock = FactoryChild("Lock");
  EXPECT_TRUE(Shown(lock));
  EXPECT_FALSE(Shown(FactoryChild("TimeLock")));
  EXPECT_EQ(lock.transform().localPosition(), eng::Vec3(34.0f, 150.0f, 0.0f));
  EXPECT_EQ(TextOf(FactoryChild("Lock/btnUpgrade/Text")), "Free");
  EXPECT_EQ(PressFloor(1, "btnUpgrade"), "floor 1 is not open");

  EXPECT_EQ(PressFactory("Lock/btnUpgrade"), "pressed factory/Lock/btnUpgrade");
  ASSERT_EQ(Floor(1).State, FloorState::Unlock);
  CloseNewFloor();
  EXPECT_EQ(Floor(1).Level(), 1);
  EXPECT_EQ(Cash(), 0.0);
  EXPECT_EQ(TextOf(FloorChild(1, "LevelRoot/levelBG/Text")), "1");
  EXPECT_EQ(TextOf(FloorChild(1, "TextEfficiency")), Short(Floor(1).GetPerSecondIncome()) + "/s");
  EXPECT_EQ(TextOf(FloorChild(1, "btnUpgrade/Text")), Short(Floor(1).GetUpgradeCost()));
  EXPECT_FALSE(Shown(FloorChild(1, "btnReset")));
  EXPECT_FALSE(Shown(FloorChild(1, "LevelRoot/rankBG")));
  // Unaffordable: grey and deaf.
  EXPECT_EQ(FloorChild(1, "btnUpgrade").getComponent<eng::ui::Image>()->color(), ToolMgr::HexToColor("#B4B4B4"));
  EXPECT_EQ(PressFloor(1, "btnUpgrade"), "floor 1/btnUpgrade is not interactable");
  // The purchase panel moved up to floor 2 with its price.
  EXPECT_EQ(lock.transform().localPosition(), eng::Vec3(34.0f, 562.0f, 0.0f));
  EXPECT_EQ(TextOf(FactoryChild("Lock/btnUpgrade/Text")), Short(Floor(2).GetUnlockCost()));

  // The floor earns into the buffer the collect counter shows, beside the factory's income.
  Frames(100);
  EXPECT_GT(Factory().Coin(), 0.0);
  eng::GameObject& building = FactoryViewMgr::Instance().CurrentFactoryView()->ItemGO();
  EXPECT_EQ(TextOf(*building.find("collectUI/Canvas/txtCurCoin")), Short(Factory().Coin()));
  EXPECT_EQ(TextOf(*building.find("collectUI/Canvas/txtEarn")), Short(Factory().FloorsPerSecondIncome) + "/s");

  // Levels: each press pays the price shown and lights the button again only when the next is affordable.
  Earn(Floor(1).GetUpgradeCost());
  EXPECT_EQ(FloorChild(1, "btnUpgrade").getComponent<eng::ui::Image>()->color(), ToolMgr::HexToColor("#FFCC58"));
  double cost = Floor(1).GetUpgradeCost();
  double before = Cash();
  EXPECT_EQ(PressFloor(1, "btnUpgrade"), "pressed floor 1/btnUpgrade");
  EXPECT_EQ(Floor(1).Level(), 2);
  EXPECT_EQ(Cash(), before - cost);
  EXPECT_EQ(TextOf(FloorChild(1, "LevelRoot/levelBG/Text")), "2");
  EXPECT_EQ(TextOf(FloorChild(1, "btnUpgrade/Text")), Short(Floor(1).GetUpgradeCost()));

  // Floor 2 has no build time: one press opens it once the cash is there, and a tip says when it is not.
  before = Cash();
  EXPECT_EQ(PressFactory("Lock/btnUpgrade"), "pressed factory/Lock/btnUpgrade");
  EXPECT_EQ(MsgTip::Last(), "Not much cash");
  EXPECT_EQ(Floor(2).State, FloorState::Lock);
  EXPECT_EQ(Cash(), before);
  Earn(Floor(2).GetUnlockCost());
  before = Cash();
  EXPECT_EQ(PressFactory("Lock/btnUpgrade"), "pressed factory/Lock/btnUpgrade");
  EXPECT_EQ(Floor(2).State, FloorState::Unlock);
  CloseNewFloor();
  EXPECT_EQ(Cash(), before - Floor(2).GetUnlockCost());
  EXPECT_EQ(TextOf(FloorChild(2, "LevelRoot/levelBG/Text")), "1");

  // Floors 3 and 4: floor 4 takes a minute to build, charged when it starts and when it opens.
  LookAtFloor(3);
  Earn(Floor(3).GetUnlockCost());
  EXPECT_EQ(PressFactory("Lock/btnUpgrade"), "pressed factory/Lock/btnUpgrade");
  ASSERT_EQ(Floor(3).State, FloorState::Unlock);
  CloseNewFloor();
  LookAtFloor(4);
  Earn(Floor(4).GetUnlockCost());
  before = Cash();
  EXPECT_EQ(PressFactory("Lock/btnUpgrade"), "pressed factory/Lock/btnUpgrade");
  ASSERT_EQ(Floor(4).State, FloorState::WaitCutDown);
  EXPECT_EQ(Cash(), before - Floor(4).GetUnlockCost());
  EXPECT_FALSE(Shown(lock));
  EXPECT_TRUE(Shown(FactoryChild("TimeLock/BuildingPermitPending")));
  EXPECT_FALSE(Shown(FactoryChild("TimeLock/BuildingPermit")));
  EXPECT_EQ(FactoryChild("TimeLock").transform().localPosition(), eng::Vec3(34.0f, 150.0f + 3 * 412.0f, 0.0f));
  EXPECT_EQ(TextOf(FactoryChild("TimeLock/BuildingPermitPending/TextTime")), "0:01:00");
  Frames(100);  // ten seconds
  EXPECT_EQ(TextOf(FactoryChild("TimeLock/BuildingPermitPending/TextTime")), "0:00:50");
  EXPECT_EQ(TextOf(FactoryChild("TimeLock/BuildingPermitPending/btnDiamond/Text")),
            Short(Floor(4).GetSkipUnlockTimeCost()));
  EXPECT_EQ(PressFactory("TimeLock/BuildingPermitPending/btnDiamond"),
            "pressed factory/TimeLock/BuildingPermitPending/btnDiamond");
  EXPECT_EQ(MsgTip::Last(), "Not much diamonds");
  EXPECT_EQ(Floor(4).State, FloorState::WaitCutDown);
  // Diamonds skip the rest; the opening is then bought on the purchase panel.
  CurrencyMgr::Instance().AddDiamond(20.0);
  const double skip = Floor(4).GetSkipUnlockTimeCost();
  EXPECT_EQ(PressFactory("TimeLock/BuildingPermitPending/btnDiamond"),
            "pressed factory/TimeLock/BuildingPermitPending/btnDiamond");
  EXPECT_EQ(Floor(4).State, FloorState::CompleteCutDown);
  EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 20.0 - skip);
  EXPECT_TRUE(Shown(lock));
  EXPECT_EQ(TextOf(FactoryChild("Lock/btnUpgrade/Text")), Short(Floor(4).GetUnlockCost()));
  Earn(Floor(4).GetUnlockCost());
  before = Cash();
  EXPECT_EQ(PressFactory("Lock/btnUpgrade"), "pressed factory/Lock/btnUpgrade");
  ASSERT_EQ(Floor(4).State, FloorState::Unlock);
  CloseNewFloor();
  EXPECT_EQ(Cash(), before - Floor(4).GetUnlockCost());

  // Floor 5: the advertisement skip, paid once the advertisement has been watched.
  LookAtFloor(5);
  Earn(Floor(5).GetUnlockCost());
  EXPECT_EQ(PressFactory("Lock/btnUpgrade"), "pressed factory/Lock/btnUpgrade");
  ASSERT_EQ(Floor(5).State, FloorState::WaitCutDown);
  EXPECT_EQ(PressFactory("TimeLock/BuildingPermitPending/btnSkip"),
            "pressed factory/TimeLock/BuildingPermitPending/btnSkip");
  // The advertisement plays on its own screen; its close button shows at the end and pays the skip.
  for (int i = 0; i < 200 && !adClosable(); ++i) app.step();
  EXPECT_EQ(Floor(5).State, FloorState::WaitCutDown);
  EXPECT_EQ(UiDriver::PressWindowChild("SimAdWindow", "Root/btnClose").line, "pressed SimAdWindow/Root/btnClose");
  Frames(5);
  EXPECT_EQ(Floor(5).State, FloorState::CompleteCutDown);
  Earn(Floor(5).GetUnlockCost());
  EXPECT_EQ(PressFactory("Lock/btnUpgrade"), "pressed factory/Lock/btnUpgrade");
  ASSERT_EQ(Floor(5).State, FloorState::Unlock);
  CloseNewFloor();

  // Floor 1 up to its highest level, star by star; there the prestige button takes the upgrade's place.
  LookAtFloor(1);
  while (Floor(1).Level() < FactoryInfo::MAX_FLOOR_LEVEL) {
    Earn(Floor(1).GetUpgradeCost());
    const int level = Floor(1).Level();
    cost = Floor(1).GetUpgradeCost();
    before = Cash();
    ASSERT_EQ(PressFloor(1, "btnUpgrade"), "pressed floor 1/btnUpgrade") << "level " << level;
    ASSERT_EQ(Floor(1).Level(), level + 1);
    EXPECT_EQ(Cash(), before - cost);
    int stars = 0;
    for (eng::Transform* holder : FloorChild(1, "StarBG/stars").transform().children())
      stars += holder->child(0)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(stars, Floor(1).GetShowStep()) << "level " << level + 1;
    EXPECT_FLOAT_EQ(FloorChild(1, "StarBG/fillBg/fill").getComponent<eng::ui::Image>()->fillAmount(),
                    Floor(1).GetStepProgress());
  }
  EXPECT_FALSE(Shown(FloorChild(1, "btnUpgrade")));
  EXPECT_TRUE(Shown(FloorChild(1, "btnReset")));
  // The prestige window opens from the button with this floor; its reset pays after an advertisement.
  EXPECT_EQ(PressFloor(1, "btnReset"), "pressed floor 1/btnReset");
  Frames(5);
  const double gain = Floor(1).Gain();
  ASSERT_EQ(Floor(1).PrestigeRefusal(), Refusal::None);
  EXPECT_EQ(UiDriver::PressWindowChild("ResetFloorWindow", "Root/BG/Buttons/btnAD").line,
            "pressed ResetFloorWindow/Root/BG/Buttons/btnAD");
  for (int i = 0; i < 200 && !adClosable(); ++i) app.step();
  EXPECT_EQ(UiDriver::PressWindowChild("SimAdWindow", "Root/btnClose").line, "pressed SimAdWindow/Root/btnClose");
  Frames(5);
  EXPECT_EQ(Floor(1).Level(), 1);
  EXPECT_EQ(Floor(1).PrestigeLv(), 1);
  EXPECT_TRUE(Shown(FloorChild(1, "btnUpgrade")));
  EXPECT_FALSE(Shown(FloorChild(1, "btnReset")));
  EXPECT_TRUE(Shown(FloorChild(1, "LevelRoot/rankBG/rank")));
  EXPECT_EQ(FloorChild(1, "LevelRoot/rankBG/rank").getComponent<eng::ui::Image>()->spriteName(), "ranking1");
  EXPECT_EQ(TextOf(FloorChild(1, "LevelRoot/levelBG/Text")), "1");
  EXPECT_GT(Floor(1).Gain(), 0.0);
  EXPECT_LT(Floor(1).Gain(), gain);
}

TEST_F(PanelsTest, ThePrestigeButtonAndTheMedalFollowTheFloorsPrestigeAgainstItsNumber) {
  for (int floor = 1; floor <= 5; ++floor) LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, floor, 1), 1);
  Start();
  LookAtFloor(5);
  const struct {
    int level, prestige;
    bool prestigeOffered;
    const char* cost;  // empty: the price in short form
    int stars;
    float fill;
  } cases[] = {
      {12, 0, false, "", 3, 0.4f},
      {25, 3, true, "", 5, 1.0f},     // floor 5 can take five prestige stages
      {25, 5, false, "Max", 5, 1.0f},  // every stage taken: the upgrade button stays, at its highest
      {16, 5, false, "", 4, 0.1f},
  };
  for (const auto& c : cases) {
    Floor(5).SetLevel(c.level);
    Floor(5).SetPrestigeLv(c.prestige);
    Floor(5).RefreshData();
    Send::SendMsg(SendType::FloorPrestigeUpgrade);
    const std::string where = "level " + std::to_string(c.level) + " prestige " + std::to_string(c.prestige);
    EXPECT_EQ(Shown(FloorChild(5, "btnReset")), c.prestigeOffered) << where;
    EXPECT_EQ(Shown(FloorChild(5, "btnUpgrade")), !c.prestigeOffered) << where;
    if (!c.prestigeOffered) {
      EXPECT_EQ(TextOf(FloorChild(5, "btnUpgrade/Text")), *c.cost ? c.cost : Short(Floor(5).GetUpgradeCost())) << where;
    }
    EXPECT_EQ(Shown(FloorChild(5, "LevelRoot/rankBG")), c.prestige > 0) << where;
    if (c.prestige > 0) {
      EXPECT_EQ(FloorChild(5, "LevelRoot/rankBG/rank").getComponent<eng::ui::Image>()->spriteName(),
                "ranking" + std::to_string(c.prestige)) << where;
    }
    int stars = 0;
    for (eng::Transform* holder : FloorChild(5, "StarBG/stars").transform().children())
      stars += holder->child(0)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(stars, c.stars) << where;
    EXPECT_FLOAT_EQ(FloorChild(5, "StarBG/fillBg/fill/fade").getComponent<eng::ui::Image>()->fillAmount(), c.fill)
        << where;
  }
  EXPECT_EQ(PressFloor(5, "btnReset"), "floor 5/btnReset is hidden");
}

TEST_F(PanelsTest, TheFactorysPanelIsHiddenOnceEveryFloorIsBuilt) {
  for (int floor = 1; floor <= 10; ++floor) LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, floor, 1), 1);
  Start();
  EXPECT_FALSE(FactoryViewMgr::Instance().CurrentFactoryView()->GetFactoryUI()->ItemGO().activeSelf());
  EXPECT_EQ(PressFactory("Lock/btnUpgrade"), "factory/Lock/btnUpgrade is hidden");
}

TEST_F(PanelsTest, TheToggleAndAHeldShiftOrCtrlChooseHowManyLevelsAPressBuys) {
  LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, 1, 1), 1);
  LocalSave::SetMoney(SaveKeys::Gold, 5000);
  Start();
  const auto shows = [&](const char* amount, const char* count, double cost) {
    EXPECT_EQ(TextOf(FloorChild(1, "btnAmount/Text")), amount);
    EXPECT_EQ(TextOf(FloorChild(1, "btnUpgrade/txtCount")), count);
    EXPECT_EQ(TextOf(FloorChild(1, "btnUpgrade/Text")), Short(cost));
  };
  // Floor 1 costs 120 × L from level L.
  shows("x1", "+1", 120);
  EXPECT_EQ(PressFloor(1, "btnAmount"), "pressed floor 1/btnAmount");
  shows("x10", "+10", 6600);
  EXPECT_EQ(PressFloor(1, "btnUpgrade"), "floor 1/btnUpgrade is not interactable");
  // Max: levels 1 … 8 cost 4 320, the ninth would make 5 400.
  EXPECT_EQ(PressFloor(1, "btnAmount"), "pressed floor 1/btnAmount");
  shows("Max", "+8", 4320);
  EXPECT_EQ(PressFloor(1, "btnUpgrade"), "pressed floor 1/btnUpgrade");
  EXPECT_EQ(Floor(1).Level(), 9);
  EXPECT_EQ(Cash(), 680.0);
  shows("Max", "+1", 1080);  // the next level's price, greyed
  EXPECT_EQ(FloorChild(1, "btnUpgrade").getComponent<eng::ui::Image>()->color(), ToolMgr::HexToColor("#B4B4B4"));
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::FloorBuyAmount, -1), FloorInfo::MAX_LEVELS);
  EXPECT_EQ(PressFloor(1, "btnAmount"), "pressed floor 1/btnAmount");
  shows("x1", "+1", 1080);

  // While a key is held the panel shows, and a press buys, what the key asks for.
  const auto key = [&](eng::InputEvent::Kind kind, int code) {
    eng::Input::push({.kind = kind, .key = code});
    Frames(1);
  };
  Earn(20000);
  key(eng::InputEvent::Kind::KeyDown, SDLK_LSHIFT);
  shows("x10", "+10", 120.0 * (9 + 10 + 11 + 12 + 13 + 14 + 15 + 16 + 17 + 18));
  key(eng::InputEvent::Kind::KeyUp, SDLK_LSHIFT);
  shows("x1", "+1", 1080);
  key(eng::InputEvent::Kind::KeyDown, SDLK_RCTRL);
  const double cash = Cash();
  const LevelPurchase all = Floor(1).GetUpgradeMany(FloorInfo::MAX_LEVELS);
  shows("Max", ("+" + std::to_string(all.levels)).c_str(), all.cost);
  EXPECT_EQ(PressFloor(1, "btnUpgrade"), "pressed floor 1/btnUpgrade");
  EXPECT_EQ(Floor(1).Level(), 9 + all.levels);
  EXPECT_EQ(Cash(), cash - all.cost);
  key(eng::InputEvent::Kind::KeyUp, SDLK_RCTRL);
  EXPECT_EQ(TextOf(FloorChild(1, "btnAmount/Text")), "x1");
}

TEST(BuildTimeText, ShowsWholeHoursThenMinutesAndSeconds) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {26 * 3600 + 5 * 60 + 9, "26:05:09"}, {0, "0:00:00"}, {59.9996, "0:01:00"}, {3599, "0:59:59"},
      {3600, "1:00:00"}, {100 * 3600 + 61, "100:01:01"}, {-3, "0:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildTimeText(c.seconds), c.text) << c.seconds;
}

} // namespace
