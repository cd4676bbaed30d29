/*
 * Checks timed income boosts and the fly reward timer that runs beside them. A boost goes from
 * stock into a timer whose end is stored as an absolute wall clock time, and the running timers
 * together form the total factor. Tests read results from the timers, the stored values and the
 * recorded messages. Wall clock jumps take effect at the next Update, save or Init, which is why
 * many tests advance the clock first and then call one of these.
 */
#include "game/model/BoostMgr.h"

#include "game/core/TimeMgr.h"

#include "ModelFixture.h"

namespace {

class BoostTest : public ModelTest {
protected:
  // Three types get a row here, each with its own factor and duration, while the manager makes
  // timers for nine.
  void SetUp() override {
    ModelTest::SetUp();
    Load<RefBoost>(Table("Index\tBoostType\tMultiple\tTime\tIconStr",
                         "1\tBoost_x2\t2\t600\tboost_x2\n"
                         "2\tBoost_x4\t4\t300\tboost_x4\n"
                         "3\tBoost_x5\t5\t300\tboost_x5\n"));
  }
  static BoostMgr& Boosts() { return BoostMgr::Instance(); }
  // Dereferences the lookup result, so Init must have built the timers before this is used.
  static BoostTimer& Timer(BoostType type) { return *Boosts().GetTimer(type); }
  // Frames of play with the wall clock moving along.
  static void Play(float seconds, float step = 0.25f) {
    // The wall clock moves first, so Update compares boost ends with the time this frame has
    // reached. Steps of 0.25 are exact in float: 2 seconds run exactly 8 frames.
    for (float t = 0.0f; t < seconds; t += step) {
      eng::WallClock::advance(step);
      Frame(step);
      Boosts().Update();
    }
  }
};

TEST_F(BoostTest, NothingRunsInAFreshGame) {
  // Recording has to begin before Init, because the message expected below is sent during it.
  MsgRecorder mulChanges({SendType::TotalBoostMulChange});
  Boosts().Init();
  EXPECT_EQ(Boosts().GetTotalMul(), 1.0f);
  EXPECT_EQ(Boosts().GetBoostMulDes(), std::nullopt);
  EXPECT_EQ(mulChanges.all().size(), 1u);  // from 0 to 1 at start-up
  ASSERT_EQ(Boosts().timerList.size(), 9u);
  // Types without a row still get a timer, with factor 1.
  EXPECT_EQ(Timer(BoostType::Boost_x1000).multiple, 1.0f);
  EXPECT_EQ(Timer(BoostType::Boost_x4).iconStr, "boost_x4");
}

TEST_F(BoostTest, ABoughtBoostRunsItsTimeOnTheWallClock) {
  Boosts().Init();
  MsgRecorder mulChanges({SendType::TotalBoostMulChange});
  MsgRecorder stock({SendType::BoostBackpackChange});
  MsgRecorder times({SendType::BoostTime});

  Boosts().AddBoost(1, true, true);
  EXPECT_EQ(Boosts().GetInfo(1)->BoostBackpack(), 0);
  EXPECT_EQ(stock.all().size(), 2u);  // 0 → 1 → 0
  EXPECT_EQ(Boosts().GetTotalMul(), 2.0f);
  EXPECT_EQ(mulChanges.all().size(), 1u);
  // TotalTime is the moment the boost ends, not a duration, so it is compared with now plus the
  // 600 seconds of the row.
  EXPECT_EQ(Timer(BoostType::Boost_x2).TotalTime(), Now() + 600);

  Play(2.0f);
  ASSERT_EQ(times.all().size(), 2u);  // once per second
  EXPECT_EQ(std::any_cast<BoostType>(times.all()[0].args[0]), BoostType::Boost_x2);
  // The arguments are the type, the seconds left and the factor; after one second 599 of 600
  // remain.
  EXPECT_EQ(std::any_cast<std::int64_t>(times.all()[0].args[1]), 599);
  EXPECT_EQ(std::any_cast<std::int64_t>(times.all()[1].args[1]), 598);
  EXPECT_EQ(std::any_cast<float>(times.all()[1].args[2]), 2.0f);

  // Together with the 2 seconds above this reaches 600, the end of the boost. The second factor
  // message reports the drop back to 1.
  Play(598.0f);
  EXPECT_EQ(Boosts().GetTotalMul(), 1.0f);
  EXPECT_FALSE(Timer(BoostType::Boost_x2).inUse);
  EXPECT_EQ(mulChanges.all().size(), 2u);
}

TEST_F(BoostTest, RunningBoostsAddTheirFactorsAndUsingAgainExtends) {
  Boosts().Init();
  Boosts().AddBoost(1, true, true);
  Boosts().AddBoost(2, true, true);
  // Factors are added, not multiplied: 2 + 4 = 6, where a product would give 8.
  EXPECT_EQ(Boosts().GetTotalMul(), 6.0f);
  EXPECT_EQ(Boosts().GetBoostMulDes(), "x6");
  Boosts().AddBoost(2, false, true);  // kept in stock, not used
  EXPECT_EQ(Boosts().GetInfo(2)->BoostBackpack(), 1);
  EXPECT_EQ(Boosts().GetTotalMul(), 6.0f);

  // This jump runs no frame, so the ended boost is noticed by the Update calls in Play. At 501
  // seconds ×4 is past its 300, while ×2 still has 99 of its 600 left.
  eng::WallClock::advance(500.0);
  Play(1.0f);  // the ×4 boost (300 s) ran out
  EXPECT_EQ(Boosts().GetTotalMul(), 2.0f);
  Boosts().AddBoost(3, true, true);
  EXPECT_EQ(Boosts().GetBoostMulDes(), "x7");

  // The rest is measured before the second use, to show that 600 seconds are added to it and the
  // countdown does not start over.
  const std::int64_t left = Timer(BoostType::Boost_x2).TotalTime() - Now();
  Boosts().AddBoost(1, true, true);
  EXPECT_EQ(Timer(BoostType::Boost_x2).TotalTime() - Now(), left + 600);
}

TEST_F(BoostTest, AnEmptyStockRunsNothing) {
  Boosts().Init();
  eng::log::Capture log;
  Boosts().GetInfo(2)->Use(1);
  EXPECT_TRUE(log.contains("Not much boost_2"));
  EXPECT_EQ(Boosts().GetTotalMul(), 1.0f);
  EXPECT_EQ(Timer(BoostType::Boost_x4).TotalTime(), 0);
}

TEST_F(BoostTest, BoostsKeepRunningWhileTheGameIsClosed) {
  struct Case {
    double closedSeconds;
    bool running;
    float totalMul;
  };
  // Closed for 300 seconds, a 600 second boost still has 300 left and keeps factor 2. Closed for
  // 700 it is 100 seconds past its end and the factor is 1.
  for (const Case c : {Case{300.0, true, 2.0f}, Case{700.0, false, 1.0f}}) {
    // Clears the save so that the second case does not extend the boost of the first.
    LocalSave::DeleteAll();
    Restart();
    Boosts().Init();
    Boosts().AddBoost(1, true, true);
    Send::SendMsg(SendType::SaveGame);
    const std::int64_t savedAt = Now();

    Restart();
    // The time away must pass before Init, where the stored end is compared with the clock.
    eng::WallClock::advance(c.closedSeconds);
    Boosts().Init();
    const BoostTimer& timer = Timer(BoostType::Boost_x2);
    EXPECT_EQ(timer.inUse, c.running) << c.closedSeconds;
    EXPECT_EQ(Boosts().GetTotalMul(), c.totalMul) << c.closedSeconds;
    EXPECT_EQ(timer.LastTime(), savedAt);
    EXPECT_EQ(timer.GetChange(), 600);
    // The seconds stored at the save minus the time away: 600 − 300 = 300, or 600 − 700 = −100.
    // The negative value is kept, not raised to 0.
    EXPECT_EQ(timer.OffestTime, 600 - static_cast<std::int64_t>(c.closedSeconds));
  }
}

TEST_F(BoostTest, SecondsLeftAtTheSaveAreListedFewestFirst) {
  Boosts().Init();
  Boosts().AddBoost(1, true, true);  // 600 s
  Boosts().AddBoost(2, true, true);  // 300 s
  EXPECT_EQ(Boosts().GetUseTimeDic().size(), 2u);  // LastTime is the start of each
  eng::WallClock::advance(100.0);
  Boosts().QuitGame();
  const auto dic = Boosts().GetUseTimeDic();
  ASSERT_EQ(dic.size(), 2u);
  // After 100 seconds ×4 has 300 − 100 = 200 left and ×2 has 600 − 100 = 500. Entries are pairs of
  // factor and seconds, sorted by the seconds.
  EXPECT_EQ(dic[0], std::make_pair(4.0f, std::int64_t{200}));
  EXPECT_EQ(dic[1], std::make_pair(2.0f, std::int64_t{500}));
  // Every timer records the save, even the idle ones; those have nothing left.
  EXPECT_EQ(Timer(BoostType::Boost_x10).LastTime(), Now());
  EXPECT_EQ(Timer(BoostType::Boost_x10).GetChange(), 0);
}

TEST_F(BoostTest, AClockSetBackNeitherLengthensNorShortensARunningBoost) {
  Boosts().Init();
  Boosts().AddBoost(1, true, true);  // 600 s
  const std::int64_t end = Timer(BoostType::Boost_x2).TotalTime();
  eng::WallClock::advance(-3600.0);
  Play(1.0f);
  EXPECT_TRUE(Timer(BoostType::Boost_x2).inUse);
  // The countdown loses the one second played; the hour the clock went back is not added to it.
  EXPECT_EQ(Timer(BoostType::Boost_x2).OffestTime, 600 - 1);
  Boosts().AddBoost(1, true, true);  // still running: extended from its end
  EXPECT_EQ(Timer(BoostType::Boost_x2).TotalTime(), end + 600);
  // The seconds left at the save count from then, never below 0.
  Boosts().QuitGame();
  EXPECT_EQ(Timer(BoostType::Boost_x2).GetChange(), end + 600 - TimeMgr::GetTimeStamp(true));
  // This jump goes far beyond the extended end, so the plain difference would be negative; it is
  // held at 0 and the boost leaves the list.
  eng::WallClock::advance(1e5);
  Boosts().QuitGame();
  EXPECT_EQ(Timer(BoostType::Boost_x2).GetChange(), 0);
  EXPECT_TRUE(Boosts().GetUseTimeDic().empty());
}

TEST_F(BoostTest, DamagedStoredTimesReadAsNeverUsed) {
  LocalSave::SetString("BoostTotalTime_Boost_x2", "17e8");
  LocalSave::SetString("BoostLastTime_Boost_x2", "");
  // An intact end time 300 seconds ahead, showing that damage to one boost does not stop another
  // from resuming.
  LocalSave::SetString("BoostTotalTime_Boost_x4", std::to_string(Now() + 300));
  eng::log::Capture log;
  Boosts().Init();
  EXPECT_TRUE(log.containsPart("BoostTotalTime_Boost_x2"));
  EXPECT_TRUE(log.containsPart("BoostLastTime_Boost_x2"));
  EXPECT_EQ(Timer(BoostType::Boost_x2).TotalTime(), 0);
  EXPECT_EQ(Timer(BoostType::Boost_x2).LastTime(), 0);
  EXPECT_FALSE(Timer(BoostType::Boost_x2).inUse);
  EXPECT_TRUE(Timer(BoostType::Boost_x4).inUse);
  EXPECT_EQ(Boosts().GetTotalMul(), 4.0f);
}

TEST_F(BoostTest, AFlyRewardIsOfferedEverySixtySecondsOfPlayWhileNoneShows) {
  Boosts().Init();
  MsgRecorder shows({SendType::ShowFlyReward});
  // Stops one frame short of 60 seconds, so the next single frame must bring the offer.
  Play(59.75f);
  EXPECT_TRUE(shows.all().empty());
  Play(0.25f);
  EXPECT_EQ(shows.all().size(), 1u);
  EXPECT_TRUE(Boosts().IsShowFly);
  // Long enough for two more offers, which IsShowFly holds back until the hide message clears it.
  Play(120.0f);
  EXPECT_EQ(shows.all().size(), 1u);
  Send::SendMsg(SendType::HideFlyReward);
  EXPECT_FALSE(Boosts().IsShowFly);
  Play(60.0f);
  EXPECT_EQ(shows.all().size(), 2u);
}

} // namespace
