// The whole game headless on a disk that fills up or fails at one write of a short session, for every write
// of that session in turn: the game says so once, plays on from memory, saves everything once the disk
// works again, and the file on disk is always one of the states a commit left there.
#include "game/app/Startup.h"
#include "game/app/console/DevConsole.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"

#include "../../engine/store/FaultVfs.h"
#include "GameFixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
// Frames the disk stays broken once the fault first hits; then it works again.
constexpr int kBrokenFrames = 10;

std::string Rows(const std::vector<eng::KeyValueStore::Entry>& entries) {
  std::string rows;
  for (const auto& entry : entries)
    rows += entry.key + "=" + std::to_string(static_cast<int>(entry.kind)) + ":" + std::to_string(entry.bits) + ":" +
            entry.text + "\n";
  return rows;
}

// What another program reading the save finds there, past the failing file system: the integrity check's
// answer and every row, as Rows writes them.
struct OnDisk {
  std::string check;
  std::string rows;
};

OnDisk ReadPastFaults(const fs::path& file) {
  OnDisk disk;
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, "unix") != SQLITE_OK) {
    sqlite3_close(raw);
    return {"cannot open", ""};
  }
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &query, nullptr);
  if (sqlite3_step(query) == SQLITE_ROW) disk.check = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
  sqlite3_finalize(query);
  std::vector<eng::KeyValueStore::Entry> entries;
  sqlite3_prepare_v2(raw, "SELECT key, kind, value FROM entries ORDER BY key", -1, &query, nullptr);
  while (sqlite3_step(query) == SQLITE_ROW) {
    eng::KeyValueStore::Entry entry;
    entry.key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
    entry.kind = kind == "int" ? eng::KeyValueStore::Entry::Kind::Int
                 : kind == "float" ? eng::KeyValueStore::Entry::Kind::Float
                                   : eng::KeyValueStore::Entry::Kind::Text;
    if (entry.kind == eng::KeyValueStore::Entry::Kind::Text)
      entry.text = reinterpret_cast<const char*>(sqlite3_column_text(query, 2));
    else entry.bits = sqlite3_column_int(query, 2);
    entries.push_back(std::move(entry));
  }
  sqlite3_finalize(query);
  sqlite3_close(raw);
  disk.rows = Rows(entries);
  return disk;
}

