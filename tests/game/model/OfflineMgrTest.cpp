#include "game/model/OfflineMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/core/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"

#include "ModelFixture.h"

namespace {

class OfflineTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    Load<RefBoost>(Table("Index\tBoostType\tMultiple\tTime\tIconStr",
                         "1\tBoost_x2\t2\t600\tboost_x2\n"
                         "2\tBoost_x4\t4\t300\tboost_x4\n"));
    Load<RefCEOSkill>(Table("Index\tCEOSkillType\tDesc\tAdd",
                            "1\tAwayTime\tOffline time {0} min\t2.5\n"
                            "2\tAwayProfit\tOffline income {0}%\t0.2\n"
                            "3\tAwayProfit\tOffline income {0}%\t-0.9\n"));
    Load<RefCEO>(Table("Index\tName\tSkills\tProbability\tCost\tIcon\tDesc\tBuildingID\tBuildingName",
                       "1\tNight Owl\t1,2\t10\t10\tceo_01\t-\t0\tNight Shift\n"
                       "2\tSlacker\t3\t10\t10\tceo_02\t-\t0\tCanteen\n"));
  }
  // Start-up in its order, with the CEO levels given.
  void Start(int nightOwlLv = 0, int slackerLv = 0) {
    LocalSave::SetInt("CEOLv_1", nightOwlLv);
    LocalSave::SetInt("CEOLv_2", slackerLv);
    CEOMgr::Instance().Init();
    BoostMgr::Instance().Init();
    OfflineMgr::Instance().Init();
    OfflineMgr::Instance().SetOfflineWindowOpener([this](std::int64_t off) { windowOpenedWith.push_back(off); });
  }
  // Leaves, the clock moves, comes back; answers the time away the return announced.
  std::int64_t Away(double seconds) {
    OfflineMgr::Instance().OnPause(true);
    eng::WallClock::advance(seconds);
    MsgRecorder gains({SendType::OfflineTimeGain});
    OfflineMgr::Instance().OnPause(false);
    EXPECT_EQ(gains.all().size(), 1u);
    return gains.all().empty() ? -1 : std::any_cast<std::int64_t>(gains.all()[0].args[0]);
  }
  std::vector<std::int64_t> windowOpenedWith;
};

TEST_F(OfflineTest, TimeAwayIsCappedAndOpensTheWindowFromAMinute) {
  struct Case {
    double away;
    std::int64_t off;
    bool window;
  };
  Start();
  for (const Case c : {Case{600.0, 300, true}, Case{45.0, 45, false}, Case{60.0, 60, true},
                       Case{-120.0, 0, false}, Case{1e9, 300, true}}) {
    windowOpenedWith.clear();
    eng::log::Capture log;
    EXPECT_EQ(Away(c.away), c.off) << c.away;
    EXPECT_TRUE(log.contains("OffTime :" + std::to_string(c.off))) << c.away;
    EXPECT_EQ(windowOpenedWith, c.window ? std::vector<std::int64_t>{c.off} : std::vector<std::int64_t>{}) << c.away;
    EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), TimeMgr::GetTimeStamp(true));  // never paid twice
  }
}

