/*
 * Checks research upgrades from table rows to purchase: the summed bonuses, prices, texts, offers
 * and window lists. Each test loads its own research rows, saves levels where it needs them, and
 * only then calls Init on the one shared UpgradeMgr. After that it changes levels, balances or the
 * current world and reads the answers again, so the results have to follow live state. The world
 * rows come from the fixture and are the same for all tests.
 */
#include "game/model/UpgradeMgr.h"

#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"

#include "ModelFixture.h"

namespace {

// Column order for the research rows below; a row needs all eleven tab-separated values in this
// order.
constexpr std::string_view kFields =
    "Index\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate";

// Research rows name a world by the Index column here (100 to 103), not by its WorldID column (1
// to 4). World 0 has no row and stands for research that belongs to no single world.
class UpgradeTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    Load<RefWorld>(Table("Index\tWorldID\tMapName\tStartFactory\tEndFactory",
                         "100\t1\tSunny Valley\t1\t6\n"
                         "101\t2\tFrosty Peaks\t7\t12\n"
                         "102\t3\tCandy Coast\t13\t18\n"
                         "103\t4\tFar Away\t19\t24\n"));
  }
  static void LoadResearch(std::string_view rows) { Load<RefUpgrade>(Table(kFields, rows)); }
  static UpgradeMgr& Research() { return UpgradeMgr::Instance(); }
  // Gives a reference into upgradeDic itself, so SetLv on it changes what the manager sums and
  // counts. An unknown index throws, which fails the test instead of reading a missing entry.
  static UpgradeInfo& Item(int index) {
    for (auto& [type, list] : Research().upgradeDic)
      for (UpgradeInfo& info : list)
        if (info.refUpgrade.Index == index) return info;
    throw std::out_of_range("no research " + std::to_string(index));
  }
  // Keeps the order of the list, so comparisons check the sorting as well as the contents.
  static std::vector<int> Indexes(const std::vector<UpgradeInfo*>& list) {
    std::vector<int> indexes;
    for (const UpgradeInfo* info : list) indexes.push_back(info->refUpgrade.Index);
    return indexes;
  }
};

TEST_F(UpgradeTest, BonusesSumOverTheCurrentWorldAndWorldZero) {
  LoadResearch("1\t100\tCommon\tA\ti\t-\t1\t0.05\tRevenue\t25\t1\n"
               "2\t100\tCommon\tB\ti\t-\t1\t0.05\tRevenue\t25\t1\n"
               "3\t101\tCommon\tC\ti\t-\t1\t0.05\tRevenue\t25\t1\n"
               "4\t0\tEpic\tD\ti\t-\t1\t0.1\tRevenue\t25\t1\n"
               "5\t100\tCommon\tE\ti\t-\t1\t0.5\tProductPrice\t25\t1\n");
  LocalSave::SetInt("1_UpgradeLv", 3);
  LocalSave::SetInt("2_UpgradeLv", 2);
  LocalSave::SetInt("3_UpgradeLv", 10);
  LocalSave::SetInt("5_UpgradeLv", 1);
  Research().Init();
  // 3 × 0.05 + 2 × 0.05 = 0.25; row 3 is left out despite its ten levels, because it belongs to
  // world 101.
  EXPECT_FLOAT_EQ(Research().GetProfit(ProfitType::Revenue), 0.25f);
  EXPECT_FLOAT_EQ(Research().GetProfit(ProfitType::ProductPrice), 0.5f);
  EXPECT_EQ(Research().GetProfit(ProfitType::ConveyorSpeed), 0.0f);
  Item(4).SetLv(2);
  // The world 0 row adds 2 × 0.1 to the 0.25.
  EXPECT_FLOAT_EQ(Research().GetProfit(ProfitType::Revenue), 0.45f);
  FactoryMgr::Instance().SetCurWorldID(101);
  // Now row 3 counts instead of rows 1 and 2: 10 × 0.05 + 2 × 0.1 = 0.7. The only ProductPrice row
  // stays behind in world 100.
  EXPECT_FLOAT_EQ(Research().GetProfit(ProfitType::Revenue), 0.7f);
  EXPECT_EQ(Research().GetProfit(ProfitType::ProductPrice), 0.0f);
}

