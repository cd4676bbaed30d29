/*
 * Opens, closes and presses small probe windows and checks what the window manager does with them:
 * hook order, groups, shades, layers, refused presses and failed loads. Each test first writes its
 * JSON templates into the fixture's temporary asset root, because opening a window by class loads
 * the template of that name. It then opens the window and steps the app wherever an animation has
 * to play. Results are read from the shared hook log, the manager's open list, the scene objects
 * and the captured log lines. The last test turns to the scene pointer, which gets a drag that no
 * window takes.
 */
#include "game/ui/WindowMgr.h"

#include "game/ui/UIRootTwoD.h"
#include "game/ui/UiDriver.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include "WindowFixture.h"

namespace {

using Log = std::vector<std::string>;

WindowMgr& Mgr() { return WindowMgr::Instance(); }

TEST_F(WindowTest, HooksRunInTheirFixedOrderAndTheAnimationsPlayOnUnscaledTime) {
  WriteWindow("AlphaWindow", R"("openAnimType": "Scale", "closeAnimType": "Alpha", "animTime": 0.3)");
  eng::Time::setTimeScale(0.0f);  // the game paused: window animations play on

  Mgr().OpenWindow<AlphaWindow>();
  // OnOpen is missing here because the opening animation has not played yet; the call itself runs
  // only these three hooks.
  EXPECT_EQ(HookLog(), (Log{"AlphaWindow.InitCtrl", "AlphaWindow.OnPreOpen", "AlphaWindow.InitMsg"}));
  BaseWindow* window = AlphaWindow::Instance();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->gameObject().name(), "Win_AlphaWindow");
  EXPECT_TRUE(window->gameObject().activeSelf());
  EXPECT_EQ(window->transform().localScale().x, 0.0f);
  // At 0.05 s a frame this makes 7 steps, just past the 0.3 s animation. The frames advance
  // although the time scale is 0, so an animation on scaled time would still stand at scale 0.
  Seconds(0.35f);
  EXPECT_EQ(HookLog().back(), "AlphaWindow.OnOpen(shown)");
  EXPECT_FLOAT_EQ(window->transform().localScale().x, 1.0f);

  HookLog().clear();
  Mgr().CloseWindow<AlphaWindow>();
  // Closing has the same two halves as opening: these hooks run inside the call, while OnClose and
  // the hiding of the object wait for the animation to end.
  EXPECT_EQ(HookLog(), (Log{"AlphaWindow.ClearMsg", "AlphaWindow.OnPreClose"}));
  Seconds(0.35f);
  EXPECT_EQ(HookLog(), (Log{"AlphaWindow.ClearMsg", "AlphaWindow.OnPreClose", "AlphaWindow.OnClose"}));
  EXPECT_FALSE(window->gameObject().activeSelf());

  // Created once: a second opening runs no InitCtrl and starts from opacity and scale 1 at openPos.
  HookLog().clear();
  Mgr().OpenWindow<AlphaWindow>();
  EXPECT_EQ(HookLog().front(), "AlphaWindow.OnPreOpen");
  // The scale is set through a static call and not on this test's app, so it is put back to 1 for
  // whatever runs next.
  eng::Time::setTimeScale(1.0f);
}

TEST_F(WindowTest, ReopeningDuringTheCloseAnimationKeepsTheWindowOpenAndNeverRunsThatClose) {
  WriteWindow("AlphaWindow", R"("openAnimType": "None", "closeAnimType": "Scale", "mask": true)");
  Mgr().OpenWindow<AlphaWindow>();
  Mgr().CloseWindow<AlphaWindow>();
  // Two frames into the closing animation, so the next call meets a window that is neither fully
  // open nor closed.
  Seconds(0.1f);
  Mgr().OpenWindow<AlphaWindow>();
  // Ten more frames, time for a close that was not cancelled to end and show itself as an OnClose
  // in the log, a hidden object or a shrunken scale.
  Seconds(0.5f);
  BaseWindow* window = AlphaWindow::Instance();
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "AlphaWindow.OnClose"), 0);
  EXPECT_TRUE(window->HasOpen());
  EXPECT_TRUE(window->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(window->transform().localScale().x, 1.0f);
  ASSERT_NE(window->Mask(), nullptr);
  EXPECT_TRUE(window->Mask()->ItemGO().activeSelf());
}

TEST_F(WindowTest, OpeningAWindowOfAGroupClosesTheOthersOfThatGroupOnly) {
  WriteWindow("AlphaWindow", R"("group": 2)");
  WriteWindow("BravoWindow", R"("group": 2)");
  WriteWindow("CharlieWindow", "");
  Mgr().OpenWindow<AlphaWindow>();
  Mgr().OpenWindow<CharlieWindow>();  // group 0 closes nothing
  EXPECT_EQ(Mgr().OpenList(), (Log{"AlphaWindow", "CharlieWindow"}));
  Mgr().OpenWindow<BravoWindow>();
  EXPECT_EQ(Mgr().OpenList(), (Log{"CharlieWindow", "BravoWindow"}));
  // Neither template names an animation, so the close is complete within the call and no frame has
  // to be stepped.
  EXPECT_FALSE(AlphaWindow::Instance()->gameObject().activeSelf());

  // An open window opened again changes nothing, not even its place on top.
  HookLog().clear();
  Mgr().OpenWindow<CharlieWindow>();
  EXPECT_TRUE(HookLog().empty());
  EXPECT_EQ(UiDriver::OpenWindowsTopmostFirst(), (Log{"BravoWindow", "CharlieWindow"}));

  // The state switch closes groups 0 to 4: everything.
  for (int g = 0; g <= 4; ++g) Mgr().CloseGroupWindow(g);
  // Charlie goes with group 0, which closes nothing when opened but can itself be closed, and
  // Bravo goes with group 2.
  EXPECT_TRUE(Mgr().OpenList().empty());
}

