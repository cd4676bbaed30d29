/*
 * Follows achievements from product messages through counting and collecting to the world's
 * profit, the income of the floors and the save. Rows and saved values have to be in place before
 * Start, because initialising the manager reads them. After that, Produce drives the counts by
 * messages while Item reads the result. An achievement is Doing until its count reaches the
 * condition, becomes Complete when collected, and turns to Skip if its world is left first.
 */
#include "game/features/AchievementMgr.h"

#include "FeatureFixture.h"

namespace {

class AchievementTest : public FeatureTest {
protected:
  static AchievementMgr& Achievements() { return AchievementMgr::Instance(); }
  // The index is the position in the world's list, counted from 0, and not the row's Index:
  // Item(100, 2) is row 3 and Item(101, 0) is row 4. The world must have rows, as the result of
  // GetInfo is dereferenced unchecked.
  static AchievementData& Item(int world, std::size_t i) { return *Achievements().GetInfo(world)->dataList.at(i); }
  // Sends one message for each product instead of a single larger amount, so a count meets its
  // condition in steps of one.
  static void Produce(int productId, int times = 1) {
    for (int i = 0; i < times; ++i)
      Send::SendMsg(SendType::AddAchievement, {std::any(AchievementType::Product), std::any(productId), std::any(1)});
  }
  static void Start() {
    LoadStandardGame();
    InitEconomy();
    Achievements().Init();
  }
  // The cells are Index, WorldID, type, text, ProductID, Condition, Profit and Difficulty. A
  // ProductID of 0 counts any product. World 100 has three rows with profits 0.5, 0.5 and 0.25.
  static constexpr const char* kRows =
      "1\t100\tProduct\tMake {0}\t1\t4\t0.5\t1\n"
      "2\t100\tProduct\tMake {0} of any\t0\t6\t0.5\t1\n"
      "3\t100\tProduct\tMake {0}\t2\t100\t0.25\t1.5\n"
      "4\t101\tProduct\tMake {0}\t1\t7\t1\t0.5\n"
      "5\t102\tProduct\tMake {0}\t1\t1\t1\t1\n"
      "6\t103\tProduct\tMake {0}\t1\t1\t1\t1\n";
};

TEST_F(AchievementTest, ConditionIsConditionTimesDifficultyTruncated) {
  LoadAchievements(kRows);
  Start();
  // 100 times 1.5 is 150. For the row in world 101, 7 times 0.5 is 3.5, and the fraction is cut
  // off to give 3.
  EXPECT_EQ(Item(100, 2).GetCondition(), 150);
  EXPECT_EQ(Item(101, 0).GetCondition(), 3);
  EXPECT_EQ(Item(100, 0).State(), AchievementState::Doing);
  EXPECT_EQ(Item(100, 0).CurValue(), 0);
}

TEST_F(AchievementTest, AnUnknownStateReopensTheAchievement) {
  LoadAchievements(kRows);
  // States 0 and 7 are not accepted, so those rows are logged and reopened. State 3 means
  // collected, so row 3 alone brings its profit of 0.25, and its negative count is read as 0.
  LocalSave::SetInt("AchievementState_1", 0);
  LocalSave::SetInt("AchievementState_2", 7);
  LocalSave::SetInt("AchievementState_3", 3);
  LocalSave::SetInt("AchievementCurValue_3", -5);
  eng::log::Capture log;
  Start();
  EXPECT_TRUE(log.containsPart("\"AchievementState_1\" holds a damaged value \"0\""));
  EXPECT_TRUE(log.containsPart("\"AchievementState_2\" holds a damaged value \"7\""));
  EXPECT_EQ(Item(100, 0).State(), AchievementState::Doing);
  EXPECT_EQ(Item(100, 1).State(), AchievementState::Doing);
  EXPECT_EQ(Item(100, 2).State(), AchievementState::Complete);
  EXPECT_EQ(Item(100, 2).CurValue(), 0);
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 0.25f);
}

TEST_F(AchievementTest, ProductsCountInTheCurrentWorldUpToTheCondition) {
  LoadAchievements(kRows);
  Start();
  MsgRecorder messages({SendType::AchievementCanComplete});
  Produce(1, 3);
  Produce(2, 2);
  EXPECT_EQ(Item(100, 0).CurValue(), 3);
  EXPECT_EQ(Item(100, 1).CurValue(), 5);  // any product
  EXPECT_EQ(Item(100, 2).CurValue(), 2);
  EXPECT_EQ(Item(101, 0).CurValue(), 0);  // another world
  EXPECT_TRUE(messages.all().empty());
  // Row 1 goes from 3 to its limit of 4 and row 2 from 5 to 6. Each sends its message once, on
  // reaching the condition, and the surplus products send no more.
  Produce(1, 3);
  EXPECT_EQ(Item(100, 0).CurValue(), 4);  // stops at its condition
  EXPECT_EQ(Item(100, 1).CurValue(), 6);
  EXPECT_EQ(messages.all().size(), 2u);
  EXPECT_EQ(Achievements().GetCanCompleteCount(), 2);
}