TEST_F(UpgradeTest, CommonResearchCostFollowsTenToThePowerInStraightPieces) {
  LoadResearch("1\t100\tCommon\tA\ti\t-\t100\t0.1\tProductPrice\t25\t1\n"
               "2\t101\tCommon\tB\ti\t-\t100\t0.1\tProductPrice\t25\t1\n"
               "3\t100\tCommon\tC\ti\t-\t20\t0.02\tResearchCost\t100\t4.3\n");
  Research().Init();
  struct Case {
    int lv;
    double cost;
  };
  // Tolerances are a millionth of the price, since an absolute one would mean nothing at 10^60.
  for (const Case c : {Case{0, 186.0}, Case{1, 1720.0}, Case{2, 15800.0}}) {
    Item(1).SetLv(c.lv);
    Item(2).SetLv(c.lv);
    EXPECT_NEAR(Item(1).GetCost(), c.cost, c.cost * 1e-6) << c.lv;
    // A world starting at factory 7 prices its research 10^60 times higher.
    EXPECT_NEAR(Item(2).GetCost(), c.cost * 1e60, c.cost * 1e54) << c.lv;
  }
  Item(1).SetLv(0);
  Item(3).SetLv(5);  // research 10 % cheaper
  EXPECT_NEAR(Item(1).GetCost(), 186.0 * 0.9, 1e-3);
  // Beyond 100 % research is free, never paid for.
  Item(3).SetLv(60);
  // 60 × 0.02 = 1.2 would leave a factor of -0.2, so the price has to stop at zero or buying would
  // add gold.
  EXPECT_EQ(Item(1).GetCost(), 0.0);
}

// Epic prices rise by a fixed step, not by a power: BaseCost 20 plus GrindRate 5 for each level
// held.
TEST_F(UpgradeTest, EpicResearchCostGrowsByItsRate) {
  LoadResearch("1\t0\tEpic\tA\ti\t-\t20\t0.25\tProductPrice\t10\t5\n");
  Research().Init();
  std::vector<double> costs;
  for (int lv = 0; lv < 3; ++lv) {
    Item(1).SetLv(lv);
    costs.push_back(Item(1).GetCost());
  }
  EXPECT_EQ(costs, (std::vector<double>{20, 25, 30}));
}

TEST_F(UpgradeTest, BonusTextsByType) {
  LoadResearch("1\t100\tCommon\tA\ti\t-\t1\t0.1\tConveyorSpeed\t25\t1\n"
               "2\t100\tCommon\tB\ti\t-\t1\t0.5\tAutoCollectTime\t25\t1\n"
               "3\t100\tCommon\tC\ti\t-\t1\t0.02\tResearchCost\t25\t1\n"
               "4\t100\tCommon\tD\ti\t-\t1\t0.5\tBoostTime\t25\t1\n"
               "5\t100\tCommon\tE\ti\t-\t1\t0.125\tFreeCash\t25\t1\n");
  LocalSave::SetInt("1_UpgradeLv", 3);
  LocalSave::SetInt("2_UpgradeLv", 2);
  LocalSave::SetInt("3_UpgradeLv", 5);
  LocalSave::SetInt("4_UpgradeLv", 3);
  LocalSave::SetInt("5_UpgradeLv", 2);
  Research().Init();
  struct Case {
    int index;
    int lv;
    std::string text;
  };
  // Level 0 asks for the text at the current level, any other number for the text at that level.
  // Row 1 is saved at 3, so 0 gives 3 × 0.1 = 30 %, while 1 gives 10 %. Research cost shows a
  // minus because its bonus lowers a price.
  for (const Case& c : {Case{1, 0, "+30%"}, Case{2, 0, "+1 min"}, Case{3, 0, "-10%"}, Case{4, 0, "+1.5 min"},
                        Case{5, 0, "+25%"}, Case{1, 1, "+10%"}, Case{3, 20, "-40%"}})
    EXPECT_EQ(Item(c.index).GetProfitStr(c.lv), c.text) << c.index << " " << c.lv;
}

