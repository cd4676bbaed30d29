/*
 * Checks how typed row classes are filled from parsed text, using two probe classes made for the
 * purpose. Load parses the text, builds a row object per line through LoadByLine and stores it in
 * the class's static cacheMap under its key column, where GetRef finds it. Most unreadable cells
 * fall back to a default, but a bad enumeration value costs the whole row. The messages are
 * compared word for word, with their line counters.
 */
#include "DataFixture.h"

#include <string>
#include <vector>

// A row class reading one column of each kind; key column I.
class RefProbe : public RefTable<RefProbe> {
public:
  std::string GetFirstKeyName() const override { return "I"; }
  void LoadByLine(const TableRow& row, int _line) override {
    // Has to come first: the getters below are given only a column name and depend on the row and
    // line passed to the base here.
    RefBase::LoadByLine(row, _line);
    I = GetInt("I");
    F = GetFloat("F");
    B = GetBool("B");
    S = GetString("S");
    E = GetEnum<BoostType>("E");
  }
  // The starting values differ from the defaults that the getters give (0, 0, false, empty,
  // Boost_x2), so a test can tell a defaulted column from one that was not read.
  int I = -1;
  float F = -1.0f;
  bool B = true;
  std::string S = "unset";
  BoostType E = BoostType::Boost_x1000;
};

// A second probe for a list column, keyed by Id.
class RefListProbe : public RefTable<RefListProbe> {
public:
  std::string GetFirstKeyName() const override { return "Id"; }
  void LoadByLine(const TableRow& row, int _line) override {
    RefBase::LoadByLine(row, _line);
    L = GetList<int>("L");
  }
  std::vector<int> L;
};

namespace {

class RefBaseTest : public DataTest {
protected:
  // The probes' caches are static too, and rows left in them would show up in the next test.
  void TearDown() override {
    RefProbe::cacheMap.clear();
    RefListProbe::cacheMap.clear();
    DataTest::TearDown();
  }
  // Needs a loaded row, since front() has no meaning on an empty cache. The reference is good
  // until the cache is cleared or reloaded.
  static const RefProbe& OnlyRow() {
    EXPECT_EQ(RefProbe::cacheMap.size(), 1u);
    return RefProbe::cacheMap.front().value;
  }
};

TEST_F(RefBaseTest, CellsReadAsTheirTypes) {
  Load<RefProbe>(Table("I\tF\tB\tS\tE", "7\t0.55\tTRUE\t Chocolate chip \tboost_x10"));
  const RefProbe& row = OnlyRow();
  EXPECT_EQ(row.I, 7);
  EXPECT_FLOAT_EQ(row.F, 0.55f);
  EXPECT_TRUE(row.B);
  EXPECT_EQ(row.S, "Chocolate chip");
  EXPECT_EQ(row.E, BoostType::Boost_x10);
  EXPECT_EQ(row.line, 3);
  EXPECT_NE(RefProbe::GetRef(7), nullptr);
}

TEST_F(RefBaseTest, EmptyAndUnreadableCellsGiveTheDefaults) {
  eng::log::Capture log;
  // Unlike a bad bool, unreadable numbers and empty cells fall back silently; the error count
  // below holds the loader to that.
  Load<RefProbe>(Table("I\tF\tB\tS\tE", "2.5\t1.5.0\t\t\t\n"));
  const RefProbe& row = OnlyRow();
  EXPECT_EQ(row.I, 0);
  EXPECT_EQ(row.F, 0.0f);
  EXPECT_FALSE(row.B);
  EXPECT_EQ(row.S, "");
  EXPECT_EQ(row.E, BoostType::Boost_x2);
  EXPECT_EQ(log.count(eng::log::Level::Error), 0u);
  EXPECT_NE(RefProbe::GetRef(0), nullptr);  // "2.5" is no key: the row sits under 0
}

TEST_F(RefBaseTest, ABoolThatIsNeitherTrueNorFalseIsLoggedAndFalse) {
  eng::log::Capture log;
  Load<RefProbe>(Table("I\tF\tB\tS\tE", "1\t0\tyes\ts\t0"));
  EXPECT_FALSE(OnlyRow().B);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "表\"RefProbe\"：第3行第B列数据填写错误: yes"));
}

TEST_F(RefBaseTest, AMissingColumnLogsPerRowAndUsesTheDefault) {
  eng::log::Capture log;
  // Column F is absent from the field line, so each row logs its own error, at counters 3 and 4,
  // and is still stored.
  Load<RefProbe>(Table("I\tB\tS\tE", "1\ttrue\ts\t0\n2\tfalse\tt\t1"));
  ASSERT_EQ(RefProbe::cacheMap.size(), 2u);
  EXPECT_EQ(RefProbe::GetRef(1)->F, 0.0f);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "表\"RefProbe\"：第3行第F列数据填写错误: "));
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "表\"RefProbe\"：第4行第F列数据填写错误: "));
}