// A clock thrown far ahead stops at its end: the saved times stay sound numbers, and when the clock is back
// at the next start they are too far ahead to be true, so no boost timer and no absence is paid for them.
TEST_F(OfflineTest, AClockThrownPastItsEndPaysNothingAtTheNextStart) {
  Start();
  BoostMgr::Instance().AddBoost(1, true, true);  // 600 s of x2 from now
  EXPECT_EQ(Away(1e20), 300);
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(LocalSave::GetTime("OfflineDate"), TimeMgr::GetTimeStamp(true));  // the end of 9999
  EXPECT_EQ(LocalSave::GetTime("BoostLastTime_Boost_x2"), TimeMgr::GetTimeStamp(true));

  Restart();
  eng::WallClock::set(kStartMillis + 60'000);
  eng::log::Capture log;
  Start();
  EXPECT_TRUE(log.containsPart("\"OfflineDate\" holds a damaged value"));
  EXPECT_TRUE(log.containsPart("\"BoostLastTime_Boost_x2\" holds a damaged value"));
  MsgRecorder gains({SendType::OfflineTimeGain});
  OfflineMgr::Instance().OnPause(false);
  ASSERT_EQ(gains.all().size(), 1u);
  EXPECT_EQ(std::any_cast<std::int64_t>(gains.all()[0].args[0]), 0);
  EXPECT_EQ(OfflineMgr::Instance().CountBoostReward(1.0, 300), 300.0);  // no boost credited for the bad timer
}

// Setting the computer's clock never pays: the game's time never runs backwards, moves with real time while
// it runs, and at a start counts the clock only past the latest time it has seen. Time away stays capped.
TEST_F(OfflineTest, SettingTheClockPaysNothingBeyondTheTimeThatReallyPassed) {
  struct Step {
    enum Kind { Play, SetClock, Jitter, Return } kind;
    double seconds;  // played, the clock moved by, or spent away before the return (the game closed)
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::int64_t> paid;  // the time away at each return
    std::int64_t advanced;           // the game's seconds from the start to the end
  };
  constexpr double kHour = 3600.0, kDay = 86400.0, kTenYears = 3652.0 * kDay;
  const Case cases[] = {
      {"back 1 h", {{Step::SetClock, -kHour}, {Step::Return, 0.0}, {Step::Play, 60.0}}, {0}, 60},
      {"back 1 h while playing", {{Step::Play, 60.0}, {Step::SetClock, -kHour}, {Step::Play, 60.0}}, {}, 120},
      {"forward 1 day", {{Step::SetClock, kDay}, {Step::Return, 0.0}}, {300}, 86400},
      {"forward 10 years", {{Step::SetClock, kTenYears}, {Step::Return, 0.0}}, {300}, 315532800},
      {"forward 1 day while playing", {{Step::SetClock, kDay}, {Step::Play, 60.0}}, {}, 60},
      // Back, play ten minutes, the clock put right and a minute away: only that minute is paid.
      {"back then forward",
       {{Step::SetClock, -kHour}, {Step::Return, 0.0}, {Step::Play, 600.0}, {Step::SetClock, kHour},
        {Step::Return, 60.0}},
       {0, 60},
       660},
      {"NTP-style small steps", {{Step::Jitter, 600.0}, {Step::Return, 30.0}}, {30}, 630},
  };
  for (const Case& c : cases) {
    Restart();
    LocalSave::DeleteAll();
    eng::WallClock::simulate(kStartMillis);
    Start();
    TimeMgr::Instance().Init();
    const std::int64_t start = TimeMgr::GetTimeStamp(true);
    std::int64_t latest = start;
    std::vector<std::int64_t> paid;
    const auto check = [&] {
      EXPECT_GE(TimeMgr::GetTimeStamp(true), latest) << c.name;  // never backwards
      latest = TimeMgr::GetTimeStamp(true);
    };
    for (const Step& step : c.steps) {
      switch (step.kind) {
      case Step::Play:
        for (double t = 0.0; t < step.seconds; t += 1.0) {
          eng::WallClock::advance(1.0);
          check();
        }
        break;
      case Step::SetClock: eng::WallClock::set(eng::WallClock::nowMillis() + std::llround(step.seconds * 1000.0)); break;
      case Step::Jitter:
        for (double t = 0.0; t < step.seconds; t += 0.25) {
          eng::WallClock::advance(0.25);
          eng::WallClock::set(eng::WallClock::nowMillis() + (std::llround(t * 4.0) % 2 == 0 ? 200 : -200));
          check();
        }
        break;
      case Step::Return: {
        OfflineMgr::Instance().OnPause(true);
        Send::SendMsg(SendType::SaveGame);
        Restart();
        // A new run of the program: the machine's running time starts afresh, the clock reads on.
        eng::WallClock::simulate(eng::WallClock::nowMillis() + std::llround(step.seconds * 1000.0));
        Start();
        TimeMgr::Instance().Init();
        MsgRecorder gains({SendType::OfflineTimeGain});
        OfflineMgr::Instance().OnPause(false);
        paid.push_back(gains.all().empty() ? -1 : std::any_cast<std::int64_t>(gains.all()[0].args[0]));
        break;
      }
      }
      check();
    }
    EXPECT_EQ(paid, c.paid) << c.name;
    EXPECT_EQ(TimeMgr::GetTimeStamp(true) - start, c.advanced) << c.name;
  }
}

TEST_F(OfflineTest, AwayTimeSkillsRaiseTheCapInMinutes) {
  Start(2);  // 2 × 2.5 = 5 minutes more
  EXPECT_EQ(Away(3600.0), 600);
}

TEST_F(OfflineTest, AFirstStartAndAnImmediateReturnCountNothing) {
  Start();
  MsgRecorder gains({SendType::OfflineTimeGain});
  eng::WallClock::advance(1000.0);
  OfflineMgr::Instance().OnPause(false);  // never left before: OfflineDate is 0
  ASSERT_EQ(gains.all().size(), 1u);
  EXPECT_EQ(std::any_cast<std::int64_t>(gains.all()[0].args[0]), 0);
  EXPECT_EQ(Away(0.0), 0);
  EXPECT_TRUE(windowOpenedWith.empty());
}

TEST_F(OfflineTest, NothingHappensBeforeInit) {
  MsgRecorder gains({SendType::OfflineTimeGain});
  OfflineMgr::Instance().OnPause(true);
  OfflineMgr::Instance().OnPause(false);
  EXPECT_TRUE(gains.all().empty());
  EXPECT_FALSE(LocalSave::HasKey("OfflineDate"));
}

TEST_F(OfflineTest, ADamagedLeavingTimeReadsAsNeverLeft) {
  LocalSave::SetString("OfflineDate", "yesterday");
  eng::log::Capture log;
  Start();
  EXPECT_TRUE(log.containsPart("OfflineDate"));
  EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), 0);
  EXPECT_EQ(OfflineMgr::Instance().CountOffTime(), 0);
}