TEST_F(WindowTest, ShadesLieDirectlyBeneathTheirWindowsAndReturnToThePool) {
  WriteWindow("AlphaWindow", R"("mask": true)");
  WriteWindow("BravoWindow", R"("mask": true)");
  WriteWindow("CharlieWindow", R"("mask": true)");
  Mgr().OpenWindow<AlphaWindow>();
  Mgr().OpenWindow<BravoWindow>();
  ASSERT_EQ(Mgr().MaskCount(), 2u);
  for (BaseWindow* window : {static_cast<BaseWindow*>(AlphaWindow::Instance()), static_cast<BaseWindow*>(BravoWindow::Instance())}) {
    const eng::Transform& shade = window->Mask()->ItemGO().transform();
    EXPECT_EQ(shade.gameObject().name(), "Mask");
    EXPECT_EQ(shade.parent(), window->transform().parent());
    // Siblings draw in index order, so the shade must sit exactly one place before its window to
    // darken what lies below and not the window itself.
    EXPECT_EQ(shade.siblingIndex() + 1, window->transform().siblingIndex());
  }
  const MaskItemView* alphaShade = AlphaWindow::Instance()->Mask();
  Mgr().CloseWindow<AlphaWindow>();
  EXPECT_EQ(alphaShade->State(), UIMaskState::None);
  EXPECT_FALSE(alphaShade->ItemGO().activeSelf());
  // Charlie takes over Alpha's released shade, so the pool stays at 2. Lifting a shade from a
  // lower place moves the siblings above it down by one, so a target index read before the move
  // would be one too high.
  Mgr().OpenWindow<CharlieWindow>();
  EXPECT_EQ(CharlieWindow::Instance()->Mask(), alphaShade);
  EXPECT_EQ(Mgr().MaskCount(), 2u);
  // The shade came back from beneath Bravo, lower in the same layer: it still lies beneath Charlie.
  EXPECT_EQ(alphaShade->ItemGO().transform().siblingIndex() + 1, CharlieWindow::Instance()->transform().siblingIndex());
}

TEST_F(WindowTest, ATouchOnTheEmptyAreaClosesAWindowThatAsksForIt) {
  // The card is centred on the 720 by 1280 screen: the tap at (360, 640) hits its middle, the one
  // at (360, 100) passes above it.
  WriteWindow("AlphaWindow", R"("closeOnEmpty": true)", "[" + Button("Card", 400, 300) + "]");
  Mgr().OpenWindow<AlphaWindow>();
  const eng::GameObject* backdrop = AlphaWindow::Instance()->EmptyClose();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->name(), "EmptyClose");
  // Index 0 puts the backdrop beneath the window's content, so the card takes a touch first and
  // only the empty area closes the window.
  EXPECT_EQ(backdrop->transform().siblingIndex(), 0);
  EXPECT_EQ(UiDriver::Tap({360.0f, 640.0f}), "tapped 360,640 on Win_AlphaWindow/Card");
  EXPECT_TRUE(Mgr().IsOpen("AlphaWindow"));
  EXPECT_EQ(UiDriver::Tap({360.0f, 100.0f}), "tapped 360,100 on Win_AlphaWindow/EmptyClose");
  EXPECT_FALSE(Mgr().IsOpen("AlphaWindow"));
}

TEST_F(WindowTest, APressReachesOnlyTheTopmostElementAndIsRefusedWhenCovered) {
  WriteWindow("AlphaWindow", "", "[" + Button("btnGo", 200, 100) + "]");
  WriteWindow("BravoWindow", R"("windowType": "Modal")",
              R"([{"name": "Cover", "components": [{"type": "UiTransform", "size": [720, 400]}, {"type": "Image"}]}])");
  Mgr().OpenWindow<AlphaWindow>();
  int clicks = 0;
  AlphaWindow::Instance()->gameObject().findComponent<eng::ui::Button>("btnGo")->onClick.add([&clicks] { ++clicks; });

  EXPECT_EQ(UiDriver::PressWindowChild("AlphaWindow", "btnGo").line, "pressed AlphaWindow/btnGo");
  EXPECT_EQ(clicks, 1);
  Mgr().OpenWindow<BravoWindow>();
  // The cover, 720 by 400, hides the whole 200 by 100 button. The refusal must also leave the
  // click count at 1.
  const UiDriver::PressResult covered = UiDriver::PressWindowChild("AlphaWindow", "btnGo");
  EXPECT_FALSE(covered.pressed);
  EXPECT_EQ(covered.line, "AlphaWindow/btnGo is covered by Win_BravoWindow/Cover");
  EXPECT_EQ(clicks, 1);

  const struct {
    const char* window;
    const char* path;
    const char* line;
  } refusals[] = {
      {"CharlieWindow", "btnGo", "CharlieWindow is not open"},
      {"AlphaWindow", "btnNone", "AlphaWindow has no btnNone"},
  };
  for (const auto& r : refusals) EXPECT_EQ(UiDriver::PressWindowChild(r.window, r.path).line, r.line) << r.path;
  // With Bravo gone the button is no longer covered, so being hidden is the only reason left to
  // refuse the press.
  Mgr().CloseWindow<BravoWindow>();
  AlphaWindow::Instance()->gameObject().find("btnGo")->setActive(false);
  EXPECT_EQ(UiDriver::PressWindowChild("AlphaWindow", "btnGo").line, "AlphaWindow/btnGo is hidden");
}

