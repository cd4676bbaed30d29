// The settings window and the keyboard in the whole game started headless: the gear and Esc open the
// window, each row changes its setting at once, and each shortcut presses the button it stands for or
// scrolls the tower as a drag would.
#include "game/core/SettingsMgr.h"
#include "game/data/RefLanguage.h"
#include "game/features/MsgTip.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/CameraViewMgr.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/UIRootTwoD.h"

#include "engine/device/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Format.h"
#include "engine/ui/Widgets.h"

#include "HudFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Fixture over HudTest for a game with no window of its own: Key feeds the keyboard, Setting
// presses an element of the settings window and Shows reads its text. The tests change settings
// through the interface, then look at the managers and the engine to see that the change arrived.
class SettingsWindowTest : public HudTest {
protected:
  // The language and the target frame rate live outside the window, so a test that ended in
  // Chinese or at 30 fps would pass them on to the next. Both are put back before the base fixture
  // takes the game down.
  void TearDown() override {
    RefLanguage::Reset();
    eng::device::setTargetFrameRate(0);
    HudTest::TearDown();
  }
  // A key pressed and released, as the window delivers it, and the frame that answers it.
  void Key(int key) {
    // Both events are queued before the one step, so a single frame gets the press and the
    // release, and no key stays held for the frames that follow.
    eng::Input::push({.kind = eng::InputEvent::Kind::KeyDown, .key = key});
    eng::Input::push({.kind = eng::InputEvent::Kind::KeyUp, .key = key});
    app.step();
  }
  // Put before each path given to Setting and Shows: "Effects/Value" is looked up as
  // "Root/BG/Effects/Value".
  static constexpr const char* kRow = "Root/BG/";
  // Returns the driver's line about the press. Most callers drop it, since a press that missed
  // shows in the next check as a setting that did not change.
  static std::string Setting(const std::string& path) { return Press("SettingsWindow", kRow + path); }
  static std::string Shows(const std::string& path) { return TextOf("SettingsWindow", kRow + path); }
};

// No frame is run between a row's press and its checks, so a setting that waited for the next
// frame to apply would fail here.
TEST_F(SettingsWindowTest, TheGearOpensTheWindowAndEachRowChangesItsSettingAtOnce) {
  OpenFirstFloor();
  Start();
  ASSERT_EQ(Press("MainWindow", "Root/btnSettings"), "pressed MainWindow/Root/btnSettings");
  Run(0.5f);
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("SettingsWindow"));
  const SettingsMgr& settings = SettingsMgr::Instance();
  EXPECT_EQ(Shows("Effects/Value"), "100%");
  EXPECT_EQ(Shows("Notation/btnValue/Text"), "Suffixes");

  // One press is a tenth of the volume: the effects go from 100% to 90%, in the manager and in the
  // row's text.
  Setting("Effects/btnMinus");
  EXPECT_FLOAT_EQ(settings.EffectsVolume(), 0.9f);
  EXPECT_EQ(Shows("Effects/Value"), "90%");
  Setting("Music/btnPlus");
  EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.9f);
  Setting("Mute/btnValue");
  EXPECT_TRUE(settings.Muted());
  EXPECT_EQ(Shows("Mute/btnValue/Text"), "On");

  // Every amount on screen follows the notation: the counters redraw with the next change.
  Setting("Notation/btnValue");
  // The button goes round three notations: suffixes, scientific, then the one labelled "123.4e12",
  // and the third press is back at suffixes. Setting the gold gives the counter the change it
  // needs to redraw.
  EXPECT_EQ(settings.GetNotation(), Notation::Scientific);
  CurrencyMgr::Instance().SetGold(1.5e6);
  EXPECT_EQ(TextOf("TopDataWindow", "Root/up/BG/Coin/Text"), "1.5e6");
  Setting("Notation/btnValue");
  EXPECT_EQ(Shows("Notation/btnValue/Text"), "123.4e12");
  Setting("Notation/btnValue");
  EXPECT_EQ(settings.GetNotation(), Notation::Suffix);

  // The setting is kept in percent and handed to the engine as a factor, 110 becoming 1.1. The
  // press on minus then undoes it, so that the rows below are not pressed in an enlarged window.
  Setting("Scale/btnPlus");
  EXPECT_EQ(settings.InterfaceScale(), 110);
  EXPECT_FLOAT_EQ(eng::ui::interfaceScale(), 1.1f);
  Setting("Scale/btnMinus");
  Setting("Motion/btnValue");
  EXPECT_TRUE(settings.ReducedMotion());
  // The cap is checked in three places: the stored setting, the device's target that paces the
  // frames, and the row's label.
  Setting("FrameCap/btnValue");
  EXPECT_EQ(settings.FrameCap(), 30);
  EXPECT_EQ(eng::device::targetFrameRate(), 30);
  EXPECT_EQ(Shows("FrameCap/btnValue/Text"), "30 fps");
  // Percent again on the setting's side and a factor on the renderer's: 75 becomes 0.75.
  Setting("RenderScale/btnValue");
  EXPECT_EQ(settings.RenderScale(), 75);
  EXPECT_FLOAT_EQ(eng::render::sceneScale(), 0.75f);
  EXPECT_EQ(Shows("RenderScale/btnValue/Text"), "75%");

  // The switch is also written to the save as "zh". The second press returns to English, so the
  // row goes round two languages.
  Setting("Language/btnValue");
  EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::ChineseSimplified);
  EXPECT_EQ(LocalSave::GetString(SaveKeys::Language, ""), "zh");
  EXPECT_EQ(Shows("Language/btnValue/Text"), "中文");
  Setting("Language/btnValue");
  EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::English);

  // Export and import take presses (what they do is the save transfer's own tests').
  for (const char* button : {"Buttons/btnExport", "Buttons/btnImport"})
    EXPECT_TRUE(Child("SettingsWindow", kRow + std::string(button)).getComponent<eng::ui::Button>()->interactable())
        << button;
  EXPECT_EQ(Setting("btnClose"), "pressed SettingsWindow/Root/BG/btnClose");
  Run(0.5f);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("SettingsWindow"));
}

