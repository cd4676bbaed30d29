#include "../ProgramFixture.h"

#include "engine/store/KeyValueStore.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

class SimulateTest : public ProgramTest {
protected:
  std::string Simulate(const std::string& strategy, const std::string& name, std::vector<std::string> more = {}) {
    const std::filesystem::path csv = root / name;
    std::vector<std::string> args = {"simulate", "--hours", kHours, "--strategy", strategy, "--seed", "7", "--csv", csv.string()};
    args.insert(args.end(), more.begin(), more.end());
    EXPECT_EQ(Run(args), 0) << err.str();
    std::ifstream in(csv);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Long enough for the first purchases and the new floor's window, short enough for every test run.
  static constexpr const char* kHours = "0.02";
};

TEST_F(SimulateTest, ARunWithAFixedSeedWritesTheSameRowsTwice) {
  const std::string first = Simulate("greedy", "first.csv");
  const std::string second = Simulate("greedy", "second.csv");
  EXPECT_EQ(first, second);
  // A header and a row for minutes 0 and 1; the bot has opened the first floor and bought levels.
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 3);
  EXPECT_NE(first.find("floor 1@"), std::string::npos) << first;
  EXPECT_NE(first.find("first upgrade@"), std::string::npos) << first;
  // The progress line ends with the run.
  EXPECT_NE(err.str().find("0.02/0.02 h"), std::string::npos) << err.str();
}

// The mode's long frames play the game a run at 1/60 s a frame plays.
TEST_F(SimulateTest, TheLongFramesWriteTheRowsOfShortOnes) {
  EXPECT_EQ(Simulate("greedy", "long.csv"), Simulate("greedy", "short.csv", {"--step", "0.0166666667"}));
}

TEST_F(SimulateTest, ResourcesAddTheMemoryAndTheObjectCountsToEachRow) {
  const std::filesystem::path csv = root / "resources.csv";
  ASSERT_EQ(Run({"simulate", "--hours", "0.001", "--resources", "--csv", csv.string()}), 0) << err.str();
  std::ifstream in(csv);
  std::string header, row;
  std::getline(in, header);
  EXPECT_TRUE(header.ends_with(",milestones,peak_rss_bytes,scene_objects,pooled_objects")) << header;
  while (std::getline(in, row)) {
    std::vector<std::string> cells;
    std::istringstream split(row);
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    ASSERT_GE(cells.size(), 3u) << row;
    EXPECT_GT(std::stoll(cells[cells.size() - 3]), 0) << "peak RSS: " << row;
    EXPECT_GT(std::stoll(cells[cells.size() - 2]), 0) << "scene objects: " << row;
  }
}

// The mode commits once a minute of play and spawns no pop-ups or bursts: the rows and the save it leaves
// are those of a run that commits every frame and shows the whole scene.
TEST_F(SimulateTest, TheLeanSceneWritesTheRowsAndTheSaveOfTheFullOne) {
  const auto saveIn = [this](const std::string& folder) {
    return eng::KeyValueStore::open(root / folder / "save.db")->entries();
  };
  for (const std::string strategy : {"greedy", "ads-always"}) {
    const std::string lean = Simulate(strategy, "lean.csv", {"--hours", "0.05", "--data-dir", (root / "lean").string()});
    const std::string full =
        Simulate(strategy, "full.csv", {"--hours", "0.05", "--data-dir", (root / "full").string(), "--full-scene"});
    EXPECT_EQ(lean, full) << strategy;
    EXPECT_EQ(std::count(lean.begin(), lean.end(), '\n'), 5) << strategy;
    EXPECT_EQ(saveIn("lean"), saveIn("full")) << strategy;
    std::filesystem::remove_all(root / "lean");
    std::filesystem::remove_all(root / "full");
  }
}

TEST_F(SimulateTest, AnUnknownStrategyIsABadCommandLine) {
  EXPECT_EQ(Run({"simulate", "--strategy", "lucky"}), 2);
  EXPECT_NE(err.str().find("bad value for --strategy"), std::string::npos) << err.str();
}

} // namespace
