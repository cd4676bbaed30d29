/*
 * Checks how three mission slots are filled, advanced, collected and restored. Rows from the
 * mission table are given first, and random missions for playing, earning or spending fill in
 * behind them. Progress arrives as MissionValueAdd messages, or through the wallet for earning,
 * and slots, mission states and counters are written to the save under keys that the tests read
 * directly. Tables and income have to be in place before Start, because that is when the slots are
 * filled. Restart drops the managers but keeps the save, so what is seen afterwards was read back
 * from it.
 */
#include "game/features/MissionMgr.h"

#include "FeatureFixture.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <variant>

namespace {

class MissionTest : public FeatureTest {
protected:
  static MissionMgr& Missions() { return MissionMgr::Instance(); }
  static MissionInfo& Slot(int i) { return *MissionMgr::Instance().GetMissionInfo(i); }
  // Progress goes through the message system, not a direct call. std::any keeps the exact type, so
  // the amount has to be a double and the id an int for a receiver that casts to those types.
  static void Report(MissionType type, double amount, int id) {
    Send::SendMsg(SendType::MissionValueAdd, {std::any(type), std::any(amount), std::any(id)});
  }
  static void Start() {
    CurrencyMgr::Instance().Init();
    MissionMgr::Instance().Init();
  }
  // Starts again from the save, as the next launch would.
  static void Restart() {
    // The save is left alone here. Only the live state goes, and Start then rebuilds it from the
    // stored keys.
    MissionMgr::Instance().Clear();
    ISingleton::ResetAll();
    Start();
  }

  // Missions 1 and 3 share the type ReachFloor and the same factory, so 3 cannot be given while 1
  // holds a slot. The order of the rows is the order in which they are given.
  static constexpr const char* kRows =
      "1\tReachFloor\tSingle\t2\t3\tReach floor {1} in factory {0}\tDiamond\t5\n"
      "2\tReachFloorAny\tGlobal\t0\t4\tOpen {0} floors in all\tDiamond\t6\n"
      "3\tReachFloor\tSingle\t2\t6\tReach floor {1} in factory {0}\tDiamond\t7\n"
      "4\tUnlockFactory\tGlobal\t0\t2\tOpen {0} factories\tDiamond\t20\n";
};

TEST_F(MissionTest, TableMissionsComeFirstAndATakenTypeGivesARandomMission) {
  LoadMissions(kRows);
  Start();
  EXPECT_EQ(Slot(0).DataID(), 1);
  EXPECT_EQ(Slot(1).DataID(), 2);
  // Mission 3 is the first idle one, but its type is in slot 0: mission 4 is not tried.
  EXPECT_EQ(Slot(2).DataID(), 0);
  EXPECT_EQ(Slot(2).MissionType(), MissionType::PlayTime);  // no income: neither earn nor spend
  // With n from 1 to 4, play time asks for n + 4 minutes and pays n + 2 diamonds. The difference
  // is therefore 2 whatever was drawn, and the target lies between 5 and 8.
  EXPECT_EQ(Slot(2).TargetValue() - Slot(2).Reward(), 2.0);
  EXPECT_GE(Slot(2).TargetValue(), 5.0);
  EXPECT_LE(Slot(2).TargetValue(), 8.0);
  EXPECT_EQ(Missions().GetMissionData(1)->State(), MissionState::Doing);
  EXPECT_EQ(Missions().GetMissionData(3)->State(), MissionState::Idle);
  EXPECT_EQ(LocalSave::GetInt("MissionState_1", 0), 1);
  EXPECT_EQ(LocalSave::GetInt("MissionDataID_1", 0), 2);
  // 100 is the number under which PlayTime is stored.
  EXPECT_EQ(LocalSave::GetInt("MissionType_2", 0), 100);
  EXPECT_EQ(Slot(0).DescText(), "Reach floor 3 in factory 2");
  EXPECT_EQ(Slot(1).DescText(), "Open 4 floors in all");
  EXPECT_EQ(Slot(2).DescText(), "Play for " + std::to_string(static_cast<int>(Slot(2).TargetValue())) + "m");
}

// Earning and spending need an income and no type is given twice, so play time takes slot 0 and
// the other two stay Null.
TEST_F(MissionTest, WithoutIncomeOnlyOneRandomMissionExists) {
  Start();
  EXPECT_EQ(Slot(0).MissionType(), MissionType::PlayTime);
  EXPECT_EQ(Slot(1).MissionType(), MissionType::Null);
  EXPECT_EQ(Slot(2).MissionType(), MissionType::Null);
}

TEST_F(MissionTest, RandomTargetsFollowTheIncomeAndNoTypeIsTwice) {
  Factories().FactorysPerSecondIncome = 10.0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    eng::seedRandom(seed);
    LocalSave::DeleteAll();
    ISingleton::ResetAll();
    // The managers have just been reset, so the income is set again before Start derives the
    // targets from it.
    Factories().FactorysPerSecondIncome = 10.0;
    Start();
    std::vector<MissionType> types;
    for (int i = 0; i < 3; ++i) {
      const MissionInfo& slot = Slot(i);
      types.push_back(slot.MissionType());
      // The reward gives the drawn n back: 3 diamonds mean n = 1 and 6 mean n = 4. At n = 4 the
      // targets are 10 × 5 × 600 = 30000 of cash or 8 minutes.
      const int n = slot.Reward() - 2;
      ASSERT_GE(n, 1);
      ASSERT_LE(n, 4);
      // n = 1 gives 10 × 2 × 600 = 12000 for earning and spending, n + 4 minutes of play.
      const double expected = slot.MissionType() == MissionType::PlayTime ? n + 4.0 : 10.0 * (n + 1) * 600;
      EXPECT_EQ(slot.TargetValue(), expected) << "seed " << seed << " slot " << i;
    }
    std::sort(types.begin(), types.end());
    // The slots take the types in a random order. Sorting goes by enumerator value, so the
    // expected list must be written in that order too.
    EXPECT_EQ(types, (std::vector{MissionType::PlayTime, MissionType::Earn, MissionType::Spend}));
  }
}