TEST_F(OfflineTest, AwayProfitRaisesTheRewardFactorButNeverBelowZero) {
  struct Case {
    int nightOwlLv;
    int slackerLv;
    float mul;
  };
  for (const Case c : {Case{0, 0, 0.1f}, Case{1, 0, 0.12f}, Case{0, 2, 0.0f}}) {
    LocalSave::DeleteAll();
    Restart();
    Start(c.nightOwlLv, c.slackerLv);
    EXPECT_FLOAT_EQ(OfflineMgr::Instance().GetOffTimeRewardMul(), c.mul) << c.nightOwlLv << c.slackerLv;
  }
}

class BoostRewardTest : public OfflineTest {
protected:
  // A boost that had `left` seconds to run when the game was last saved.
  static void SavedWithLeft(BoostType type, std::int64_t left) {
    BoostTimer& timer = *BoostMgr::Instance().GetTimer(type);
    timer.SetLastTime(Now());
    timer.SetTotalTime(Now() + left);
  }
};

TEST_F(BoostRewardTest, EachBoostIsPaidForItsOwnSecondsOnly) {
  Start();
  SavedWithLeft(BoostType::Boost_x2, 60);
  SavedWithLeft(BoostType::Boost_x4, 100);
  // 6 × 60 + 4 × 40 + 1 × 900: the ×4 boost had 100 s left, not 160.
  EXPECT_DOUBLE_EQ(OfflineMgr::Instance().CountBoostReward(1.0, 1000), 1420.0);
  // Away shorter than the boosts: all of it at the summed factor, then at what is left.
  EXPECT_DOUBLE_EQ(OfflineMgr::Instance().CountBoostReward(1.0, 50), 300.0);
  EXPECT_DOUBLE_EQ(OfflineMgr::Instance().CountBoostReward(1.0, 80), 6.0 * 60 + 4.0 * 20);
  EXPECT_DOUBLE_EQ(OfflineMgr::Instance().CountBoostReward(10.0, 100), 10.0 * (6 * 60 + 4 * 40));
}

TEST_F(BoostRewardTest, OneBoostOrNoneAndNoNegativeTime) {
  Start();
  EXPECT_DOUBLE_EQ(OfflineMgr::Instance().CountBoostReward(100.0, 300), 30000.0);
  SavedWithLeft(BoostType::Boost_x2, 300);
  EXPECT_DOUBLE_EQ(OfflineMgr::Instance().CountBoostReward(1.0, 100), 200.0);
  EXPECT_DOUBLE_EQ(OfflineMgr::Instance().CountBoostReward(1.0, 400), 700.0);
  EXPECT_DOUBLE_EQ(OfflineMgr::Instance().CountBoostReward(1.0, -100), 0.0);
  EXPECT_DOUBLE_EQ(OfflineMgr::Instance().CountBoostReward(1.0, 0), 0.0);
}

} // namespace