TEST_F(WindowTest, AMissingTemplateIsLoggedOnceAndOpensNothing) {
  eng::log::Capture log;
  Mgr().OpenWindow("AbsentWindow");
  Mgr().OpenWindow("AbsentWindow");
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "无法获得窗口AbsentWindow资源！"));
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "open window fail window is null AbsentWindow"));
  // Both openings fail, but the load failure may appear only once; the two messages above need
  // only be present.
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const auto& l) { return l.text == "Failed UIPrb_Local from ui/Win_AbsentWindow"; }),
            1);
  EXPECT_TRUE(Mgr().OpenList().empty());
}

TEST_F(WindowTest, ATemplateCarryingAnotherWindowClassIsRefused) {
  WriteWindow("AlphaWindow", "");
  // The copy has Bravo's file name but still carries the AlphaWindow component, so the file loads
  // and the class check has to refuse it.
  std::filesystem::copy_file(dir / "ui" / "Win_AlphaWindow.json", dir / "ui" / "Win_BravoWindow.json");
  eng::log::Capture log;
  Mgr().OpenWindow<BravoWindow>();
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "预制上没有挂对应的脚本:BravoWindow"));
  EXPECT_EQ(BravoWindow::Instance(), nullptr);
  EXPECT_TRUE(Mgr().OpenList().empty());
}

TEST_F(WindowTest, WindowsLiveInTheLayerOfTheirType) {
  WriteWindow("AlphaWindow", R"("windowType": "Tips")");
  WriteWindow("BravoWindow", R"("windowType": "System")");
  Mgr().OpenWindow<AlphaWindow>();
  Mgr().OpenWindow<BravoWindow>();
  const UIRootTwoD* root = UIRootTwoD::Instance();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(AlphaWindow::Instance()->transform().parent(), &root->tipCanvas->transform());
  EXPECT_EQ(BravoWindow::Instance()->transform().parent(), &root->systemCanvas->transform());

  // A second root removes itself.
  eng::log::Capture log;
  EXPECT_EQ(UIRootTwoD::Create(), root);
  eng::GameObject::create("Another").addComponent<UIRootTwoD>();
  EXPECT_TRUE(log.contains(eng::log::Level::Error, " UIRoot2D Already Awaked !!! "));
  EXPECT_EQ(UIRootTwoD::Instance(), root);
}

} // namespace

namespace {

// Keeps positions only, so press, moves and release are told apart by their place in the list.
struct ScenePointerLog {
  std::vector<eng::Vec2> positions;
  void OnPointer(const eng::ui::PointerEvent& e) { positions.push_back(e.position); }
};

TEST_F(WindowTest, ADragOnNoWindowReachesTheSceneFrameByFrameInScreenPixelsFromTheTop) {
  ScenePointerLog log;
  const auto listener = eng::ui::Delegate<void(const eng::ui::PointerEvent&)>::bind(&log, &ScenePointerLog::OnPointer);
  eng::ui::scenePointer().add(listener);
  int frames = 0;
  const std::string line = UiDriver::Drag({100.0f, 200.0f}, {100.0f, 600.0f}, 4, [&] {
    ++frames;
    return app.step();
  });
  // The delegate points at the local log, so it must be removed before the test ends; the same
  // value is used to add and to remove it.
  eng::ui::scenePointer().remove(listener);
  EXPECT_EQ(line, "dragged 100,200 to 100,600 over 4 frames, from the scene");
  EXPECT_EQ(frames, 4);
  // press, one move a frame, release; y up from the bottom of the 1280-pixel screen
  ASSERT_EQ(log.positions.size(), 6u);
  EXPECT_EQ(log.positions.front(), eng::Vec2(100.0f, 1080.0f));
  // The drag covers 400 pixels in 4 frames, 100 a frame. Index 2 is the second move, 400 from the
  // top: 1280 - 400 = 880.
  EXPECT_EQ(log.positions[2], eng::Vec2(100.0f, 880.0f));
  EXPECT_EQ(log.positions.back(), eng::Vec2(100.0f, 680.0f));
}

} // namespace