// Export and import answer in the banner in the player's language, a refusal's reason included; the paths
// are the arguments of the lines.
TEST_F(SettingsWindowTest, ExportAndImportAnswerInThePlayersLanguage) {
  namespace fs = std::filesystem;
  // mkdtemp writes the folder's real name over the X's in place, so the pattern has to be a
  // writable string, and it holds the finished path afterwards.
  std::string pattern = (fs::temp_directory_path() / "scoopworks-settings-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  // The game is never told this path: exports are expected beside the store opened below, and the
  // banners are compared with it.
  const fs::path exports = folder / "exports";
  eng::openStore(folder / "save.db");
  LoadLanguageAtStartup("en", "");
  // Routes the tips into the banner window, whose title the checks read. The sink outlasts the
  // test, so it is taken off again at the end.
  MsgTip::SetSink(&MsgTipWindow::Show);
  OpenFirstFloor();
  Start();
  WindowMgr::Instance().OpenWindow("SettingsWindow");
  Run(0.5f);
  // The {0} of noSave takes the export folder, that of the other two the exported file.
  const struct {
    SystemLanguage language;
    const char* noSave;
    const char* exported;
    const char* damaged;
  } cases[] = {
      {SystemLanguage::English,
       "No save to import: copy an exported save text, or put its file in {0}; nothing changed",
       "Exported the save to {0}", "{0} holds a damaged save (the checksum does not match); nothing changed"},
      {SystemLanguage::ChineseSimplified,
       "没有可导入的存档：请复制导出的存档文本，或把存档文件放进{0}，未做任何更改",
       "存档已导出到 {0}", "{0}里的存档已损坏（校验码不符），未做任何更改"},
  };
  const auto banner = [] { return MsgTipWindow::Instance()->Title(); };
  for (const auto& c : cases) {
    SwitchLanguage(c.language);
    // Each language starts without exports. Otherwise the second round's first import would find
    // the damaged file of the first, and the folder's first entry need not be the new export.
    fs::remove_all(exports);
    Setting("Buttons/btnImport");
    EXPECT_EQ(banner(), eng::text::format(c.noSave, {exports.string()}));
    Setting("Buttons/btnExport");
    const fs::path file = fs::directory_iterator(exports)->path();
    EXPECT_EQ(banner(), eng::text::format(c.exported, {file.string()}));
    // The temporary stream closes at the end of the statement, so the damaged text is on disk in
    // place of the export before import is pressed.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "scoopworks-save:1:Zm9v:00000000";
    Setting("Buttons/btnImport");
    EXPECT_EQ(banner(), eng::text::format(c.damaged, {file.string()}));
  }
  MsgTip::SetSink(nullptr);
  // The store's file lies in the folder, so it is closed before the folder is removed.
  eng::closeStore();
  fs::remove_all(folder);
}

// Each shortcut fires the click of the button it stands for, once, and so does what the button does.
TEST_F(SettingsWindowTest, ShortcutsPressTheButtonsTheyStandFor) {
  OpenFirstFloor();
  Start();
  // Gold for the upgrade that U buys, and coins in the factory so that collecting has something to
  // pay out.
  CurrencyMgr::Instance().SetGold(1e9);
  FactoryMgr& factories = FactoryMgr::Instance();
  factories.GetCurrentFactory()->SetCoin(700.0);
  // Floor 1 of the factory shown at the start. The table's order relies on it: Right leaves that
  // factory and Left returns to it before U upgrades this floor.
  const FloorInfo& floor1 = *factories.GetCurrentFactory()->FloorDic().front();
  const struct {
    int key;
    const char* window;  // null: floor 1's panel
    const char* path;
    bool cashGrows;   // the buffer collected
    int levelStep;    // floor 1's level
    int factoryStep;  // the factory on screen
  } cases[] = {
      {eng::key::Space, "MainWindow", "Root/Bottom/btnCollect", true, 0, 0},
      {eng::key::Right, "MainWindow", "Root/Bottom/btnNext", false, 0, 1},
      {eng::key::Left, "MainWindow", "Root/Bottom/btnPre", false, 0, -1},
      {eng::key::U, nullptr, "btnUpgrade", false, 1, 0},
      {eng::key::Escape, "SettingsWindow", "Root/BG/btnClose", false, 0, 0},
  };
  for (const auto& c : cases) {
    // Only this case needs the window open, as its button is the window's own. The other shortcuts
    // are tried over the bare HUD.
    if (c.key == eng::key::Escape) {
      WindowMgr::Instance().OpenWindow("SettingsWindow");
      Run(0.5f);
    }
    const UiDriver::FoundElement found =
        c.window ? UiDriver::FindWindowChild(c.window, c.path) : UiDriver::FindFloorPanelChild(1, c.path);
    ASSERT_NE(found.element, nullptr) << found.line;
    auto& button = *found.element->getComponent<eng::ui::Button>();
    int clicks = 0;
    const auto count = [&clicks] { ++clicks; };
    // The counter listens beside the button's own handlers. It refers to this round's local, so it
    // is removed before the round ends, through a delegate made from the same named lambda.
    button.onClick.add(eng::ui::Delegate<void()>(count));
    // Taken just before the key and compared after its single frame; the longer run comes after
    // the checks, so what happens in it does not count.
    const double gold = CurrencyMgr::Instance().Gold();
    const int level = floor1.Level();
    const int factory = factories.CurFactoryID();
    Key(c.key);
    button.onClick.remove(eng::ui::Delegate<void()>(count));
    EXPECT_EQ(clicks, 1) << found.line;
    EXPECT_EQ(CurrencyMgr::Instance().Gold() > gold, c.cashGrows) << found.line;
    EXPECT_EQ(floor1.Level(), level + c.levelStep) << found.line;
    EXPECT_EQ(factories.CurFactoryID(), factory + c.factoryStep) << found.line;
    Run(1.0f);
  }
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("SettingsWindow"));
}

