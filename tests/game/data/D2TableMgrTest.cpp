/*
 * Feeds inline text to the table parser and checks the rows, cells and logged errors that come
 * out. The parser cuts the text into lines, takes one as field names and the later ones as rows,
 * each named by its first cell; TableRow then finds cells by field name. Row values stay plain
 * strings here, as typed reading comes later.
 */
#include "DataFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::string>;
// One text with the full outcome expected of it; an empty errors list means that nothing may be
// logged as an error.
struct FormatCase {
  const char* what;
  std::string text;
  std::vector<std::pair<std::string, Cells>> rows;  // row name → cells, in order
  std::vector<std::string> errors;
};

class D2TableMgrTest : public DataTest {};

TEST_F(D2TableMgrTest, TextFormatRules) {
  const std::vector<FormatCase> cases = {
      {"plain LF", "desc\nA\tB\n1\tx\n2\ty\n", {{"1", {"1", "x"}}, {"2", {"2", "y"}}}, {}},
      {"CR LF and no final line feed", "desc\r\nA\tB\r\n1\tx\r\n2\ty", {{"1", {"1", "x"}}, {"2", {"2", "y"}}}, {}},
      {"empty pieces are dropped before numbering", "\n\ndesc\n\nA\tB\n\n\n1\tx\n\n", {{"1", {"1", "x"}}}, {}},
      {"blank lines keep their number and are skipped", "desc\nA\tB\n \t \n\r\n1\tx", {{"1", {"1", "x"}}}, {}},
      {"a blank field line leaves no fields", "desc\n  \nA\tB\n1\tx", {},
       {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
      {"no tab in a two-column table: named by its text line", "desc\nA\tB\n\n \n1\n2\tz", {{"2", {"2", "z"}}},
       {"这是一个空行,表:t , 行:4"}},
      {"one-column table takes lines without tabs", "desc\nName\nalpha\nbeta\n", {{"alpha", {"alpha"}}, {"beta", {"beta"}}},
       {}},
      {"same first cell: the second line is dropped", "desc\nA\tB\n1\tx\n1\ty", {{"1", {"1", "x"}}},
       {"An item with the same key has already been added. Key: 1 t : 键:t , 行:1\ty"}},
      {"row name keeps its blanks, cells are trimmed", "desc\nA\tB\n 1 \t x \n1\ty", {{" 1 ", {"1", "x"}}, {"1", {"1", "y"}}},
       {}},
      {"missing cells are empty, extra cells ignored", "desc\nA\tB\tC\n1\tx\n2\ty\tz\tw", {{"1", {"1", "x", ""}}, {"2", {"2", "y", "z"}}},
       {}},
      {"only line 1 and nothing else", "desc", {}, {}},
      {"empty text", "", {}, {}},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.what);
    eng::log::Capture log;
    // The 2 is the number of the field line and the 3 that of the first row line.
    const ParsedTable table = D2TableMgr::LoadTableByText("t", c.text, 2, 3);
    std::vector<std::pair<std::string, Cells>> rows;
    for (const ParsedTable::Row& row : table.rows) rows.emplace_back(row.name, row.cells);
    EXPECT_EQ(rows, c.rows);
    std::vector<std::string> errors;
    for (const eng::log::Line& line : log.lines())
      if (line.level == eng::log::Level::Error) errors.push_back(line.text);
    // The whole list is compared, so an extra error fails the case as surely as a missing one.
    EXPECT_EQ(errors, c.errors);
  }
}

TEST_F(D2TableMgrTest, FieldNamesAreTrimmedAndTheLaterOfTwoEqualNamesWins) {
  // Column A appears at positions 0 and 2, and the row is x, y, y's neighbour being empty of
  // meaning only to B's stray carriage return, which is trimmed from the name.
  const ParsedTable table = D2TableMgr::LoadTableByText("t", "desc\n A \tB\r\tA\n1\tx\ty\n", 2, 3);
  ASSERT_EQ(table.rows.size(), 1u);
  const TableRow row(table, table.rows[0]);
  ASSERT_NE(row.Find("A"), nullptr);
  EXPECT_EQ(*row.Find("A"), "y");
  EXPECT_EQ(*row.Find("B"), "x");
  EXPECT_EQ(row.Find("a"), nullptr);  // names are case-sensitive
}

TEST_F(D2TableMgrTest, OtherFieldAndContentLinesAreHonoured) {
  // Field line 3, rows from line 5: line 4 is free text like line 1.
  const ParsedTable table = D2TableMgr::LoadTableByText("t", "one\ntwo\nA\tB\nfour\t4\n1\tx", 3, 5);
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.rows[0].name, "1");
  EXPECT_EQ(table.fields, (std::vector<std::string>{"A", "B"}));
}

TEST_F(D2TableMgrTest, NoResourceIsAnEmptyTable) {
  EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).rows.empty());
  // An asset passes its own name on to the parsed table.
  const TextAsset asset{"floor", "d\nA\tB\n1\t2"};
  const ParsedTable table = D2TableMgr::LoadTable(&asset, 2, 3);
  EXPECT_EQ(table.name, "floor");
  EXPECT_EQ(table.rows.size(), 1u);
}

TEST_F(D2TableMgrTest, TableNamesComeFromTheRowClass) {
  // The name is the class name without Ref, in lower case.
  EXPECT_EQ(D2TableMgr::TableName<RefFloor>(), "floor");
  EXPECT_EQ(D2TableMgr::TableName<RefCEOSkill>(), "ceoskill");
  EXPECT_EQ(D2TableMgr::TableName<RefTipNews>(), "tipnews");
}

} // namespace
