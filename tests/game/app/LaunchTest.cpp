/*
 * Runs the Launch object through its life: the log and states of start-up, the frame loop's
 * conveyor scroll, focus changes and quitting. Saves are observed from outside, by counting
 * SaveGame messages. A last test drives GameStateMgr on its own with switches it complains about.
 */
#include "game/app/Launch.h"

#include "game/app/GameStateMgr.h"
#include "game/core/Send.h"

#include "engine/audio/Audio.h"

#include "GameFixture.h"

namespace {

struct SaveCounter {
  int saves = 0;
  void OnSave(MsgArgs&) { ++saves; }
  BroadcastCallBack Callback() { return BroadcastCallBack(this, &SaveCounter::OnSave); }
};

class LaunchTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    // Registered before the game starts, so a save sent during start-up would be counted as well.
    // The count of exactly 1 after the first loss of focus therefore also shows that start-up sent
    // none.
    Send::RegisterMsg(SendType::SaveGame, counter.Callback());
    StartGame();
  }
  void TearDown() override {
    Send::UnregisterMsg(SendType::SaveGame, counter.Callback());
    GameTest::TearDown();
  }
  SaveCounter counter;
};

TEST_F(LaunchTest, StartUpLogsTheVersionsThenLoadsAndReachesTheMainState) {
  eng::log::Capture capture;
  // SetUp has already started a game. Scene and singletons are cleared so that a second start runs
  // under the capture and its lines are the first ones there.
  eng::Scene::resetMain();
  ISingleton::ResetAll();
  eng::Scene::main().create("Launch").addComponent<Launch>();
  EXPECT_EQ(capture.lines().at(0).text, " Launch Awake Begin......");
  EXPECT_EQ(capture.lines().at(1).text, " VexaFrameWork Version:0.2.1");
  EXPECT_EQ(capture.lines().at(2).text, " Factory Version:1.1.5");

  // Play waits until the tables are loaded; the frames below move it on to Game.
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Wait);
  RunUntilMain();
  EXPECT_TRUE(capture.contains(eng::log::Level::Info, "RefDataMgr Init End!!!"));
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
  EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
}

TEST_F(LaunchTest, LosingFocusSavesAndSilencesTheSoundRegainingPlaysOnAndQuitSaves) {
  RunUntilMain();
  app.setFocus(false);
  EXPECT_EQ(counter.saves, 1);
  EXPECT_TRUE(eng::audio::devicePaused());
  app.setFocus(true);
  // Regaining focus must not save again.
  EXPECT_EQ(counter.saves, 1);
  EXPECT_FALSE(eng::audio::devicePaused());
  app.quitNow();
  EXPECT_EQ(counter.saves, 2);
}

TEST_F(LaunchTest, ConveyorScrollsWithFrameTimeAndWrapsPastItsLimit) {
  RunUntilMain();
  Launch& launch = Launch::Instance();
  launch.conveyorValue = {0.0f, 0.0f};
  app.step();
  EXPECT_FLOAT_EQ(launch.conveyorValue.y, 4.0f * kFrameSeconds);
  // One more frame adds 1.0 and passes the limit. The x of 1 is there to show that both parts go
  // back to zero, not just the scrolling one.
  launch.conveyorValue = {1.0f, 99999.9f};
  app.step();
  EXPECT_EQ(launch.conveyorValue, eng::Vec2(0.0f, 0.0f));
  launch.conveyorValue = {2.0f, 3.0f};
  // Losing focus also puts the scroll back to zero, without a frame in between.
  app.setFocus(false);
  EXPECT_EQ(launch.conveyorValue, eng::Vec2(0.0f, 0.0f));
}

TEST(GameStateMgrTest, SwitchingToTheSameOrAnUndefinedStateLogsAndStillSwitches) {
  ISingleton::ResetAll();
  GameStateMgr& states = GameStateMgr::Instance();
  eng::log::Capture capture;
  // A fresh manager is already in None, which makes this a switch to the same state.
  states.SwitchState(GameState::None);
  EXPECT_TRUE(capture.contains(eng::log::Level::Error, "The Same State, Please Check Code"));
  states.SwitchState(static_cast<GameState>(9));
  EXPECT_TRUE(capture.contains(eng::log::Level::Error, "Undefined:9"));
  EXPECT_EQ(states.curState, static_cast<GameState>(9));
  EXPECT_EQ(states.preState, GameState::None);
  ISingleton::ResetAll();
}

} // namespace