// One key, two meanings: with only the HUD showing Esc opens the settings, with the settings open
// it closes them. The second press must not reach past them to the main window.
TEST_F(SettingsWindowTest, EscapeOpensTheSettingsOverTheHudAndClosesThemAgain) {
  OpenFirstFloor();
  Start();
  Key(eng::key::Escape);
  Run(0.5f);
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("SettingsWindow"));
  Key(eng::key::Escape);
  Run(0.5f);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("SettingsWindow"));
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("MainWindow"));
}

// The scroll keys move the view within the drag's limits; with reduced motion the camera is there at once.
TEST_F(SettingsWindowTest, ScrollKeysMoveTheTowerBetweenTheGroundAndTheCeiling) {
  // Six floors are put in the save before the start, which builds the tower from it. The assertion
  // below makes sure that the tower is high enough for the paging steps not to be cut short by the
  // ceiling.
  for (int floor = 1; floor <= 6; ++floor) LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, floor, 1), 1);
  Start();
  SettingsMgr::Instance().SetReducedMotion(true);
  const CameraViewMgr& camera = CameraViewMgr::Instance();
  const float ground = camera.DefaultPos().y;
  const float ceiling = camera.Highest();
  ASSERT_GT(ceiling, ground + 4.0f * CameraViewMgr::PER_FLOOR_HEIGHT);
  // Each row starts where the last one ended. Up goes one floor, and PageUp three more, from 1 to
  // 4 above the ground; Down and PageDown mirror this from the ceiling. The second PageUp starts
  // at the ceiling and must stay there.
  const struct {
    int key;
    float y;
  } cases[] = {
      {eng::key::Up, ground + CameraViewMgr::PER_FLOOR_HEIGHT},
      {eng::key::PageUp, ground + 4.0f * CameraViewMgr::PER_FLOOR_HEIGHT},
      {eng::key::End, ceiling},
      {eng::key::PageUp, ceiling},
      {eng::key::Down, ceiling - CameraViewMgr::PER_FLOOR_HEIGHT},
      {eng::key::PageDown, ceiling - 4.0f * CameraViewMgr::PER_FLOOR_HEIGHT},
      {eng::key::Home, ground},
  };
  for (const auto& c : cases) {
    Key(c.key);
    EXPECT_NEAR(camera.TargetPos().y, c.y, 1e-4f) << c.key;
    app.step();  // the camera moves in the frame after the key's
    EXPECT_NEAR(camera.Camera()->transform().position().y, c.y, 1e-4f) << "no smoothing";
  }
}

TEST_F(SettingsWindowTest, ReducedMotionShowsNoFlyingCoins) {
  OpenFirstFloor();
  Start();
  SettingsMgr::Instance().SetReducedMotion(true);
  // The message asks for three coins of cash at the origin. The layer is searched right after it,
  // and an inactive coin object may be there, only an active one fails.
  Send::SendMsg(SendType::ShowFlyCoin, {std::any(CurrencyType::Cash), std::any(eng::Vec3(0.0f)), std::any(3)});
  for (eng::Transform* t : UIRootTwoD::Instance()->LayerNode(WindowType::System)->children())
    EXPECT_FALSE(t->gameObject().name() == "FxFly(Clone)" && t->gameObject().activeSelf());
}

} // namespace
