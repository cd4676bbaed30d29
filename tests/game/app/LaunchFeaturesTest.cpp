// The meta-game's part of the start-up and of the frame loop.
#include "game/app/GameStateMgr.h"
#include "game/app/Launch.h"
#include "game/core/LocalSave.h"
#include "game/features/MissionMgr.h"
#include "game/features/TipMgr.h"

#include "GameFixture.h"

#include <string>
#include <vector>

namespace {

// Compares the full list of step names, so adding, removing, renaming or moving a start-up step
// means changing it here too. No game is started for this.
TEST(LaunchFeaturesTest, EveryManagerStartsInItsPlace) {
  std::vector<std::string> names;
  for (const auto& step : Launch::InitLogicSteps()) names.push_back(step.name);
  EXPECT_EQ(names, (std::vector<std::string>{"SettingsMgr", "ObjectPool", "BattleMgr", "GradeMgr", "CurrencyMgr",
                                             "MissionMgr", "CEOMgr", "UpgradeMgr", "AchievementMgr", "BoostMgr",
                                             "ShopMgr", "SpinMgr", "OfflineMgr", "FactoryMgr", "RateMgr", "TimeMgr",
                                             "TipMgr", "LevelMgr", "StatsMgr", "InitView",
                                             "GameStateMgr.Main"}));
}

// Starts on the empty save that the base SetUp leaves, so what the tests see are a new player's
// values.
class LaunchFeaturesFrames : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    StartGame();
  }
};

TEST_F(LaunchFeaturesFrames, AFreshGameHasMissionsAndItsTipsRunWhilePlaying) {
  RunUntilMain();
  ASSERT_EQ(BattleMgr::Instance().state, BattleState::Game);
  // The missions start before the factories: no income yet, so the slots hold table missions and play time.
  EXPECT_EQ(MissionMgr::Instance().GetMissionInfo(0)->DataID(), 1);
  // Slots 0 to 2 are checked for the type that would need an income.
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(MissionMgr::Instance().GetMissionInfo(i)->MissionType(), MissionType::Earn);
  // The timer may already have moved during RunUntilMain, so the test measures the difference: 8
  // frames of 0.25 s add 2.0 s.
  const float before = TipMgr::Instance().tipGift.curTime;
  for (int i = 0; i < 8; ++i) app.step();
  EXPECT_FLOAT_EQ(TipMgr::Instance().tipGift.curTime - before, 2.0f);
}

} // namespace
