/*
 * Runs RunDataCheck over a small sound data set and over copies broken on purpose, and compares
 * the problem lines it returns. A test makes a TempAssets, which becomes the asset root, copies
 * the good tables into it, edits one or more files and then runs the check. The order matters,
 * because the check reads from whatever root is set at that moment. Most expectations look for a
 * fragment of a line; where extra problems would matter, the number of lines is compared too.
 */
#include "DataFixture.h"

#include "game/data/DataCheck.h"

#include "game/core/UiSprites.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kGoodData = std::filesystem::path(SCOOPWORKS_TEST_DATA) / "game/data/fixtures/good";

// Helpers for the cycle of copying, breaking, checking and reading the result. They are static and
// keep nothing between calls; the state lives in the TempAssets passed in and in the global tables
// that DataTest resets.
class DataCheckTest : public DataTest {
protected:
  // A copy of the small sound data set, to be broken one row at a time.
  static void CopyGoodData(const TempAssets& assets) {
    // TempAssets has already made the refdata folder, so the files are merged into it, and a table
    // that is already there is overwritten rather than raising an error.
    std::filesystem::copy(kGoodData / "refdata", assets.Dir() / "refdata",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  static std::string Read(const std::filesystem::path& file) {
    // Binary mode here and in the write below keeps tabs, line ends and UTF-8 text byte for byte,
    // so the replaced piece is the only difference from the good file.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Swaps the first occurrence of from and no other, so from has to be long enough to hit the
  // intended row: in units, "3\tT\n" names one line, where a bare "3" could match elsewhere.
  static void Replace(const TempAssets& assets, const std::string& table, const std::string& from,
                      const std::string& to) {
    const std::filesystem::path file = assets.Dir() / "refdata" / (table + ".tsv");
    std::string text = Read(file);
    const std::size_t at = text.find(from);
    // Catches a case whose text no longer matches after the good data set was edited. ASSERT_NE
    // leaves only this helper, not the calling test, and the file then stays as it was.
    ASSERT_NE(at, std::string::npos) << from << " not in " << table;
    text.replace(at, from.size(), to);
    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // check that follows reads the complete file.
    std::ofstream(file, std::ios::binary) << text;
  }
  // Turns the problems into the text a user sees, so the tests pin the wording along with the
  // table and row.
  static std::vector<std::string> Lines(const std::vector<DataProblem>& problems) {
    std::vector<std::string> lines;
    for (const DataProblem& p : problems) lines.push_back(DataProblemLine(p));
    return lines;
  }
  // A fragment is enough, which lets a case leave out the tail of a long message.
  static bool HasLine(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& line : lines)
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
  // Puts each line on its own row for failure messages, so that a failed expectation shows what
  // the check did report.
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
  }
};

TEST_F(DataCheckTest, TheSmallSoundDataSetPasses) {
  TempAssets assets;
  CopyGoodData(assets);
  // Captures the log because success has its own message there, besides the empty list of
  // problems.
  eng::log::Capture log;
  const std::vector<std::string> lines = Lines(RunDataCheck());
  EXPECT_TRUE(lines.empty()) << Joined(lines);
  EXPECT_TRUE(log.contains("check-data: every table passes"));
  // RunDataCheck does not clear what it loaded. Tests that run it more than once have to reset the
  // caches in between.
  EXPECT_EQ(RefFloor::cacheMap.size(), 10u);  // the tables stay loaded
}

// One edit to one table, and what the check must then say. An edit with two consequences takes two
// entries, as the SoftServe one in floor does.
struct Breakage {
  const char* table;
  std::string from;
  std::string to;
  std::string expected;  // a fragment of one problem line
};

TEST_F(DataCheckTest, EachBrokenRuleIsNamedWithItsTableAndRow) {
  const std::vector<Breakage> cases = {
      {"floor", "5\t1\t2\t5\t", "5\t1\t0\t5\t", "floor row 5: GrindRate must be at least 1"},
      {"floor", "3\t1\t1\t3\t", "3\t1\t1\t2.5\t",
       "floor row 3: UnlockTime \"2.5\" is not a whole number (32 bits): it reads 0"},
      {"floor", "6\t1\t2\t6\tIceCreamMachine", "6\t1\t2\t6\tSoftServe", "floor: floor表第8行解析错误"},
      {"floor", "6\t1\t2\t6\tIceCreamMachine", "6\t1\t2\t6\tSoftServe", "floor: factory 1 has 9 floors, not 10"},
      {"floor", "7\t1\t2\t7\t", "17\t1\t2\t7\t", "floor row 17: floor 7 of factory 1 must have FloorID 7"},
      {"floor", "10\t1\t3\t10\t", "10\t2\t3\t10\t", "floor: factory 1 has 9 floors, not 10"},
      {"floor", "10\t1\t3\t10\t", "10\t2\t3\t10\t", "factory 2 lies outside world 100's StartFactory…EndFactory"},
      {"floor", "\tIceCream\t1\n", "\t\t1\n", "floor row 1: ProductType must be IceCream"},
      {"product", "25\t3.0\n", "", "product row 25: level 25 is missing"},
      {"product", "2\t0.7\n", "2\t0\n", "product row 2: Speed must be above 0"},
      {"product", "2\t0.7\n", "2\tfast\n", "product row 2: Speed \"fast\" is not a finite number: it reads 0"},
      {"units", "6\tac\n", "", "units: 6 rows are too few for 1 factories: 7 needed"},
      {"units", "3\tT\n", " 2\tT\n", "units row 2: key 2 repeats"},
      {"units", "3\tT\n", "x\tT\n", "units row x: key \"x\" is not a whole number"},
      {"units", "1\tM\n", "1\tK\n", "units row 1: Part K is also the suffix of row 0"},
      {"world", "Sunny Valley\t1\t1", "Sunny Valley\t1\t2", "world row 100: EndFactory of world 100 must be the last factory id, 1"},
      {"world", "101\t2", "102\t2", "world row 102: Index must be the previous world's + 1"},
      {"map", "1\tFactory_1_1", "2\tFactory_1_1", "map row 1: factory 1 has no map row"},
      // Names that would leave the asset folder, though neither Prefab/ nor Atlas/ ships in this data set.
      {"map", "Factory_1_1", "../../etc/passwd",
       "map row 1: template Prefab/Factory/../../etc/passwd, which would leave the asset folder"},
      {"ceo", "ceo_1", "/etc/passwd", "ceo row 1: Icon names sprite Atlas/UI//etc/passwd, which would leave the asset folder"},
      {"ceo", "1,2\t10", "1,x\t10", "ceo row 1: Skills piece \"x\" is not a whole number"},
      {"ceo", "1,2\t10", "1,9\t10", "ceo row 1: Skills names ceoskill 9, which does not exist"},
      {"ceo", "\t5\t3\t", "\t0\t3\t", "ceo row 2: Probability must be at least 1"},
      {"ceo", "1,2\t10", "1,2\t0", "ceo row 1: Probability must be at least 1"},
      {"ceo", "\t5\t3\t", "\t99999999999\t3\t",
       "ceo row 2: Probability \"99999999999\" is not a whole number (32 bits)"},
      {"ceo", "ceo_2\tCone master", "ceo_2\textra\tCone master", "ceo row 2: the line has 10 cells, the field line 9"},
      {"ceo", "Cost\tIcon", "Cost\tCost", "ceo: the field line names column Cost twice"},
      {"ceo", "\tBuildingName", "\t", "ceo: the field line has an empty column name"},
      {"ceo", "Cost", "Price", "ceo: column Cost is missing from the field line"},
      {"ceoskill", "Profits {0}%", "Profits {1}%", "ceoskill row 1: Desc \"Profits {1}%\" is not a valid format"},
      {"ceoskill", "-0.05", "-0.2", "FloorTime: 1 + the sum over every CEO at level 5 must stay above 0"},
      {"boost", "Boost_x10\t10", "Boost_x10\t2", "boost row 2: Multiple is also that of boost 1"},
      {"boost", "Boost_x10\t10\t300", "Boost_x2\t10\t300", "boost row 2: a second Boost_x2 row"},
      {"boost", "Boost_x2\t2\t600", "Boost_x2\t1\t600", "boost row 1: Multiple must be above 1"},
      {"shop", "Boost\t30\t2", "Boost\t30\t7", "shop row 2: Value names boost 7, which does not exist"},
      {"shop", "1\tDiamond", "1\tAD", "shop row 1: UnLockType AD cannot be bought"},
      {"mission", "Single\t1\t5", "Single\t4\t5", "mission row 2: FactorId must be a factory id for ReachFloor"},
      {"mission", "ReachFloorAny\tGlobal\t0\t8", "PlayTime\tGlobal\t0\t8", "mission row 3: MissionType PlayTime reads a counter"},
      {"mission", "ReachFloorAny\tGlobal\t0\t8", "ReachFloorAny\tGlobal\t0\t80", "mission row 3: Condition must be an existing FloorID"},
      {"mission", "ReachFloorAny", "ReachFloor", "mission row 3: same MissionType as the row before"},
      {"mission", "Open {0} factory", "Open {0} factory {1}", "mission row 1: Desc \"Open {0} factory {1}\" is not a valid format"},
      {"spin", "Coin\t600\t30", "Item\t600\t0", "spin row 1: RewardType must be Coin or Diamond"},
      {"spin", "Diamond\t5\t10", "Diamond\t5\t-1", "spin row 2: Probability must not be negative"},
      {"upgrade", "1\t100\tCommon", "1\t105\tCommon", "upgrade row 1: WorldID 105 is not a world"},
      {"upgrade", "ConveyorSpeed\t10", "ConveyorSpeed\t0", "upgrade row 1: Max must be at least 1"},
      {"upgrade", "Belts {0}\t100", "Belts {0}\t0", "upgrade row 1: BaseCost must be at least 1"},
      {"upgrade", "ConveyorSpeed\t10\t1.5", "ConveyorSpeed\t10\t0", "upgrade row 1: GrindRate must be above 0"},
      {"upgrade", "0.05\tGoldProduct\t10", "0.5\tGoldProduct\t10", "the GoldProduct total at top levels must stay below 3.6"},
      {"upgrade", "Faster belts", "Faster {belts}", "upgrade row 1: Name \"Faster {belts}\" is not a valid format"},
      {"achievement", "cones\t1\t", "cones\t9\t", "achievement row 1: ProductID 9 is made by no floor"},
      {"achievement", "500\t1\t1", "500\t1\t0.001", "achievement row 2: Condition × Difficulty must be at least 1"},
      {"achievement", "1\t100\tProduct", "1\t103\tProduct", "achievement row 1: WorldID 103 is not a world"},
      {"achievement", "2\t100\tProduct", "2\t101\tProduct", "achievement: world 101's Profit total must exceed 1"},
      {"tipgift", "1\tCash\tA tip!\n", "", "tipgift: a Cash row is needed"},
      {"tipgift", "2\tGoldProduct", "2\tCash", "tipgift row 2: only the first Cash row is ever used"},
      {"tipgift", "2\tGoldProduct\tTreasure!\n", "2\tGoldProduct\tTreasure!\n1\tCash\tA tip!\n",
       "tipgift: An item with the same key has already been added. Key: 1 tipgift : 键:tipgift , 行:1\tCash\tA tip!"},
      {"tipguide", "Sigle\t30", "Sigle\t0", "tipguide row 1: Time must be above 0 seconds"},
      {"tipguide", "2\tSpin", "2\tFarm", "tipguide: at least 2 offered guides are needed"},
      {"tipnews", "Welcome", "Welcome {0}", "tipnews row 1: Desc \"Welcome {0}\" is not a valid format"},
      {"language", "Hello\t你好\n", "", "language row Hello: no Chinese text"},
      {"language", "工厂{0}：到达第{1}层", "工厂{0}：到达第层",
       "language row Factory {0}: reach floor {1}: the Chinese text shows {0}, the key {0}, {1}"},
  };
  // The asset folder and its tables are built anew for each case, so no breakage adds to another.
  for (const Breakage& c : cases) {
    SCOPED_TRACE(std::string(c.table) + ": " + c.from + " → " + c.to);
    // SetUp runs once for the whole test, not once per case. Without this call the tables left
    // loaded by the previous pass would still be there.
    Reset();
    // The folder name is made from the test's name and the process id, so it is the same on every
    // pass. That works because the previous object is destroyed at the end of its pass, before
    // this one is made.
    TempAssets assets;
    CopyGoodData(assets);
    Replace(assets, c.table, c.from, c.to);
    eng::log::Capture log;
    const std::vector<std::string> lines = Lines(RunDataCheck());
    // Other lines may be present, since one wrong cell can break several rules at once.
    EXPECT_TRUE(HasLine(lines, c.expected)) << Joined(lines);
    // The problem must reach the log too, under the name of its table, and not just the returned
    // list.
    EXPECT_TRUE(log.containsPart("check-data: " + std::string(c.table)));
  }
}

TEST_F(DataCheckTest, AMissingColumnIsReportedOnceNotPerRow) {
  TempAssets assets;
  CopyGoodData(assets);
  // Renaming the column in the field line takes it away from all the rows at once; the data set
  // has at least two ceo rows, so a report per row would give at least two lines.
  Replace(assets, "ceo", "Cost", "Price");
  const std::vector<std::string> lines = Lines(RunDataCheck());
  std::size_t mentions = 0;
  // Adds 1 for each line that mentions the column, however often the name occurs within that line.
  for (const std::string& line : lines) mentions += line.find("Cost") != std::string::npos;
  EXPECT_EQ(mentions, 1u) << Joined(lines);
}

TEST_F(DataCheckTest, AMissingTableIsAProblemAndTheOthersAreStillChecked) {
  TempAssets assets;
  CopyGoodData(assets);
  // Two tables go missing and a third gets a bad value. Finding all three problems shows that the
  // check does not stop at the first missing file.
  std::filesystem::remove(assets.Dir() / "refdata/tipnews.tsv");
  std::filesystem::remove(assets.Dir() / "refdata/language.tsv");
  // The first 600 in boost is the time of row 1, which the expectation below names.
  Replace(assets, "boost", "600", "0");
  const std::vector<std::string> lines = Lines(RunDataCheck());
  EXPECT_TRUE(HasLine(lines, "tipnews: table file refdata/tipnews is missing")) << Joined(lines);
  EXPECT_TRUE(HasLine(lines, "language: table file refdata/language is missing")) << Joined(lines);
  EXPECT_TRUE(HasLine(lines, "boost row 1: Time must be above 0 seconds")) << Joined(lines);
}

TEST_F(DataCheckTest, LinksToAssetsAreCheckedOnceTheirAssetsShip) {
  TempAssets assets;
  CopyGoodData(assets);
  // Supplies every sprite the tables name except ceo_2. The files hold just the text "png", which
  // is enough, because the check raises no problem about their content.
  for (const char* sprite : {"ceo_1", "up_belt", "up_gold", "tip_up", "tip_spin"})
    assets.Write("Atlas/UI/" + std::string(sprite) + ".png", "png");
  // Leaves out one sprite that the code names, so exactly one atlas line is due.
  for (const std::string& sprite : UiSprites::CodeNamed())
    if (sprite != "ranking7") assets.Write("Atlas/UI/" + sprite + ".png", "png");
  // Material 2 and, below, template Factory_2_1 are present while the map row needs Skybox_1 and
  // Factory_1_1. The small data set ships neither kind of asset and passes, so a file of each kind
  // is what brings the missing ones to light.
  assets.Write("Materials/Skybox_2.mat", "{}");
  assets.Write("Prefab/Factory/Factory_2_1.json", R"({"name": "Factory_2_1"})");
  // The three children of spinBg are the wheel segments, set against the two rows of the spin
  // table.
  assets.Write("ui/Win_SpinWindow.json", R"({"name": "SpinWindow", "children": [{"name": "Root", "children": [
      {"name": "BG", "children": [{"name": "spinBg", "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}]}]}]}]})");
  // Only Model_1 and Model_2 exist, while a floor asks for TipModel 3, so its holder is missing.
  assets.Write("ui/Win_NewFloorWindow.json", R"({"name": "NewFloorWindow", "children": [{"name": "Root", "children": [
      {"name": "Model", "children": [{"name": "Model_1"}, {"name": "Model_2"}]}]}]})");
  const std::vector<std::string> lines = Lines(RunDataCheck());
  const std::vector<std::string> expected = {
      "ceo row 2: Icon names sprite Atlas/UI/ceo_2, which does not exist",
      "atlas: the game names sprite Atlas/UI/ranking7, which does not exist",
      "map row 1: factory 1 has no material Materials/Skybox_1",
      "map row 1: template Prefab/Factory/Factory_1_1 does not exist",
      "spin: 2 rows for 3 wheel segments: one row per segment",
      "floor: TipModel 3 has no holder Root/Model/Model_3 in NewFloorWindow",
  };
  for (const std::string& line : expected) EXPECT_TRUE(HasLine(lines, line)) << line << Joined(lines);
  // Together with the loop above, the equal count shows that these six problems are reported and
  // nothing beyond them.
  EXPECT_EQ(lines.size(), expected.size()) << Joined(lines);
}

TEST_F(DataCheckTest, AWindowTextTheLanguageTableLacksIsReported) {
  TempAssets assets;
  CopyGoodData(assets);
  // A proxy shows its own key, else its object's text; the row must exist and have its Chinese text.
  assets.Write("ui/Win_RateWindow.json", R"({"name": "RateWindow", "children": [
      {"name": "known", "components": [{"type": "Text", "text": "Mia"}, {"type": "LangProxy"}]},
      {"name": "keyed", "components": [{"type": "Text", "text": "Mia"}, {"type": "LangProxy", "key": "RATE NOW"}]},
      {"name": "plain", "components": [{"type": "Text", "text": "NOT A KEY"}]},
      {"name": "Root", "children": [{"name": "nested", "components": [{"type": "Text", "text": "OK"}, {"type": "LangProxy"}]}]}]})");
  // A scene template's panel as well as a window.
  assets.Write("Prefab/Floor/Sign.json", R"({"name": "Sign", "components": [{"type": "Text", "text": "Open late"}, {"type": "LangProxy"}]})");
  // Four cases meet in the window: a text the table has, a key that takes precedence over the
  // text, a text without a LangProxy, and one nested under Root, which shows that children are
  // searched as well.
  const std::vector<std::string> lines = Lines(RunDataCheck());
  EXPECT_TRUE(HasLine(lines, "language row Open late: Prefab/Floor/Sign shows it but the table lacks it")) << Joined(lines);
  EXPECT_TRUE(HasLine(lines, "language row RATE NOW: ui/Win_RateWindow shows it but the table lacks it")) << Joined(lines);
  EXPECT_TRUE(HasLine(lines, "language row OK: ui/Win_RateWindow shows it but the table lacks it")) << Joined(lines);
  // "keyed" also carries the text Mia, but its key is what counts. The colon ties the fragment to
  // a row report, so Mia may still occur elsewhere in a line.
  EXPECT_FALSE(HasLine(lines, "row Mia:")) << Joined(lines);
  // Without a LangProxy the text is not looked up, so it needs no row.
  EXPECT_FALSE(HasLine(lines, "NOT A KEY")) << Joined(lines);
}

TEST_F(DataCheckTest, TheShippedDataSetPasses) {
  const std::filesystem::path shipped = SCOOPWORKS_SOURCE_ASSETS;
  // A tree without the shipped tables skips the test instead of failing it.
  if (!std::filesystem::is_directory(shipped / "refdata")) GTEST_SKIP() << "no assets/refdata in this tree";
  const std::filesystem::path previous = eng::assets::root();
  // The root is set by hand because TempAssets would point to a new temporary folder, and the
  // shipped files are to be read where they lie.
  eng::assets::setRoot(shipped);
  const std::vector<std::string> lines = Lines(RunDataCheck());
  // The root is global, so it is put back before the result is judged and later tests find the old
  // one.
  eng::assets::setRoot(previous);
  EXPECT_TRUE(lines.empty()) << Joined(lines);
}

} // namespace