TEST_F(AchievementTest, CollectingAddsTheProfitToItsWorld) {
  LoadAchievements(kRows);
  Start();
  // Six products fill both rows: the first stops at 4 and the second needs all 6.
  Produce(1, 6);
  MsgRecorder messages({SendType::AchievementProfitChange});
  Item(100, 0).Complete();
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 0.5f);
  Item(100, 1).Complete();
  Item(100, 1).Complete();  // already collected
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 1.0f);
  EXPECT_EQ(messages.all().size(), 2u);
  // A world without rows has a profit of 0.
  EXPECT_EQ(Achievements().GetProfit(104), 0.0f);
  EXPECT_EQ(LocalSave::GetInt("AchievementState_1", 0), 3);
  EXPECT_EQ(Achievements().GetCanCompleteCount(), 0);
  Item(100, 2).Complete();  // not reached: nothing
  EXPECT_EQ(Item(100, 2).State(), AchievementState::Doing);
}

TEST_F(AchievementTest, FloorsTakeTheWorldsProfitOnceItPassesOne) {
  LoadAchievements(kRows);
  // A saved floor level gives the factories an income to begin with; with none, the comparisons
  // below would hold for zero times any factor.
  LocalSave::SetInt("FLOOR_LEVEL_1_1", 1);
  Start();
  const double income = Factories().FactorysPerSecondIncome;
  ASSERT_GT(income, 0.0);
  Produce(1, 6);
  Produce(2, 150);
  Item(100, 0).Complete();
  Item(100, 1).Complete();
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, income);  // a total of 1 is no bonus yet
  // The third profit raises the total from 1 to 1.25. The total is itself the factor on the income
  // and is not added to 1.
  Item(100, 2).Complete();
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, income * 1.25);
}

TEST_F(AchievementTest, ASavedBonusReachesTheFloorsInTheStartUpOrder) {
  LoadAchievements(kRows);
  LocalSave::SetInt("FLOOR_LEVEL_1_1", 1);
  Start();
  const double income = Factories().FactorysPerSecondIncome;
  // The managers are dropped, but the save and the achievement rows remain, so neither the floor
  // level nor the table is set up again.
  ISingleton::ResetAll();
  for (const char* key : {"AchievementState_1", "AchievementState_2", "AchievementState_3"}) LocalSave::SetInt(key, 3);
  LoadStandardGame();
  // This is the reverse of the order in Start, so the factories have to pick up a bonus that
  // exists before they do.
  Achievements().Init();  // as start-up does: the achievements before the factories
  InitEconomy();
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, income * 1.25);
}

TEST_F(AchievementTest, CountsReachTheSaveOnlyOnSaveGameStatesAtOnce) {
  LoadAchievements(kRows);
  Start();
  // Brings both rows to 4: the first is complete and can be collected, while the second is still
  // short of 6.
  Produce(1, 4);
  Item(100, 0).Complete();
  EXPECT_FALSE(LocalSave::HasKey("AchievementCurValue_2"));
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(LocalSave::GetInt("AchievementCurValue_2", 0), 4);
  // Raises the count of row 2 to 5 in memory only. Clearing the manager doesn't write it, so the
  // next start reads 4.
  Produce(1, 1);
  Achievements().Clear();
  ISingleton::ResetAll();
  Start();
  EXPECT_EQ(Item(100, 0).State(), AchievementState::Complete);
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 0.5f);
  EXPECT_EQ(Item(100, 1).CurValue(), 4);  // the count after the save is lost
}

TEST_F(AchievementTest, TheListShowsTheCurrentWorldAndLaterOnesUpToWorld102) {
  LoadAchievements(kRows);
  Start();
  std::vector<int> indexes;
  for (const AchievementData* data : Achievements().GetDataList()) indexes.push_back(data->refAchievement->Index);
  // The game starts in world 100, so rows 1 to 5 of worlds 100 to 102 are listed and row 6 of
  // world 103 is not.
  EXPECT_EQ(indexes, (std::vector{1, 2, 3, 4, 5}));
  Factories().SetCurWorldID(103);
  indexes.clear();
  for (const AchievementData* data : Achievements().GetDataList()) indexes.push_back(data->refAchievement->Index);
  // The current world is listed even when it lies beyond 102.
  EXPECT_EQ(indexes, (std::vector{6}));
  Factories().SetCurWorldID(101);
  indexes.clear();
  for (const AchievementData* data : Achievements().GetDataList()) indexes.push_back(data->refAchievement->Index);
  EXPECT_EQ(indexes, (std::vector{4, 5}));
}

TEST_F(AchievementTest, LeavingAWorldAbandonsItsOpenAchievementsAndKeepsTheBonus) {
  LoadAchievements(kRows);
  Start();
  Produce(1, 4);
  Item(100, 0).Complete();
  Factories().EnterNextWorld();
  EXPECT_EQ(Item(100, 0).State(), AchievementState::Complete);
  EXPECT_EQ(Item(100, 1).State(), AchievementState::Skip);
  EXPECT_EQ(Item(101, 0).State(), AchievementState::Doing);
  // The abandoned state is written as 2 at once, without a SaveGame message. Row 1 was collected
  // before the move, so it keeps both its state and its profit.
  EXPECT_EQ(LocalSave::GetInt("AchievementState_2", 0), 2);
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 0.5f);
}

TEST_F(AchievementTest, ABadMessageIsLoggedAndIgnored) {
  LoadAchievements(kRows);
  Start();
  eng::log::Capture log;
  // The product is a double where an int is expected, and the amount is absent. The handler has to
  // log this without letting an exception out of SendMsg or changing a count.
  Send::SendMsg(SendType::AddAchievement, {std::any(AchievementType::Product), std::any(1.0)});
  EXPECT_GE(log.count(eng::log::Level::Error), 1u);
  EXPECT_EQ(Item(100, 0).CurValue(), 0);
}

} // namespace