TEST_F(MissionTest, FloorCountersKeepTheHighestFloorOfTheirFactory) {
  LoadMissions(kRows);
  Start();
  MsgRecorder messages({SendType::MissionValueChange, SendType::MissionTip});
  Report(MissionType::ReachFloor, 2, 2);
  Report(MissionType::ReachFloor, 5, 3);  // another factory
  Report(MissionType::ReachFloor, 1, 2);  // lower than stored
  EXPECT_EQ(Slot(0).CurValue(), 2.0);
  EXPECT_EQ(LocalSave::GetString("ReachFloor_2", ""), "2");
  EXPECT_EQ(LocalSave::GetString("ReachFloor_3", ""), "5");
  Report(MissionType::ReachFloorAny, 4, 0);
  EXPECT_EQ(LocalSave::GetString("ReachFloorAny", ""), "4");
  EXPECT_TRUE(Slot(1).CanComplete());
  EXPECT_EQ(Missions().CompleteCount, 1);
  // Four reports have been sent by now, the lower one and the one for another factory included,
  // and four value changes are expected. The single tip belongs to the one mission completed.
  EXPECT_EQ(messages.of(SendType::MissionValueChange).size(), 4u);
  EXPECT_EQ(messages.of(SendType::MissionTip).size(), 1u);
  // The unlocked-factory counter counts reports, whatever the amount says.
  Report(MissionType::UnlockFactory, 7, 7);
  Report(MissionType::UnlockFactory, 9, 9);
  EXPECT_EQ(MissionMgr::CounterValue(MissionType::UnlockFactory, 0), 2.0);
}

