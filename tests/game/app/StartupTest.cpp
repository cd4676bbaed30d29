#include "game/app/Startup.h"
#include "game/ui/SaveWarning.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"

#include "../../engine/store/FaultVfs.h"
#include "ProgramFixture.h"
#include "console/CommandsFixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
  std::string pattern = (fs::temp_directory_path() / "scoopworks-startup-XXXXXX").string();
  EXPECT_NE(mkdtemp(pattern.data()), nullptr);
  return pattern;
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

void CloseFolder() {
  eng::closeStore();
  eng::log::closeFile();
}

TEST(SaveFolderTest, ASecondCopyIsRefusedWithoutTouchingTheFolderUntilTheFirstQuits) {
  const fs::path dir = FreshFolder();
  eng::log::Capture quiet;
  SaveFolder first = OpenSaveFolder(dir);
  ASSERT_EQ(first.refusal, "");
  eng::store().setText("Gold", "500");
  eng::store().commit();
  eng::log::info("the first copy plays");
  const auto before = Contents(dir);

  const SaveFolder second = OpenSaveFolder(dir);
  EXPECT_EQ(second.refusal, "Scoopworks is already running with this save (" + dir.string() + ")");
  EXPECT_EQ(Contents(dir), before) << "neither the log nor the save is touched";
  EXPECT_EQ(eng::store().getText("Gold", "0"), "500") << "the first copy's store stays open";

  CloseFolder();
  { const SaveFolder released = std::move(first); }
  EXPECT_EQ(OpenSaveFolder(dir).refusal, "");
  EXPECT_EQ(eng::store().getText("Gold", "0"), "500");
  CloseFolder();
  fs::remove_all(dir);
}

