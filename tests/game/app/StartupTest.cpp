/*
 * Checks how the game starts and quits on real temporary folders: when a save folder is refused,
 * what the player is told when nothing can be written, which asset folder is picked, and that
 * settings last into the next run. Several tests take a picture of a folder's bytes with Contents,
 * open the folder or run the game, and compare with a second picture. The store and the log are
 * global to the process, so a test that opens them itself closes them before it removes the folder
 * or opens it again. A full disk is simulated by a failing file system under the store; a
 * read-only folder is real, and the game plays on it in a forked child without root's rights.
 */
#include "game/app/Startup.h"
#include "game/ui/SaveWarning.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"

#include "../../engine/store/FaultVfs.h"
#include "ProgramFixture.h"
#include "console/CommandsFixture.h"

#include <grp.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;

// mkdtemp overwrites the six X's in place, so the pattern must be a writable string; the same
// string is then the path of a folder that exists. The check is an EXPECT because an ASSERT cannot
// be used in a function that returns a value. The caller removes the folder.
fs::path FreshFolder() {
  std::string pattern = (fs::temp_directory_path() / "scoopworks-startup-XXXXXX").string();
  EXPECT_NE(mkdtemp(pattern.data()), nullptr);
  return pattern;
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  // Sorted by name, so two pictures of an unchanged folder compare equal whatever order the
  // directory is listed in.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    // Stream buffer iterators take the bytes as they are, white space included, and the empty
    // braces stand for the end of the stream.
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// This does not release the folder itself: that hold belongs to the SaveFolder value and ends with
// it.
void CloseFolder() {
  eng::closeStore();
  eng::log::closeFile();
}

TEST(SaveFolderTest, ASecondCopyIsRefusedWithoutTouchingTheFolderUntilTheFirstQuits) {
  const fs::path dir = FreshFolder();
  eng::log::Capture quiet;
  // Not const, unlike the other folders here, because the test later moves it away to end its hold
  // early.
  SaveFolder first = OpenSaveFolder(dir);
  ASSERT_EQ(first.refusal, "");
  eng::store().setText("Gold", "500");
  eng::store().commit();
  // With a committed row and a log line written first, the picture holds both files, and a second
  // opening that touched either would show.
  eng::log::info("the first copy plays");
  const auto before = Contents(dir);

  const SaveFolder second = OpenSaveFolder(dir);
  EXPECT_EQ(second.refusal, "Scoopworks is already running with this save (" + dir.string() + ")");
  EXPECT_EQ(Contents(dir), before) << "neither the log nor the save is touched";
  EXPECT_EQ(eng::store().getText("Gold", "0"), "500") << "the first copy's store stays open";

  // The first copy quits in two steps: its store and log close, then the value moved out of first
  // is destroyed at the end of the inner scope, which frees the folder. Without that second step
  // the next opening would be refused, as first itself lives until the test ends.
  CloseFolder();
  { const SaveFolder released = std::move(first); }
  // The returned SaveFolder dies at the end of this statement, but the global store stays open, so
  // the next line can read the gold back from disk.
  EXPECT_EQ(OpenSaveFolder(dir).refusal, "");
  EXPECT_EQ(eng::store().getText("Gold", "0"), "500");
  CloseFolder();
  fs::remove_all(dir);
}

TEST(SaveFolderTest, ASaveFromANewerVersionIsLeftAsItIsAndRefused) {
  const fs::path dir = FreshFolder();
  sqlite3* raw = nullptr;
  // Plain SQLite builds this save, not the game's store, so that it can carry a version number the
  // game does not know.
  sqlite3_open((dir / "save.db").c_str(), &raw);
  sqlite3_exec(raw, "CREATE TABLE entries (key, kind, value); PRAGMA user_version = 2;", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  // Taken after the connection is closed, when SQLite has finished writing. Later the test
  // compares this one file and not the whole folder, since opening may add others, such as a log.
  const std::string saved = Contents(dir).at("save.db");

  eng::log::Capture quiet;
  const SaveFolder folder = OpenSaveFolder(dir);
  EXPECT_EQ(folder.refusal, "The save in " + dir.string() +
                                " comes from a newer version of Scoopworks; this version leaves it as it is and quits");
  CloseFolder();
  const auto after = Contents(dir);
  EXPECT_EQ(after.at("save.db"), saved);
  // The end of such a name is not fixed, so every name in the folder is checked for the prefix.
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
  // Created while the fixture is constructed, so it is there before SetUp runs; TearDown removes
  // it once the store has closed its file.
  fs::path dir = FreshFolder();
  FaultVfs vfs;
};

TEST_F(FullDiskTest, SaveTheStripAndTheExitCodeReportIt) {
  // The store opens while the disk still works. Set the other way round, the fault would hit the
  // opening and the test would no longer be about a save that fails during play.
  eng::openStore(dir / "save.db");
  vfs.set(FaultVfs::Fault::FullOnWrite);
  auto* strip = eng::Scene::main().create("SaveWarning").addComponent<SaveWarning>().gameObject().find("Strip");
  ASSERT_NE(strip, nullptr);
  eng::log::Capture log;
  // The wait runs about six frames of 1/60 s after the failed save, which gives the strip time to
  // appear.
  std::istringstream script("save\nwait 0.1\n");
  const std::string out = Run(script);

  EXPECT_TRUE(Has(out, "not saved: database or disk is full"));
  // Has looks for the text followed by a line break, so this finds a line ending in "saved" but
  // not "not saved: database or disk is full", where a colon follows the word.
  EXPECT_FALSE(Has(out, "saved"));
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_EQ(strip->findComponent<eng::ui::Text>("Text")->text(),
            "Progress is not being saved: database or disk is full");
  // CloseSave takes the exit code the run would have had, 0 here, and turns it into 1 because
  // progress is still unwritten.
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
  // The fresh folder's name ends in a part that differs from run to run, so the text is matched up
  // to the dash.
  EXPECT_NE(err.str().find("plays on a fresh save in " + (root / "tmp").string() + "/scoopworks-"), std::string::npos)
      << err.str();
  EXPECT_TRUE(std::filesystem::is_empty(root / "tmp")) << "and its own folder is gone";

  // Given a folder, the run keeps its save there, simulated clock and all.
  const std::filesystem::path kept = root / "kept";
  ASSERT_EQ(Run({"--headless", "--seconds", "60", "--data-dir", kept.string()}), 0);
  EXPECT_TRUE(std::filesystem::exists(kept / "save.db"));
  // The run before did print these words, so this check relies on err holding the latest run's
  // text alone.
  EXPECT_EQ(err.str().find("fresh save"), std::string::npos) << err.str();
  EXPECT_EQ(Contents(PlayerFolder()), players);
}

// A run in a child process as an account that may not write in the folder: the test's own when it is not
// root, else nobody's, as root may write anywhere. What it printed, its warning and error lines, and what the save warning
// strip showed at the end, come back through a pipe.
class ReadOnlyFolderTest : public ProgramTest {
protected:
  // A code of -1 means that no complete report came back from the child.
  struct Outcome {
    int code = -1;
    std::string out, log, strip;
  };

  // The child plays the game, packs the four results into one string and writes it to the pipe;
  // the parent reads to the end, collects the child and splits the string again. The child leaves
  // through _exit on every path, so it neither carries on with the remaining tests nor runs the
  // exit handlers it inherited from the parent.
  Outcome RunAsReader(const std::vector<std::string>& args, const std::string& input) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      constexpr uid_t kNobody = 65534;
      // The groups go first and the user last: once the user is no longer root, the process may
      // not change its groups. Setting the real, effective and saved ids together leaves no way
      // back to root. Exit code 99 makes the parent's check of the status fail.
      if (::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
           ::setresuid(kNobody, kNobody, kNobody) != 0))
        ::_exit(99);
      // After the fork, out, log and the scene are the child's own copies, and nothing the run
      // does to them is seen by the parent.
      Outcome outcome;
      outcome.code = Run(args, input);
      outcome.out = out.str();
      for (const auto& line : log.lines())
        if (line.level != eng::log::Level::Info) outcome.log += std::string(eng::log::levelName(line.level)) + " " + line.text + "\n";
      if (auto* warning = eng::Scene::main().findFirstOfType<SaveWarning>(false))
        if (auto* strip = warning->gameObject().find("Strip"); strip && strip->activeSelf())
          outcome.strip = strip->findComponent<eng::ui::Text>("Text")->text();
      // Zero bytes separate the fields, as the texts themselves contain line breaks. They are
      // added as single characters because a "\0" literal would count as an empty string and add
      // nothing.
      const std::string report = std::to_string(outcome.code) + '\0' + outcome.out + '\0' + outcome.log + '\0' +
                                 outcome.strip;
      // One write may take just part of the report, so the loop goes on from where the last one
      // stopped.
      for (std::size_t at = 0; at < report.size();) {
        const ssize_t written = ::write(pipeEnds[1], report.data() + at, report.size() - at);
        if (written <= 0) break;
        at += static_cast<std::size_t>(written);
      }
      ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own writing end by now; otherwise read would never see the end of
    // the pipe. It also reads before it waits: a report larger than the pipe's buffer would block
    // the child in write while the parent waited for it to exit.
    std::string report;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not become a reader";
    Outcome outcome;
    std::vector<std::string> parts(1);
    for (char c : report) {
      if (c == '\0') parts.emplace_back();
      else parts.back() += c;
    }
    // An empty or cut-off report gives fewer than four parts, and returning here keeps std::stoi
    // from throwing on an empty string.
    if (parts.size() != 4) return outcome;
    outcome.code = std::stoi(parts[0]);
    outcome.out = parts[1];
    outcome.log = parts[2];
    outcome.strip = parts[3];
    return outcome;
  }
};