TEST_F(MissionTest, CollectingPaysDiamondsAndRefillsTheSlot) {
  LoadMissions(kRows);
  Start();
  Report(MissionType::ReachFloor, 6, 2);  // meets missions 1 and 3 at once
  // The recorder is made after the report, so that it holds only what the collection itself sends.
  MsgRecorder messages({SendType::MissionComplete, SendType::MissionTip, SendType::DiamondChange});
  Slot(0).CompleteMission();
  EXPECT_EQ(Wallet().Diamond(), 5.0);
  EXPECT_EQ(Missions().GetMissionData(1)->State(), MissionState::Complete);
  EXPECT_EQ(LocalSave::GetInt("MissionState_1", 0), 2);
  // Mission 3 is the next idle one; its counter already meets it.
  EXPECT_EQ(Slot(0).DataID(), 3);
  EXPECT_TRUE(Slot(0).CanComplete());
  ASSERT_EQ(messages.of(SendType::MissionComplete).size(), 1u);
  // The argument is the index of the slot, not the id of the mission.
  EXPECT_EQ(std::any_cast<int>(messages.of(SendType::MissionComplete)[0].args.at(0)), 0);
  Slot(0).CompleteMission();
  // 5 from mission 1 and 7 from mission 3.
  EXPECT_EQ(Wallet().Diamond(), 12.0);
  // Mission 4 is next, and slot 2 (play time) is not reused.
  EXPECT_EQ(Slot(0).DataID(), 4);
  EXPECT_FALSE(Slot(0).CanComplete());
  Slot(0).CompleteMission();  // not complete: nothing happens
  EXPECT_EQ(Wallet().Diamond(), 12.0);
  EXPECT_EQ(Slot(0).DataID(), 4);
}

TEST_F(MissionTest, ProgressIsAWholeNumberHalvesToEven) {
  Factories().FactorysPerSecondIncome = 1.0;
  Start();
  MissionInfo* earn = nullptr;
  // Which slot holds the earning mission depends on the draw, so it is looked up.
  for (int i = 0; i < 3; ++i)
    if (Slot(i).MissionType() == MissionType::Earn) earn = &Slot(i);
  ASSERT_NE(earn, nullptr);
  // Each addition is rounded before the next one: 0 + 0.4 goes back to 0 three times over. Summing
  // first would give 1.2 and show 1.
  for (int i = 0; i < 3; ++i) Wallet().AddCoin(0.4);
  EXPECT_EQ(earn->CurValue(), 0.0);
  Wallet().AddCoin(0.6);
  EXPECT_EQ(earn->CurValue(), 1.0);
  Wallet().AddCoin(1.5);
  EXPECT_EQ(earn->CurValue(), 2.0);  // 2.5 goes to 2
  Wallet().AddCoin(1.5);
  EXPECT_EQ(earn->CurValue(), 4.0);  // 3.5 goes to 4
  EXPECT_EQ(LocalSave::GetString("MissionCur_" + std::to_string(earn->MissionIndex), ""), "4");
}

TEST_F(MissionTest, SlotsComeBackFromTheSave) {
  LoadMissions(kRows);
  Start();
  Report(MissionType::ReachFloor, 2, 2);
  Report(MissionType::PlayTime, 1, 0);
  // The random target and reward stand in no table, so after the restart they can only match if
  // the slot was saved.
  const double target = Slot(2).TargetValue();
  const int reward = Slot(2).Reward();
  Restart();
  EXPECT_EQ(Slot(0).DataID(), 1);
  EXPECT_EQ(Slot(0).CurValue(), 2.0);
  EXPECT_EQ(Slot(1).DataID(), 2);
  EXPECT_EQ(Slot(2).MissionType(), MissionType::PlayTime);
  EXPECT_EQ(Slot(2).TargetValue(), target);
  EXPECT_EQ(Slot(2).Reward(), reward);
  EXPECT_EQ(Slot(2).CurValue(), 1.0);
}

