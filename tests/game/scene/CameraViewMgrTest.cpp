// The factory camera in the whole game started headless: its size and range by screen shape, drags of the
// pointer anywhere on the screen (through the interface driver, frame by frame), the snap to the ground on
// a factory change, the glide to the top floor, and the far-from-the-top flag.
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/features/MsgTip.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/CameraViewMgr.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/UiDriver.h"
#include "game/ui/WindowMgr.h"

#include "engine/device/Device.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"

#include "../app/GameFixture.h"

namespace {

class CameraTest : public GameTest {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  CameraTest() : GameTest(kFrame) {}
  void SetUp() override {
    GameTest::SetUp();
    eng::ui::resetForTests();
    eng::tw::killAll();
    Screen(720, 1280);
  }
  void TearDown() override {
    MsgTip::SetSink(nullptr);
    eng::tw::killAll();
    GameTest::TearDown();
    eng::ui::resetForTests();
    eng::device::setScreenSize(720, 1280);
  }

  static void Screen(int width, int height) {
    eng::ui::setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    eng::device::setScreenSize(width, height);
  }
  // The first floors of factory 1 open before the game starts.
  void Start(int openFloors) {
    for (int floor = 1; floor <= openFloors; ++floor)
      LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, floor, 1), 1);
    StartGame();
    RunUntilMain();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    app.step();
  }
  static CameraViewMgr& Camera() { return CameraViewMgr::Instance(); }
  static float CameraY() { return Camera().Camera()->transform().position().y; }
  // A vertical drag in screen pixels from the top, over the frames; then the frames to settle.
  void Drag(float fromY, float toY, int frames, int settle = 0) {
    UiDriver::Drag({360.0f, fromY}, {360.0f, toY}, frames, [this] { return app.step(); });
    for (int i = 0; i < settle; ++i) app.step();
  }
};

TEST_F(CameraTest, TheScreensShapeSetsTheCamerasSizeAndHowFarBelowTheGroundItMayGo) {
  const struct {
    int width, height;
    float orthoSize, minOffset;
  } cases[] = {
      {720, 1280, 6.5f, 3.7f},  // 9:16 keeps the authored size
      {768, 1024, 4.7f, 5.7f},  // 3:4 tablet
      {720, 1600, 7.3f, 2.7f},  // 9:20 tall phone
      {1280, 720, 4.7f, 5.7f},  // a landscape window
  };
  Start(1);
  for (const auto& c : cases) {
    Screen(c.width, c.height);
    Camera().Camera()->orthoSize = 6.5f;  // as the scene has it
    Camera().Init();
    const float groundY = Camera().DefaultPos().y;
    EXPECT_FLOAT_EQ(Camera().Camera()->orthoSize, c.orthoSize) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(Camera().MinOffset(), c.minOffset) << c.width << "x" << c.height;
    // Long drags up the screen (the camera goes down): it stops at its lower limit.
    Drag(static_cast<float>(c.height), 0.0f, 20);
    Drag(static_cast<float>(c.height), 0.0f, 20, 120);
    EXPECT_NEAR(CameraY(), groundY - c.minOffset, 1e-3f) << c.width << "x" << c.height;
    Send::SendMsg(SendType::FactoryChange);  // back to the ground for the next shape
  }
}

TEST_F(CameraTest, DragsMoveTheCameraAgainstTheFingerAndNeverPastTheGroundOrTheCeiling) {
  Start(6);
  const float groundY = Camera().DefaultPos().y;
  // Six open floors at 9:16: 3.9 x 7 - 3.7 + 1.75 above the ground.
  EXPECT_NEAR(Camera().Highest() - groundY, 25.35f, 1e-4f);
  const struct {
    float fromY, toY;   // pixels from the top of the 1280-pixel screen
    float targetAfter;  // above the ground: 15 units per screen height, against the finger
  } drags[] = {
      {1000.0f, 872.0f, -1.5f},  // a tenth of the screen upwards
      {200.0f, 1200.0f, 10.21875f},
      {100.0f, 1250.0f, 23.6953125f},
      {100.0f, 1250.0f, 25.35f},  // held at the ceiling
      {1250.0f, 100.0f, 11.8734375f},
      {1250.0f, 0.0f, -2.775f},
      {1250.0f, 0.0f, -3.7f},  // held at the lower limit
  };
  for (const auto& d : drags) {
    UiDriver::Drag({360.0f, d.fromY}, {360.0f, d.toY}, 10, [this] {
      const bool running = app.step();
      const float above = CameraY() - Camera().DefaultPos().y;
      EXPECT_GE(above, -3.7f - 1e-3f);
      EXPECT_LE(above, 25.35f + 1e-3f);
      return running;
    });
    EXPECT_NEAR(Camera().TargetPos().y - groundY, d.targetAfter, 1e-3f) << d.fromY << " to " << d.toY;
    for (int i = 0; i < 90; ++i) app.step();
    EXPECT_NEAR(CameraY() - groundY, d.targetAfter, 1e-3f) << "settled after " << d.fromY << " to " << d.toY;
  }
}