TEST_F(ReadOnlyFolderTest, TheGamePlaysWithoutSavingAndSaysSo) {
  // When the child runs as another account it must still be able to pass through root to reach the
  // save folders, hence read and search rights for everyone.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  const fs::path withSave = root / "with-save";
  // This run, made while the folder is writable, leaves the save with 1234 cash that the first
  // case expects back as "cash 1.23K".
  ASSERT_EQ(Run({"--headless", "--data-dir", withSave.string(), "--console"}, "add cash 1234\n"), 0);
  const fs::path empty = root / "empty";
  fs::create_directories(empty);
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

  struct Case {
    const fs::path& dir;
    const char* cash;  // the status line's start
    std::string said;
  };
  const Case cases[] = {
      {withSave, "cash 1.23K", "warning The save folder " + withSave.string() + " is read-only: the save " +
                                   (withSave / "save.db").string() + " is loaded and played, but nothing is saved"},
      {empty, "cash 0", "warning The save folder " + empty.string() +
                            " is read-only: a fresh game is played, progress is kept in memory only until the game quits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir.filename().string());
    fs::permissions(c.dir, readOnly);
    const auto before = Contents(c.dir);
    // status comes first, so the output starts with the cash as loaded; the 5000 added next is
    // progress that cannot be saved and makes the quit report it.
    const Outcome run = RunAsReader({"--headless", "--data-dir", c.dir.string(), "--console"},
                                    "status\nadd cash 5000\nwait 1\n");
    // The rights come back before the checks, so the folder can be cleaned up even when one of
    // them fails.
    fs::permissions(c.dir, fs::perms::owner_all);
    EXPECT_TRUE(run.out.starts_with(c.cash)) << run.out;
    EXPECT_EQ(run.strip, "Progress is not being saved: the save folder is read-only");
    EXPECT_EQ(run.log, c.said + "\n" +
                           "error Quitting with progress that could not be saved (the save folder is read-only)\n")
        << "one line at the start, one at the quit";
    EXPECT_EQ(run.code, 1) << "progress was not saved";
    EXPECT_EQ(Contents(c.dir), before) << "nothing in the folder is touched";
  }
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
  // A relative link is resolved from the folder it lies in: usr/games/../bin/scoopworks is
  // usr/bin/scoopworks.
  fs::create_symlink("../bin/scoopworks", root / "usr/games/scoopworks");
  fs::create_directories(root / "empty/bin");
  fs::create_directories(root / "empty/share/scoopworks");
  std::ofstream(root / "empty/bin/scoopworks") << "program";

  // Resolved to its real path, so that a link somewhere in the temporary folder's own path does
  // not make the comparison fail.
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
  // The usr and empty trees have the same shape except for refdata, so it is that folder which
  // decides between shared and source assets. The missing program shows that a path which does not
  // exist also gets an answer instead of an error.
  for (const auto& c : cases) EXPECT_EQ(AssetRootOf(root / c.program), c.expected) << c.program;
  fs::remove_all(root);
}

// Settings chosen in one run are the next run's: the notation through the console, the language in the
// settings window.
TEST_F(ProgramTest, SettingsChangedInOneRunHoldInTheNext) {
  const std::string dir = (root / "kept").string();
  // The settings window is opened and given a second before its language button is pressed.
  ASSERT_EQ(Run({"--headless", "--data-dir", dir, "--console"},
                "notation engineering\nadd cash 1500000\npress MainWindow Root/btnSettings\nwait 1\n"
                "press SettingsWindow Root/BG/Language/btnValue\n"),
            0)
      << err.str();
  // A press that found no button stops the test here, where the cause is plain, and not as a wrong
  // language in the second run.
  ASSERT_NE(out.str().find("pressed SettingsWindow/Root/BG/Language/btnValue"), std::string::npos) << out.str();
  ASSERT_EQ(Run({"--headless", "--data-dir", dir, "--console"}, "settings\nstatus\n"), 0) << err.str();
  EXPECT_NE(out.str().find("notation engineering\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("language zh\n"), std::string::npos) << out.str();
  // Shows the notation in use and not merely remembered: the 1500000 cash of the first run is
  // printed as 1.5e6.
  EXPECT_NE(out.str().find("cash 1.5e6"), std::string::npos) << out.str();
}

} // namespace