// Slot 2 holds a random play-time mission; each case damages it before the next start.
TEST_F(MissionTest, ASlotThatCannotBeReadGetsAFreshMission) {
  struct Case {
    const char* key;
    std::variant<int, const char*> stored;
  };
  // A target must be finite and above zero. For the mission ids, 99 has no row, 1 is already held
  // by slot 0, and 3 exists but is idle.
  const Case cases[] = {
      {"MissionTarget_2", "NaN"}, {"MissionTarget_2", "-Infinity"}, {"MissionTarget_2", "0"},
      {"MissionType_2", 7},       {"MissionType_2", 1},             {"MissionType_2", 0},
      {"MissionDataID_2", 99},    {"MissionDataID_2", 1},           {"MissionDataID_2", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case begins with an empty save, so the damage of one case cannot reach the next.
    LocalSave::DeleteAll();
    ISingleton::ResetAll();
    LoadMissions(kRows);
    Start();
    ASSERT_EQ(Slot(2).MissionType(), MissionType::PlayTime);
    if (const int* number = std::get_if<int>(&c.stored)) LocalSave::SetInt(c.key, *number);
    else LocalSave::SetString(c.key, std::get<const char*>(c.stored));
    eng::log::Capture log;
    Restart();
    EXPECT_TRUE(log.containsPart("Mission slot 2 cannot be read"));
    EXPECT_EQ(Slot(2).DataID(), 0);
    EXPECT_EQ(Slot(2).MissionType(), MissionType::PlayTime);
    EXPECT_GE(Slot(2).TargetValue(), 5.0);
    EXPECT_LE(Slot(2).TargetValue(), 8.0);
    EXPECT_EQ(Slot(2).CurValue(), 0.0);
    // The fresh mission is also written over the damaged value, so the next start can read it.
    EXPECT_EQ(LocalSave::GetMoney("MissionTarget_2"), Slot(2).TargetValue());
    EXPECT_EQ(LocalSave::GetInt("MissionType_2", 0), 100);
    EXPECT_EQ(Slot(0).DataID(), 1);
    EXPECT_EQ(Slot(1).DataID(), 2);
  }
}

TEST_F(MissionTest, AnUnknownStatePutsTheMissionBackAmongThoseNotYetGiven) {
  LoadMissions(kRows);
  Start();
  // The unknown state 9 turns mission 1 idle while slot 0 still names it. The slot is then
  // refused, and filling it again finds mission 1 as the first idle row.
  LocalSave::SetInt("MissionState_1", 9);  // held by slot 0
  LocalSave::SetInt("MissionState_4", -1);
  eng::log::Capture log;
  Restart();
  EXPECT_TRUE(log.containsPart("\"MissionState_1\" holds a damaged value \"9\""));
  EXPECT_TRUE(log.containsPart("\"MissionState_4\" holds a damaged value \"-1\""));
  EXPECT_TRUE(log.containsPart("Mission slot 0 cannot be read (mission 1 is not in play)"));
  EXPECT_EQ(Slot(0).DataID(), 1);  // given again, as the first mission not yet given
  EXPECT_EQ(Missions().GetMissionData(1)->State(), MissionState::Doing);
  EXPECT_EQ(Missions().GetMissionData(4)->State(), MissionState::Idle);
  EXPECT_EQ(Slot(1).DataID(), 2);
}

TEST_F(MissionTest, EmptySlotsGetAnotherChanceAfterACollection) {
  Start();
  ASSERT_EQ(Slot(0).MissionType(), MissionType::PlayTime);
  // Eight minutes cover the longest possible play-time target, so the mission is complete whatever
  // was drawn.
  for (int i = 0; i < 8; ++i) Report(MissionType::PlayTime, 1, 0);
  ASSERT_TRUE(Slot(0).CanComplete());
  // The income has to be there before the collection, because the collection fills the empty slots
  // as well as the one it frees.
  Factories().FactorysPerSecondIncome = 5.0;
  Slot(0).CompleteMission();
  std::vector<MissionType> types{Slot(0).MissionType(), Slot(1).MissionType(), Slot(2).MissionType()};
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector{MissionType::PlayTime, MissionType::Earn, MissionType::Spend}));
}

} // namespace
