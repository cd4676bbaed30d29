/*
 * Feeds each table class hand-written lines and checks that every cell tested lands in its member
 * with the right type. The heading is built from the class's own kColumns, so the cells in the
 * literals follow that order and have to change with it. Rows are stored in one static cache per
 * class, and the references the tests hold point into it, which makes the order of loading,
 * checking and clearing matter.
 */
#include "DataFixture.h"

#include <string>

namespace {

class RefTablesTest : public DataTest {
protected:
  // A tab goes before each column but the first, told by the heading still being empty, so columns
  // A and B give "A\tB" with no tab at either end.
  template <class Row>
  static std::string Header() {
    std::string header;
    for (std::string_view column : Row::kColumns) header += (header.empty() ? "" : "\t") + std::string(column);
    return header;
  }
  // Loads one line under the class's own column layout and returns the row stored under key.
  template <class Row, class Key>
  static const Row& LoadLine(std::string_view line, const Key& key) {
    Load<Row>(Table(Header<Row>(), line));
    const Row* row = Row::cacheMap.find(key);
    if (!row) ADD_FAILURE() << "no row " << key;
    static const Row none;
    return row ? *row : none;
  }
};

// Every column a class reads is in its layout and every column of its layout is read: a row with exactly the
// layout loads without a word, and taking any one column away is noticed.
TEST_F(RefTablesTest, EachClassReadsExactlyItsColumns) {
  AllTables::ForEach([]<class Row>() {
    // The same checks run for each class, so the trace puts the table's name into a failure
    // message.
    SCOPED_TRACE(D2TableMgr::TableName<Row>());
    // The key has to be the first column of the layout, because the lines below put their only
    // filled cell there.
    EXPECT_EQ(Row::kColumns.front(), Row().GetFirstKeyName());
    {
      eng::log::Capture log;
      // The cell "1" serves as a number and also as a text key, so one line fits all the classes.
      Load<Row>(Table(Header<Row>(), "1\t"));  // one key cell, every other cell empty
      EXPECT_EQ(log.count(eng::log::Level::Error), 0u);
      EXPECT_EQ(Row::cacheMap.size(), 1u);
    }
    for (std::string_view dropped : Row::kColumns) {
      // Each kept name is followed by a tab and "Spare" then takes the last place, so the heading
      // has as many columns as before and only the dropped name is missing.
      std::string header;
      for (std::string_view column : Row::kColumns)
        if (column != dropped) header += std::string(column) + "\t";
      // The cache is emptied first, so that the row of an earlier pass with the same key plays no
      // part in this one.
      Row::cacheMap.clear();
      eng::log::Capture log;
      Load<Row>(Table(header + "Spare", "1\t\t\t\t\t\t\t\t\t\t\t\t"));
      EXPECT_TRUE(log.containsPart("第3行第" + std::string(dropped) + "列数据填写错误")) << dropped;
    }
    Row::cacheMap.clear();
  });
}

TEST_F(RefTablesTest, FloorRow) {
  // Enumeration names are matched without regard to case: "icecream" gives ProductType::IceCream.
  const RefFloor& f = LoadLine<RefFloor>("12\t2\t3\t90\tIceCreamMachine\t5\ticecream\t4", 12);
  EXPECT_EQ(f.FloorID, 12);
  EXPECT_EQ(f.Factory, 2);
  EXPECT_EQ(f.GrindRate, 3);
  EXPECT_EQ(f.UnlockTime, 90.0f);
  EXPECT_EQ(f.FactoryType, FactoryType::IceCreamMachine);
  EXPECT_EQ(f.ProductID, 5);
  EXPECT_EQ(f.ProductType, ProductType::IceCream);
  EXPECT_EQ(f.TipModel, 4);
  // This ends the life of the row that f refers to, so the checks on f have to come before it.
  RefFloor::cacheMap.clear();
  // UnlockTime is a float but its cell is read as a whole number: "90" gives 90, while "2.5" is no
  // whole number and leaves 0.
  EXPECT_EQ((LoadLine<RefFloor>("13\t2\t3\t2.5\t1\t5\t1\t4", 13).UnlockTime), 0.0f);  // whole minutes only
  // An empty enumeration cell gives 0 even where 0 names no member.
  EXPECT_EQ((LoadLine<RefFloor>("14\t2\t3\t0\t\t5\t\t4", 14).FactoryType), FactoryType{});
}

TEST_F(RefTablesTest, ProductUnitsWorldAndMapRows) {
  const RefProduct& p = LoadLine<RefProduct>("25\t0.55", 25);
  EXPECT_EQ(p.Lv, 25);
  EXPECT_FLOAT_EQ(p.Speed, 0.55f);
  const RefUnits& u = LoadLine<RefUnits>("0\tK", 0);
  EXPECT_EQ(u.Part, "K");
  // Zero is an ordinary key, and GetRef hands out the address of the stored row instead of a copy.
  EXPECT_EQ(RefUnits::GetRef(0), &u);
  const RefWorld& w = LoadLine<RefWorld>("100\t1\tSunny Valley\t1\t6", 100);
  EXPECT_EQ(w.WorldID, 1);
  EXPECT_EQ(w.WorldName, "Sunny Valley");
  EXPECT_EQ(w.StartFactory, 1);
  EXPECT_EQ(w.EndFactory, 6);
  const RefMap& m = LoadLine<RefMap>("3\tFactory_1_1\tTrue\tIceCreamMachine", 3);
  EXPECT_EQ(m.MapName, "Factory_1_1");
  // The cell is written "True" with a capital and still reads as true.
  EXPECT_TRUE(m.ShowZoo);
  EXPECT_EQ(m.FactoryType, FactoryType::IceCreamMachine);
}

TEST_F(RefTablesTest, AWorldNameColumnIsNotTheMapNameColumn) {
  eng::log::Capture log;
  Load<RefWorld>(Table("Index\tWorldID\tWorldName\tStartFactory\tEndFactory", "100\t1\tSunny\t1\t6\n101\t2\tSnow\t7\t9"));
  ASSERT_EQ(RefWorld::cacheMap.size(), 2u);
  EXPECT_EQ(RefWorld::GetRef(100)->WorldName, "");
  EXPECT_TRUE(log.contains("表\"RefWorld\"：第3行第MapName列数据填写错误: "));
  EXPECT_TRUE(log.contains("表\"RefWorld\"：第4行第MapName列数据填写错误: "));
}

TEST_F(RefTablesTest, CeoSkillBoostAndShopRows) {
  const RefCEO& c = LoadLine<RefCEO>("1\tMia Swirl\t3,7\t10\t2\tceo_1\tLoves sprinkles\t4\tTower", 1);
  EXPECT_EQ(c.Name, "Mia Swirl");
  // The list stays one text when loaded; splitting it at the comma is left to whoever reads it.
  EXPECT_EQ(c.Skills, "3,7");
  EXPECT_EQ(c.Probability, 10);
  EXPECT_EQ(c.Cost, 2);
  EXPECT_EQ(c.Icon, "ceo_1");
  EXPECT_EQ(c.Desc, "Loves sprinkles");
  EXPECT_EQ(c.BuildingID, 4);
  EXPECT_EQ(c.BuildingName, "Tower");
  const RefCEOSkill& s = LoadLine<RefCEOSkill>("3\tfloortime\tBuild time {0}%\t-0.05", 3);
  EXPECT_EQ(s.CEOSkillType, CEOSkillType::FloorTime);
  // Placeholders in a description are stored as written and are not filled in on loading.
  EXPECT_EQ(s.Desc, "Build time {0}%");
  // Decimal cells such as -0.05 have no exact binary form, so they are compared with a small
  // tolerance; 10 is exact and can be compared directly.
  EXPECT_FLOAT_EQ(s.Add, -0.05f);
  const RefBoost& b = LoadLine<RefBoost>("2\t3\t10\t600\tboost_10", 2);
  EXPECT_EQ(b.BoostType, BoostType::Boost_x10);
  EXPECT_EQ(b.Multiple, 10.0f);
  EXPECT_EQ(b.Time, 600);
  EXPECT_EQ(b.IconStr, "boost_10");
  const RefShop& sh = LoadLine<RefShop>("7\tDiamond\tBoost\t40\t2\tx10 for 10 min", 7);
  EXPECT_EQ(sh.UnLockType, UnLockType::Diamond);
  EXPECT_EQ(sh.ItemType, ItemType::Boost);
  EXPECT_EQ(sh.Param, 40);
  EXPECT_EQ(sh.Value, 2);
  EXPECT_EQ(sh.Desc, "x10 for 10 min");
}

TEST_F(RefTablesTest, MissionSpinUpgradeAndAchievementRows) {
  const RefMission& m = LoadLine<RefMission>("4\tReachFloor\tSingle\t2\t5\tFactory {0}: floor {1}\tDiamond\t5", 4);
  EXPECT_EQ(m.MissionType, MissionType::ReachFloor);
  EXPECT_EQ(m.MissionMethod, MissionMethod::Single);
  EXPECT_EQ(m.FactorId, 2);
  EXPECT_EQ(m.Condition, 5);
  EXPECT_EQ(m.Desc, "Factory {0}: floor {1}");
  EXPECT_EQ(m.RewardType, RewardType::Diamond);
  EXPECT_EQ(m.RewardValue, 5);
  const RefSpin& s = LoadLine<RefSpin>("1\tCoin\t600\t30", 1);
  EXPECT_EQ(s.RewardType, RewardType::Coin);
  EXPECT_EQ(s.Value, 600);
  EXPECT_EQ(s.Probability, 30);
  // This line has eleven cells, the most of the rows here, mixing texts, whole numbers, fractions
  // and enumeration names; a shift by one column would show in several checks.
  const RefUpgrade& u =
      LoadLine<RefUpgrade>("11\t100\tEpic\tFaster belts\tup_belt\tBelts {0}\t50\t0.1\tConveyorSpeed\t10\t5", 11);
  EXPECT_EQ(u.WorldID, 100);
  EXPECT_EQ(u.UpgradeType, UpgradeType::Epic);
  EXPECT_EQ(u.Name, "Faster belts");
  EXPECT_EQ(u.Icon, "up_belt");
  EXPECT_EQ(u.Desc, "Belts {0}");
  EXPECT_EQ(u.BaseCost, 50);
  EXPECT_FLOAT_EQ(u.Profit, 0.1f);
  EXPECT_EQ(u.ProfitType, ProfitType::ConveyorSpeed);
  EXPECT_EQ(u.Max, 10);
  EXPECT_FLOAT_EQ(u.GrindRate, 5.0f);
  const RefAchievement& a = LoadLine<RefAchievement>("2\t100\tProduct\tMake {0} cones\t3\t100\t0.5\t1.5", 2);
  EXPECT_EQ(a.WorldID, 100);
  EXPECT_EQ(a.AchievementType, AchievementType::Product);
  EXPECT_EQ(a.Desc, "Make {0} cones");
  EXPECT_EQ(a.ProductID, 3);
  EXPECT_EQ(a.Condition, 100);
  EXPECT_FLOAT_EQ(a.Profit, 0.5f);
  EXPECT_FLOAT_EQ(a.Difficulty, 1.5f);
}

TEST_F(RefTablesTest, TipSignTaskAndLanguageRows) {
  const RefTipGift& g = LoadLine<RefTipGift>("1\tCash\tA tip for you", 1);
  EXPECT_EQ(g.TipGiftType, TipGiftType::Cash);
  EXPECT_EQ(g.Desc, "A tip for you");
  const RefTipGuide& t = LoadLine<RefTipGuide>("2\tSpin\ttip_spin\tSpin the wheel!\tRandom\t45.5", 2);
  EXPECT_EQ(t.TipGuideType, TipGuideType::Spin);
  EXPECT_EQ(t.IconStr, "tip_spin");
  EXPECT_EQ(t.Desc, "Spin the wheel!");
  EXPECT_EQ(t.TipGuildShowType, TipGuildShowType::Random);
  EXPECT_FLOAT_EQ(t.Time, 45.5f);
  const RefTipNews& n = LoadLine<RefTipNews>("1\tNew flavour\tMint is here", 1);
  EXPECT_EQ(n.Title, "New flavour");
  EXPECT_EQ(n.Desc, "Mint is here");
  const RefSign& sg = LoadLine<RefSign>("3\tItem\t2", 3);
  EXPECT_EQ(sg.RewardType, RewardType::Item);
  EXPECT_EQ(sg.RewardNum, 2);
  const RefTask& tk = LoadLine<RefTask>("9\tGameTimes\t4", 9);
  EXPECT_EQ(tk.TaskType, TaskType::GameTimes);
  EXPECT_EQ(tk.Condition, 4);
  // RefLanguage is keyed by text, so the key is passed as a std::string, where the other tables
  // use whole numbers.
  const RefLanguage& l = LoadLine<RefLanguage>("Hello\t你好", std::string("Hello"));
  EXPECT_EQ(l.Key, "Hello");
  EXPECT_EQ(l.CN, "你好");
}

TEST_F(RefTablesTest, GetRefOfAKeyNotInTheTable) {
  Load<RefUnits>(Table(Header<RefUnits>(), "0\tK\n1\tM"));
  eng::log::Capture log;
  EXPECT_EQ(RefUnits::GetRef(0)->Part, "K");
  // A key without a row gives a null pointer and an error in the log, so callers have to check
  // before they dereference.
  EXPECT_EQ(RefUnits::GetRef(7), nullptr);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "error RefUnits key:7"));
  // No floor rows are loaded in this test, so this covers an empty cache and a negative key
  // together.
  EXPECT_EQ(RefFloor::GetRef(-3), nullptr);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "error RefFloor key:-3"));
}

} // namespace