TEST_F(RefBaseTest, ABadEnumerationCellDropsOnlyItsRow) {
  eng::log::Capture log;
  // The blank line between the rows does not count: the failing row is the second stored, counter 4.
  Load<RefProbe>(Table("I\tF\tB\tS\tE", "1\t0\ttrue\ta\tBoost_x2\n \n2\t0\ttrue\tb\tBoost_x3\n3\t0\ttrue\tc\t8"));
  ASSERT_EQ(RefProbe::cacheMap.size(), 2u);
  EXPECT_EQ(RefProbe::GetRef(3)->E, BoostType::Boost_x1000);
  // The dropped row used up counter 4, so the row after it has 5 although it is only the second in
  // the cache.
  EXPECT_EQ(RefProbe::GetRef(3)->line, 5);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "BoostType has no member \"Boost_x3\""));
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "probe表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"));
  EXPECT_TRUE(log.contains(eng::log::Level::Info, "LoadTable:<probe> end !!! cnt:2"));
}

TEST_F(RefBaseTest, AMissingEnumerationColumnFailsEveryRow) {
  eng::log::Capture log;
  // An empty enumeration cell reads as a default, but a missing column does not: each row fails
  // and the cache stays empty.
  Load<RefProbe>(Table("I\tF\tB\tS", "1\t0\ttrue\ta\n2\t0\ttrue\tb"));
  EXPECT_TRUE(RefProbe::cacheMap.empty());
  EXPECT_TRUE(log.contains("表\"RefProbe\"：第3行第E列数据填写错误: "));
  EXPECT_TRUE(log.contains("probe表第3行解析错误 字段填写错误或是枚举不存在或是存在空行"));
  EXPECT_TRUE(log.contains("probe表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"));
  EXPECT_TRUE(log.contains("LoadTable:<probe> end !!! cnt:0"));
}

TEST_F(RefBaseTest, ALaterRowWithTheSameKeyReplacesTheEarlierInItsPlace) {
  // S stands first so that the row names a, b and c differ and the parser keeps all three lines.
  // The clash comes later, on key 5 in column I: c takes over a's slot, which gives the order c,
  // b.
  Load<RefProbe>(Table("S\tI\tF\tB\tE", "a\t5\t0\ttrue\t0\nb\t6\t0\ttrue\t0\nc\t5\t0\ttrue\t0"));
  ASSERT_EQ(RefProbe::cacheMap.size(), 2u);
  std::vector<std::string> order;
  for (const auto& entry : RefProbe::cacheMap) order.push_back(entry.value.S);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b"}));
}

TEST_F(RefBaseTest, GetRefOfAMissingKeyLogsAndGivesNothing) {
  eng::log::Capture log;
  EXPECT_EQ(RefProbe::GetRef(42), nullptr);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "error RefProbe key:42"));
}

TEST_F(RefBaseTest, ListsSplitAtSemicolonsAndLeaveOutBadPieces) {
  eng::log::Capture log;
  // The bad piece x is left out and logged, while 3 and 5 stay. The empty cell of row 2 gives an
  // empty list.
  Load<RefListProbe>(Table("Id\tL", "1\t3;x;5\n2\t\n"));
  ASSERT_EQ(RefListProbe::cacheMap.size(), 2u);
  EXPECT_EQ(RefListProbe::GetRef(1)->L, (std::vector<int>{3, 5}));
  EXPECT_TRUE(RefListProbe::GetRef(2)->L.empty());
  EXPECT_TRUE(log.contains("ParseValue type:int, value:x, failed: not a int"));
  EXPECT_TRUE(log.contains("表\"RefListProbe\"：第3行第L列数据填写错误: x"));
}

TEST_F(RefBaseTest, ListsFromAGivenText) {
  eng::log::Capture log;
  EXPECT_EQ(RefBase::GetList<int>("3,7", ','), (std::vector<int>{3, 7}));
  // Pieces are trimmed, so " 7 " reads as 7. The message quotes the whole text, not just the
  // failing piece.
  EXPECT_EQ(RefBase::GetList<int>("3, 7 ,x", ','), (std::vector<int>{3, 7}));
  EXPECT_TRUE(log.contains("字符串转换失败,原字符串为3, 7 ,x"));
  EXPECT_TRUE(RefBase::GetList<int>("", ',').empty());
  EXPECT_TRUE(log.contains("原字符串：为空"));
}

TEST_F(RefBaseTest, ParseValueByType) {
  eng::log::Capture log;
  // An empty text is a valid default, not a failure; an empty optional is kept for text that
  // cannot be read, such as Ruby.
  EXPECT_EQ(RefBase::ParseValue<std::string>(""), "");
  EXPECT_EQ(RefBase::ParseValue<int>(""), 0);
  EXPECT_EQ(RefBase::ParseValue<float>(" 2.5 "), 2.5f);
  // Ten thousand million does not fit in 32 bits, so this fails if the value passes through an
  // int.
  EXPECT_EQ(RefBase::ParseValue<std::int64_t>("10000000000"), 10000000000LL);
  EXPECT_EQ(RefBase::ParseValue<bool>("True"), true);
  EXPECT_EQ(RefBase::ParseValue<UnLockType>("diamond"), UnLockType::Diamond);
  EXPECT_EQ(RefBase::ParseValue<UnLockType>("Ruby"), std::nullopt);
  EXPECT_TRUE(log.contains("ParseValue type:UnLockType, value:Ruby, failed: not a UnLockType"));
}

} // namespace