TEST_F(UpgradeTest, AFreeLevelIsOfferedOnlyForReachableResearchThePlayerCannotPay) {
  LoadResearch("1\t100\tCommon\tA\ti\t-\t100\t0.1\tProductPrice\t2\t1\n"
               "2\t101\tCommon\tB\ti\t-\t100\t0.1\tProductPrice\t2\t1\n"
               "3\t0\tEpic\tC\ti\t-\t20\t0.1\tProductPrice\t2\t5\n");
  Research().Init();
  EXPECT_EQ(Item(1).CanFreeUpgradeCount(), 1);
  EXPECT_EQ(Item(2).CanFreeUpgradeCount(), 0);  // another world
  EXPECT_EQ(Item(3).CanFreeUpgradeCount(), 1);
  EXPECT_EQ(Research().GetCanUpgradeCount(), 0);
  CurrencyMgr::Instance().SetGold(187.0);  // the price is 186 and a little, in single precision
  // Exactly the epic price at level 0: a balance equal to the price is enough.
  CurrencyMgr::Instance().SetDiamond(20.0);
  EXPECT_TRUE(Item(1).CanUpgrade());
  EXPECT_EQ(Item(1).CanFreeUpgradeCount(), 0);  // affordable
  EXPECT_EQ(Item(3).CanFreeUpgradeCount(), 0);
  EXPECT_EQ(Research().GetCanUpgradeCount(), 2);
  // Max is 2 here. The next price would be far above 187 gold, so the missing free offer below
  // comes from the top level, not from being able to pay.
  Item(1).SetLv(2);
  EXPECT_TRUE(Item(1).IsMax());
  EXPECT_FALSE(Item(1).CanUpgrade());
  EXPECT_EQ(Item(1).CanFreeUpgradeCount(), 0);  // at the top
  EXPECT_FLOAT_EQ(Item(1).GetLvProgress(), 1.0f);
}

// With Max 0, dividing level by maximum would be 0 / 0; progress has to read as full instead. The
// large balance rules out lack of gold as the reason for the refusal.
TEST_F(UpgradeTest, AResearchWithoutLevelsIsCompleteNotNaN) {
  LoadResearch("1\t100\tCommon\tA\ti\t-\t100\t0.1\tProductPrice\t0\t1\n");
  Research().Init();
  CurrencyMgr::Instance().SetGold(1e9);
  EXPECT_TRUE(Item(1).IsMax());
  EXPECT_EQ(Item(1).GetLvProgress(), 1.0f);
  EXPECT_FALSE(Item(1).CanUpgrade());
  EXPECT_EQ(Item(1).CanFreeUpgradeCount(), 0);
}

// Without a world row the price comes out as 0, which any balance covers, so the refusal cannot
// rest on the price alone.
TEST_F(UpgradeTest, CommonResearchOfAWorldWithoutARowCannotBeBought) {
  LoadResearch("1\t0\tCommon\tA\ti\t-\t100\t0.1\tProductPrice\t25\t1\n"
               "2\t104\tCommon\tB\ti\t-\t100\t0.1\tProductPrice\t25\t1\n");
  Research().Init();
  CurrencyMgr::Instance().SetGold(1e9);
  // Starts after Init, so the error it catches comes from the calls below.
  eng::log::Capture log;
  for (const int index : {1, 2}) {
    EXPECT_EQ(Item(index).GetCost(), 0.0) << index;
    EXPECT_FALSE(Item(index).CanUpgrade()) << index;
    EXPECT_EQ(Item(index).CanFreeUpgradeCount(), 0) << index;
  }
  EXPECT_EQ(Research().GetCanUpgradeCount(), 0);
  EXPECT_TRUE(log.contains("error RefWorld key:104"));
}