TEST_F(CameraTest, AFactoryChangeSnapsToTheGroundAndTheTopFloorButtonGlidesToTheCeiling) {
  Start(2);
  FactoryInfo& factory = *FactoryMgr::Instance().GetCurrentFactory();
  const float groundY = Camera().DefaultPos().y;
  EXPECT_NEAR(Camera().Highest() - groundY, 3.9f * 3 - 3.7f, 1e-4f);

  Send::SendMsg(SendType::CameraToLastLockFloor);
  EXPECT_NEAR(Camera().TargetPos().y, Camera().Highest(), 1e-4f);
  app.step();
  EXPECT_GT(CameraY(), groundY);
  EXPECT_LT(CameraY(), Camera().Highest());  // it glides
  for (int i = 0; i < 90; ++i) app.step();
  EXPECT_NEAR(CameraY(), Camera().Highest(), 1e-3f);

  // Opening floor 3 raises the ceiling by a floor.
  CurrencyMgr::Instance().AddCoin(1e6);
  ASSERT_TRUE(factory.GetFloorInfoFromID(3)->TryUnlock(false, false));
  EXPECT_NEAR(Camera().Highest() - groundY, 3.9f * 4 - 3.7f, 1e-4f);

  Send::SendMsg(SendType::FactoryChange);
  EXPECT_FLOAT_EQ(CameraY(), groundY);  // at once
  EXPECT_FLOAT_EQ(Camera().TargetPos().y, groundY);
  app.step();
  EXPECT_FLOAT_EQ(CameraY(), groundY);
}

TEST_F(CameraTest, TheFarFromTheTopFlagIsToldOnlyWhenItFlips) {
  int told = 0;
  struct Counter {
    int* count;
    void OnChange(MsgArgs&) { ++*count; }
  } counter{&told};
  Start(8);
  Send::RegisterMsg(SendType::CameraClosetChange, BroadcastCallBack(&counter, &Counter::OnChange));
  // On the ground below eight floors the top is far: the flag went up once at the first frame.
  EXPECT_TRUE(Camera().IsClosest());
  for (int i = 0; i < 30; ++i) app.step();
  EXPECT_EQ(told, 0);
  Send::SendMsg(SendType::CameraToLastLockFloor);
  EXPECT_TRUE(Camera().IsClosest());
  EXPECT_FALSE(Camera().ClosestLast());  // the next update will lower it
  for (int i = 0; i < 60; ++i) app.step();
  EXPECT_FALSE(Camera().IsClosest());
  EXPECT_EQ(told, 1);
  Drag(100.0f, 1250.0f, 10, 30);  // already at the ceiling
  EXPECT_EQ(told, 1);
  Drag(1250.0f, 100.0f, 10, 30);  // back down far enough
  EXPECT_TRUE(Camera().IsClosest());
  EXPECT_EQ(told, 2);
  Send::UnregisterMsg(SendType::CameraClosetChange, BroadcastCallBack(&counter, &Counter::OnChange));
}

TEST_F(CameraTest, NoDragMovesTheCameraUnderThreeWindowsNorWhileThePortalShows) {
  Start(3);
  MsgTip::SetSink(&MsgTipWindow::Show);
  const float groundY = Camera().DefaultPos().y;
  ASSERT_EQ(WindowMgr::Instance().OpenList().size(), 2u);  // the HUD's two windows
  MsgTip::ShowTip("Not much cash");  // the banner makes three
  ASSERT_EQ(WindowMgr::Instance().OpenList().size(), 3u);
  EXPECT_FALSE(Camera().CanCtrl());
  Drag(300.0f, 1200.0f, 10, 30);
  EXPECT_FLOAT_EQ(CameraY(), groundY);
  for (int i = 0; i < 300 && WindowMgr::Instance().OpenList().size() > 2; ++i) app.step();
  ASSERT_EQ(WindowMgr::Instance().OpenList().size(), 2u);  // the banner closed itself
  Drag(300.0f, 1200.0f, 10, 30);
  EXPECT_GT(CameraY(), groundY + 1.0f);

  Send::SendMsg(SendType::ShowPortal);
  EXPECT_FALSE(Camera().Camera()->enabled());
  EXPECT_FALSE(Camera().CanCtrl());
  const float shown = CameraY();
  Drag(1200.0f, 300.0f, 10, 30);
  EXPECT_FLOAT_EQ(CameraY(), shown);
  // The factory's panels are not touched through a camera that is off.
  EXPECT_EQ(UiDriver::Press(UiDriver::FindFloorPanelChild(1, "btnUpgrade")).line,
            "floor 1/btnUpgrade is not on a canvas that is shown");
  Send::SendMsg(SendType::HidePortal);
  EXPECT_TRUE(Camera().Camera()->enabled());
  EXPECT_FLOAT_EQ(CameraY(), groundY);  // leaving the portal changes the factory on screen back
}

} // namespace
