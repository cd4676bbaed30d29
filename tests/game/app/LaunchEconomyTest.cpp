// The economy's part of the start-up and of the frame loop.
#include "game/app/GameStateMgr.h"
#include "game/app/Launch.h"
#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/core/TimeMgr.h"
#include "game/model/FactoryMgr.h"

#include "GameFixture.h"

#include <algorithm>
#include <string>

namespace {

TEST(LaunchEconomyTest, TheEconomyManagersStartInTheirPlaces) {
  std::vector<std::string> names;
  for (const auto& step : Launch::InitLogicSteps()) names.push_back(step.name);
  // Gives the step's index, or names.size() when the name is absent.
  const auto at = [&](const char* name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  // Without this check a missing FactoryMgr would get the index past the end and still pass as
  // coming after OfflineMgr.
  ASSERT_LT(at("FactoryMgr"), static_cast<std::ptrdiff_t>(names.size()));
  EXPECT_LT(at("ObjectPool"), at("GradeMgr"));
  EXPECT_EQ(at("GradeMgr") + 1, at("CurrencyMgr"));
  EXPECT_LT(at("CurrencyMgr"), at("CEOMgr"));
  EXPECT_LT(at("OfflineMgr"), at("FactoryMgr"));
  EXPECT_LT(at("FactoryMgr"), at("TimeMgr"));
}

class LaunchEconomyFrames : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    // Must stand between the two calls: the base SetUp empties the save, and StartGame makes the
    // game that loads this level.
    LocalSave::SetInt("FLOOR_LEVEL_1_1", 1);
    StartGame();
  }
};

TEST_F(LaunchEconomyFrames, FactoriesRunOnceThePlayStateIsGameAndTheConveyorSpeedsUpUnderTheBoost) {
  RunUntilMain();
  ASSERT_EQ(BattleMgr::Instance().state, BattleState::Game);
  FactoryMgr& factories = FactoryMgr::Instance();
  EXPECT_DOUBLE_EQ(factories.FactorysPerSecondIncome, 10.0);
  for (int i = 0; i < 8; ++i) app.step();  // 2 s: floor 1 makes its first product
  const FloorInfo& floor = *factories.GetCurrentFactory()->GetFloorInfoFromID(1);
  EXPECT_EQ(floor.ProductInfoList().size(), 1u);

  Launch& launch = Launch::Instance();
  // Starting from zero makes the value after one step that frame's scroll alone: 3.0 under the
  // boost, against 4 × 0.25 = 1.0 without it.
  launch.conveyorValue = {0.0f, 0.0f};
  Send::SendMsg(SendType::OpenBoost);
  app.step();
  EXPECT_FLOAT_EQ(launch.conveyorValue.y, 3.0f);  // 3 × 0.25 s × 4
  EXPECT_EQ(factories.GetBoostTime(), 299);
}

// Keeps a copy of the arguments of each message it receives, so a test can look at them after the
// frames have run. Callback() builds a new callback from the same object and method for
// registering and for unregistering.
struct MissionRecorder {
  std::vector<MsgArgs> calls;
  void On(MsgArgs& args) { calls.push_back(args); }
  BroadcastCallBack Callback() { return BroadcastCallBack(this, &MissionRecorder::On); }
};

TEST_F(LaunchEconomyFrames, PlayMinutesCountThroughTheFrameLoopWhileTheFactoriesEarnAndReachTheMissions) {
  RunUntilMain();
  MissionRecorder missions;
  Send::RegisterMsg(SendType::MissionValueAdd, missions.Callback());
  // 241 frames of 0.25 s make 60.25 s, one frame more than the full minute.
  for (int i = 0; i < 241; ++i) app.step();  // a little over 60 s while floor 1 earns
  // Comes before the assertions because ASSERT_NE leaves the test early, and the recorder is a
  // local that dies with it.
  Send::UnregisterMsg(SendType::MissionValueAdd, missions.Callback());
  EXPECT_EQ(TimeMgr::Instance().CountMinute(), 1);
  // The earning factories may report to the missions too, so the first play time message is
  // searched for instead of taking the first call.
  const auto playTime = std::find_if(missions.calls.begin(), missions.calls.end(), [](MsgArgs& args) {
    return std::any_cast<MissionType>(args[0]) == MissionType::PlayTime;
  });
  ASSERT_NE(playTime, missions.calls.end());
  // any_cast needs the exact stored type: the amount must be sent as a double and the last
  // argument as an int, or the cast throws.
  EXPECT_EQ(std::any_cast<double>((*playTime)[1]), 1.0);
  EXPECT_EQ(std::any_cast<int>((*playTime)[2]), 0);
}

} // namespace
