// The rating prompt in the whole game: floor 1 reaching level 15 before floor 2 is built opens it; "no"
// only closes it, "yes" records the rating request.
#include "game/features/RateMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/services/EventLog.h"

#include "PlayedWindowFixture.h"

#include <algorithm>

namespace {

// Adds the event log to the played game: "yes" leaves no trace in the windows beyond closing the
// prompt, so the recorded ShowRate event is what tells the two answers apart.
class RateWindowTest : public PlayedWindowTest {
protected:
  void SetUp() override {
    PlayedWindowTest::SetUp();
    // The session's events are shared between tests, and an earlier ShowRate would make
    // RatingRecorded true from the start.
    VexaGames::EventLog::ClearSession();
  }
  static bool RatingRecorded() {
    const auto& events = VexaGames::EventLog::Session();
    return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.name == "ShowRate"; });
  }
};

TEST_F(RateWindowTest, FloorOneAtLevelFifteenAsksAndOnlyYesRecordsTheRating) {
  // One level below the threshold, so that a single upgrade from 14 to 15 triggers the prompt.
  OpenFirstFloor(14);
  Start();
  CurrencyMgr::Instance().SetGold(1e9);
  FloorInfo& first = *FactoryMgr::Instance().GetCurrentFactory()->FloorDic().front();
  EXPECT_FALSE(IsOpen("RateWindow"));
  ASSERT_TRUE(first.TryUpgrade());
  ASSERT_EQ(first.Level(), 15);
  Run(0.5f);
  ASSERT_TRUE(IsOpen("RateWindow"));

  EXPECT_EQ(Press("RateWindow", "Root/BG/btnNo"), Pressed("RateWindow", "Root/BG/btnNo"));
  Run(0.5f);
  EXPECT_FALSE(IsOpen("RateWindow"));
  EXPECT_FALSE(RatingRecorded());

  // The floor has already passed level 15, so the prompt is asked for directly with the same floor
  // and level.
  RateMgr::Instance().ShowRateWindow(1, 15);
  Run(0.5f);
  EXPECT_EQ(Press("RateWindow", "Root/BG/btnYes"), Pressed("RateWindow", "Root/BG/btnYes"));
  Run(0.5f);
  EXPECT_FALSE(IsOpen("RateWindow"));
  EXPECT_TRUE(RatingRecorded());
}

} // namespace