class SaveFaultsTest : public FreshGameTest {
protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "scoopworks-faults-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override {
    vfs.set(FaultVfs::Fault::None);
    eng::closeStore();
    eng::log::closeFile();
    eng::WallClock::useRealTime();
    fs::remove_all(root);
    FreshGameTest::TearDown();
  }

  // What one session saw.
  struct Session {
    int hits = 0;                     // writes the fault failed
    std::vector<std::string> faults;  // what the file was wrong with, after each frame or save
    std::size_t errors = 0;           // error lines of the log
    std::string errorLines;           // their texts, for a failure's message
    bool failedCommit = false;        // the line that a commit failed
    bool savedAgain = false;          // the line that the save lands again
    std::string finalSave;            // the last "save" answer ("saved\n" or "not saved: …")
    int exitCode = -1;
    bool hitAtQuit = false;           // the fault first hit while the game quit, too late to try again
    std::string played;               // every row the game held at its quit
    OnDisk left;                      // the file once the game has quit and the disk works
    bool leftCommitted = false;       // the file holds a state a commit left
  };

  // A session on a copy of the prepared save: the game starts, earns and buys, saves twice, and quits; the
  // fault is set from the folder's opening on and lifted kBrokenFrames frames after its first hit.
  Session Play(const fs::path& dir, FaultVfs::Fault fault, int firstFailingWrite) {
    Session session;
    ISingleton::ResetAll();
    eng::Scene::resetMain();
    eng::WallClock::simulate(1'800'000'000'000);
    const fs::path file = dir / "save.db";
    std::set<std::string> committed{ReadPastFaults(file).rows};
    eng::log::Capture log;
    vfs.failFromWrite(fault, firstFailingWrite);
    {
      const SaveFolder folder = OpenSaveFolder(dir);
      auto app = CreateGameApp(std::make_unique<eng::HeadlessPlatform>(kFrame));
      int brokenFrames = 0;
      // After each commit (the store's of each frame, and the save command's): a state the store holds with
      // nothing left unwritten is on disk; while the disk fails, what lies there must be one of those states.
      const auto watch = [&] {
        const OnDisk disk = ReadPastFaults(file);
        if (disk.check != "ok") session.faults.push_back("integrity check: " + disk.check);
        if (!eng::store().commitFailed()) {
          const std::string held = Rows(eng::store().entries());
          if (vfs.hits() == 0 && disk.rows != held) session.faults.push_back("a commit said to land is not on disk");
          committed.insert(held);
        } else if (!committed.contains(disk.rows)) {
          session.faults.push_back("the file holds a state no commit left");
        }
      };
      app->addSystem(eng::App::Phase::EndOfFrame, "watch the save", [&] {
        watch();
        if (vfs.hits() > 0 && brokenFrames < kBrokenFrames && ++brokenFrames == kBrokenFrames) {
          session.hits = vfs.hits();
          vfs.set(FaultVfs::Fault::None);
        }
      });
      std::ostringstream out;
      if (StepUntilMain(*app) != StartResult::Main) {
        session.faults.emplace_back("the game did not start");
        return session;
      }
      auto console = MakeGameConsole(*app, out, kFrame);
      const auto run = [&](std::string_view line) {
        console->Execute(line);
        if (line == "save") watch();  // it commits between frames
      };
      for (const char* line : {"add cash 5000", "unlock 1", "upgrade 1", "save", "wait 0.05", "add cash 2000", "save"})
        run(line);
      // Play on while the disk is broken, save once more, and go on until it works again.
      const auto broken = [&] { return vfs.hits() > 0; };  // the watch lifts the fault, and its count with it
      for (int i = 0; i < kBrokenFrames && broken(); ++i) {
        run("add cash 100");
        run("wait 0.02");
      }
      const std::size_t before = out.str().size();
      run("save");
      session.finalSave = out.str().substr(before);
      for (int i = 0; i < kBrokenFrames && broken(); ++i) run("wait 0.02");
      session.hitAtQuit = session.hits == 0 && vfs.hits() == 0;
      app->quitNow();
      session.played = Rows(eng::store().entries());
      session.exitCode = CloseSave(0);
    }
    eng::log::closeFile();
    if (session.hits == 0) session.hits = vfs.hits();
    vfs.set(FaultVfs::Fault::None);
    session.errors = log.count(eng::log::Level::Error);
    for (const auto& line : log.lines())
      if (line.level == eng::log::Level::Error) session.errorLines += line.text + "\n";
    session.failedCommit = log.containsPart("Could not save progress to " + file.string());
    session.savedAgain = log.containsPart("Progress is saved to " + file.string() + " again");
    session.left = ReadPastFaults(file);
    session.leftCommitted = committed.contains(session.left.rows);
    return session;
  }

  fs::path root;
  FaultVfs vfs;
};

TEST_F(SaveFaultsTest, AFullOrFailingDiskAtAnyWriteOfASessionLosesNothingAndSaysSoOnce) {
  // The save every session starts from: a game played once and quit.
  const fs::path prepared = root / "prepared";
  {
    const Session first = Play(prepared, FaultVfs::Fault::None, 1);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_TRUE(first.faults.empty());
    ASSERT_EQ(first.errors, 0u);
  }
  fs::remove(prepared / "scoopworks.log");

  for (const FaultVfs::Fault fault : {FaultVfs::Fault::FullOnWrite, FaultVfs::Fault::IoErrorOnWrite}) {
    int hitSessions = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE((fault == FaultVfs::Fault::FullOnWrite ? "disk full from write " : "I/O error from write ") +
                   std::to_string(n));
      const fs::path dir = root / "session";
      fs::remove_all(dir);
      fs::copy(prepared, dir, fs::copy_options::recursive);
      const Session session = Play(dir, fault, n);
      EXPECT_EQ(session.faults, std::vector<std::string>{});
      EXPECT_EQ(session.left.check, "ok");
      if (session.hits == 0) {
        EXPECT_EQ(session.errors, 0u);
        EXPECT_EQ(session.finalSave, "saved\n");
        EXPECT_EQ(session.left.rows, session.played);
        break;
      }
      ++hitSessions;
      if (session.hitAtQuit && session.exitCode != 0) {
        // The last commit could not land: the quit says so, and the file keeps the save before it.
        EXPECT_TRUE(session.leftCommitted);
        EXPECT_EQ(session.errors, 2u) << "the failure and the quit with progress unsaved";
      } else {
        EXPECT_EQ(session.exitCode, 0);
        EXPECT_EQ(session.left.rows, session.played) << "everything played reaches the file";
        EXPECT_EQ(session.errors, 1u) << "one line for the whole fault:\n" << session.errorLines;
        EXPECT_TRUE(session.savedAgain || !session.failedCommit) << "and one when the save lands again";
      }
      if (HasFailure() || n > 2000) break;
    }
    EXPECT_GT(hitSessions, 10) << "a session writes at many points";
  }
}

} // namespace