TEST(SaveFolderTest, ASaveFromANewerVersionIsLeftAsItIsAndRefused) {
  const fs::path dir = FreshFolder();
  sqlite3* raw = nullptr;
  sqlite3_open((dir / "save.db").c_str(), &raw);
  sqlite3_exec(raw, "CREATE TABLE entries (key, kind, value); PRAGMA user_version = 2;", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  const std::string saved = Contents(dir).at("save.db");

  eng::log::Capture quiet;
  const SaveFolder folder = OpenSaveFolder(dir);
  EXPECT_EQ(folder.refusal, "The save in " + dir.string() +
                                " comes from a newer version of Scoopworks; this version leaves it as it is and quits");
  CloseFolder();
  const auto after = Contents(dir);
  EXPECT_EQ(after.at("save.db"), saved);
  for (const auto& [name, bytes] : after) EXPECT_FALSE(name.starts_with("save.db.corrupt-")) << name;
  fs::remove_all(dir);
}

// The game on a save whose disk is full: `save` says so, the strip says so, and quitting fails.
class FullDiskTest : public CommandsTest {
protected:
  void TearDown() override {
    eng::closeStore();  // before the failing file system goes
    CommandsTest::TearDown();
    fs::remove_all(dir);
  }
  fs::path dir = FreshFolder();
  FaultVfs vfs;
};

TEST_F(FullDiskTest, SaveTheStripAndTheExitCodeReportIt) {
  eng::openStore(dir / "save.db");
  vfs.set(FaultVfs::Fault::FullOnWrite);
  auto* strip = eng::Scene::main().create("SaveWarning").addComponent<SaveWarning>().gameObject().find("Strip");
  ASSERT_NE(strip, nullptr);
  eng::log::Capture log;
  std::istringstream script("save\nwait 0.1\n");
  const std::string out = Run(script);

  EXPECT_TRUE(Has(out, "not saved: database or disk is full"));
  EXPECT_FALSE(Has(out, "saved"));
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_EQ(strip->findComponent<eng::ui::Text>("Text")->text(),
            "Progress is not being saved: database or disk is full");
  EXPECT_EQ(CloseSave(0), 1);
  EXPECT_TRUE(log.contains(eng::log::Level::Error,
                           "Quitting with progress that could not be saved (database or disk is full)"));
}

TEST_F(ProgramTest, AHeadlessRunOnTheSimulatedClockNeverReachesASaveItWasNotGiven) {
  // The player's own save, from a run paced to the real clock.
  ASSERT_EQ(Run({"--headless", "--realtime", "--frames", "2"}), 0);
  const auto players = Contents(PlayerFolder());
  ASSERT_TRUE(players.contains("save.db"));

  ASSERT_EQ(Run({"--headless", "--seconds", "60"}), 0);
  EXPECT_EQ(Contents(PlayerFolder()), players) << "a simulated minute left the player's folder alone";
  EXPECT_NE(err.str().find("plays on a fresh save in " + (root / "tmp").string() + "/scoopworks-"), std::string::npos)
      << err.str();
  EXPECT_TRUE(std::filesystem::is_empty(root / "tmp")) << "and its own folder is gone";

  // Given a folder, the run keeps its save there, simulated clock and all.
  const std::filesystem::path kept = root / "kept";
  ASSERT_EQ(Run({"--headless", "--seconds", "60", "--data-dir", kept.string()}), 0);
  EXPECT_TRUE(std::filesystem::exists(kept / "save.db"));
  EXPECT_EQ(err.str().find("fresh save"), std::string::npos) << err.str();
  EXPECT_EQ(Contents(PlayerFolder()), players);
}

// The installed game finds its assets in share/scoopworks beside its bin/ folder, also when started through a
// link from elsewhere; a program with no such folder (the build tree's) uses the source tree's assets.
TEST(AssetRootTest, AnInstalledProgramUsesItsSharedAssetsAndAnyOtherTheSourceTrees) {
  const fs::path root = FreshFolder();
  fs::create_directories(root / "usr/bin");
  fs::create_directories(root / "usr/games");
  fs::create_directories(root / "usr/share/scoopworks/refdata");
  fs::create_directories(root / "build");
  for (const char* program : {"usr/bin/scoopworks", "build/scoopworks"}) std::ofstream(root / program) << "program";
  fs::create_symlink("../bin/scoopworks", root / "usr/games/scoopworks");
  fs::create_directories(root / "empty/bin");
  fs::create_directories(root / "empty/share/scoopworks");
  std::ofstream(root / "empty/bin/scoopworks") << "program";

  const fs::path installed = fs::canonical(root / "usr/share/scoopworks");
  const struct {
    const char* program;
    fs::path expected;
  } cases[] = {
      {"usr/bin/scoopworks", installed},
      {"usr/games/scoopworks", installed},
      {"build/scoopworks", SCOOPWORKS_SOURCE_ASSETS},
      {"empty/bin/scoopworks", SCOOPWORKS_SOURCE_ASSETS},  // a share folder without the game's data
      {"missing/bin/scoopworks", SCOOPWORKS_SOURCE_ASSETS},
  };
  for (const auto& c : cases) EXPECT_EQ(AssetRootOf(root / c.program), c.expected) << c.program;
  fs::remove_all(root);
}

// Settings chosen in one run are the next run's: the notation through the console, the language in the
// settings window.
TEST_F(ProgramTest, SettingsChangedInOneRunHoldInTheNext) {
  const std::string dir = (root / "kept").string();
  ASSERT_EQ(Run({"--headless", "--data-dir", dir, "--console"},
                "notation engineering\nadd cash 1500000\npress MainWindow Root/btnSettings\nwait 1\n"
                "press SettingsWindow Root/BG/Language/btnValue\n"),
            0)
      << err.str();
  ASSERT_NE(out.str().find("pressed SettingsWindow/Root/BG/Language/btnValue"), std::string::npos) << out.str();
  ASSERT_EQ(Run({"--headless", "--data-dir", dir, "--console"}, "settings\nstatus\n"), 0) << err.str();
  EXPECT_NE(out.str().find("notation engineering\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("language zh\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("cash 1.5e6"), std::string::npos) << out.str();
}

} // namespace