TEST_F(UpgradeTest, BuyingPaysAsASpendAndAnnouncesTheRefresh) {
  LoadResearch("1\t100\tCommon\tA\ti\t-\t100\t0.1\tProductPrice\t25\t1\n"
               "2\t0\tEpic\tB\ti\t-\t20\t0.25\tProductPrice\t10\t5\n");
  Research().Init();
  CurrencyMgr::Instance().SetGold(1000.0);
  CurrencyMgr::Instance().SetDiamond(100.0);
  // Recording starts once the balances are set, so only the purchases are counted.
  MsgRecorder refreshes({SendType::ResearchRefresh});
  MsgRecorder missions({SendType::MissionValueAdd});

  Item(1).Upgrade(false);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 814.0);
  EXPECT_EQ(Item(1).Lv(), 1);
  EXPECT_EQ(LocalSave::GetInt("1_UpgradeLv", 0), 1);
  ASSERT_EQ(missions.all().size(), 1u);
  // A purchase is spending: it never moves an earnings mission backwards.
  EXPECT_EQ(std::any_cast<MissionType>(missions.all()[0].args[0]), MissionType::Spend);
  EXPECT_NEAR(std::any_cast<double>(missions.all()[0].args[1]), 186.0, 1e-3);

  Item(2).Upgrade(false);
  // The free level costs nothing: diamonds drop by the first 20 only, though the level reaches 2.
  // It still announces a refresh, making three, and neither epic level reports to the missions.
  Item(2).Upgrade(true);
  EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 80.0);
  EXPECT_EQ(Item(2).Lv(), 2);
  EXPECT_EQ(refreshes.all().size(), 3u);
  EXPECT_EQ(missions.all().size(), 1u);
}

// Common research is filtered by world, leaving out world 0 and 103, while Epic research is listed
// whatever its world. Being listed is not being unlocked: row 3 shows in world 100 but unlocks
// only once 101 is current.
TEST_F(UpgradeTest, TheWindowListsThisWorldAndLaterOnesUpTo102) {
  LoadResearch("1\t100\tCommon\tA\ti\t-\t1\t0.1\tProductPrice\t25\t1\n"
               "2\t0\tCommon\tB\ti\t-\t1\t0.1\tProductPrice\t25\t1\n"
               "3\t101\tCommon\tC\ti\t-\t1\t0.1\tProductPrice\t25\t1\n"
               "4\t102\tCommon\tD\ti\t-\t1\t0.1\tProductPrice\t25\t1\n"
               "5\t103\tCommon\tE\ti\t-\t1\t0.1\tProductPrice\t25\t1\n"
               "6\t0\tEpic\tF\ti\t-\t1\t0.1\tProductPrice\t25\t1\n"
               "7\t101\tEpic\tG\ti\t-\t1\t0.1\tProductPrice\t25\t1\n");
  Research().Init();
  EXPECT_EQ(Indexes(Research().GetTypeList(UpgradeType::Common)), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(Indexes(Research().GetTypeList(UpgradeType::Epic)), (std::vector<int>{6, 7}));
  EXPECT_TRUE(Item(1).IsUnLock());
  EXPECT_TRUE(Item(2).IsUnLock());
  EXPECT_FALSE(Item(3).IsUnLock());
  FactoryMgr::Instance().SetCurWorldID(101);
  EXPECT_EQ(Indexes(Research().GetTypeList(UpgradeType::Common)), (std::vector<int>{3, 4}));
  EXPECT_TRUE(Item(3).IsUnLock());
}

// No Epic row is loaded at all, so asking for that kind has to give an empty list rather than
// fail.
TEST_F(UpgradeTest, NoResearchOfAKindListsNothing) {
  LoadResearch("1\t100\tCommon\tA\ti\t-\t1\t0.1\tProductPrice\t25\t1\n");
  Research().Init();
  EXPECT_TRUE(Research().GetTypeList(UpgradeType::Epic).empty());
}

} // namespace
