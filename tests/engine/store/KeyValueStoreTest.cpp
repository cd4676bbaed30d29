/*
 * Exercises eng::KeyValueStore in memory and on real files: kinds and values, reopening, killed
 * processes, damaged or foreign files, failing disks and the process-wide store. Many tests write
 * through one store, let it go, and then look at the same path through a second store, a raw
 * SQLite connection or the file's bytes. The fixture gives each test its own folder. Tests that
 * need a failing disk create a FaultVfs before they open the store, because a connection picks its
 * file system when it is opened.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"

#include "FaultVfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards; the save file inside it is "save.db".
class StoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "scoopworks-store-XXXXXX").string();
    // mkdtemp replaces the X's inside the string's own buffer, so pattern holds the real folder
    // name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "save.db";
  }
  void TearDown() override {
    // The process-wide store lets go of its file before the folder is removed. The error code
    // overload keeps a failed removal from throwing out of the teardown.
    eng::closeStore();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  static std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  }

  // Files of the folder whose names start with "save.db.corrupt-".
  std::vector<fs::path> keptAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().starts_with("save.db.corrupt-")) found.push_back(entry.path());
    // The prefix also matches a log kept beside its database, such as save.db.corrupt-17-wal.
    // Sorting puts the shorter name first, so front() is the database and not its log.
    std::sort(found.begin(), found.end());
    return found;
  }

  // Runs body in a child process that ends with _exit, so nothing of the parent's shutdown runs there.
  static pid_t inChild(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
      body();
      _exit(0);
    }
    return pid;
  }
  // Returns the raw wait status; callers take it apart with WIFEXITED or WIFSIGNALED.
  static int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  fs::path folder;
  fs::path file;
};

std::int32_t floatBits(float value) { return std::bit_cast<std::int32_t>(value); }

TEST_F(StoreTest, ValuesOfEachKindReadBackAndAbsentKeysGiveTheDefault) {
  const std::vector<std::int32_t> ints = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  const std::vector<float> floats = {0.0f, -0.0f, 1.5f, 0.1f, -3.25e-7f, std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  const std::vector<std::string> texts = {"", "0", "15000000000000000000000000000000000000000",
                                          "{\"target\":[1,2,3]}", "冰淇淋 工厂 ✓ 🍦", std::string(100000, 'x')};
  {
    // This store is destroyed at the end of the block, so the second one can only know what
    // reached the file.
    auto store = eng::KeyValueStore::open(file);
    for (std::size_t i = 0; i < ints.size(); ++i) store->setInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) store->setFloat("float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < texts.size(); ++i) store->setText("text" + std::to_string(i), texts[i]);
    store->commit();
  }
  auto store = eng::KeyValueStore::open(file);
  // The defaults 7, 7.0f and "default" occur in none of the lists, so a lost value cannot pass for
  // a stored one.
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->getInt("int" + std::to_string(i), 7), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(floatBits(store->getFloat("float" + std::to_string(i), 7.0f)), floatBits(floats[i])) << i;
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(store->getText("text" + std::to_string(i), "default"), texts[i]) << i;

  EXPECT_EQ(store->getInt("absent", 42), 42);
  EXPECT_EQ(store->getFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(store->getText("absent", "fallback"), "fallback");
  // Only the stored key int0 exists; a lookup that ignored case would find it here, and would warn
  // about its kind or return its value.
  EXPECT_EQ(store->getText("Int0", "keys are case-sensitive"), "keys are case-sensitive");
}

TEST_F(StoreTest, WritingReplacesTheValueAndItsKind) {
  auto store = eng::KeyValueStore::inMemory();
  store->setInt("Gold", 5);
  store->setInt("Gold", 6);
  EXPECT_EQ(store->getInt("Gold", 0), 6);
  // The key held an integer until now. If the old kind stayed with it, this text would be read as
  // a mismatch and give back "0".
  store->setText("Gold", "1235");
  EXPECT_EQ(store->getText("Gold", "0"), "1235");
  store->setFloat("Gold", 0.5f);
  EXPECT_EQ(store->getFloat("Gold", 0.0f), 0.5f);
}

TEST_F(StoreTest, ReadingAnotherKindGivesTheDefaultWithOneWarning) {
  enum class Kind { Int, Float, Text };
  const auto write = [](eng::KeyValueStore& store, Kind kind) {
    if (kind == Kind::Int) store.setInt("Grade", 3);
    if (kind == Kind::Float) store.setFloat("Grade", 3.0f);
    if (kind == Kind::Text) store.setText("Grade", "3");
  };
  // Each read returns whether it gave the default back.
  const auto readsDefault = [](const eng::KeyValueStore& store, Kind kind) {
    if (kind == Kind::Int) return store.getInt("Grade", -9) == -9;
    if (kind == Kind::Float) return store.getFloat("Grade", -9.0f) == -9.0f;
    return store.getText("Grade", "default") == "default";
  };
  const Kind kinds[] = {Kind::Int, Kind::Float, Kind::Text};
  // Covers the six pairs of differing kinds out of nine, each with a new store so that nothing
  // from an earlier pair affects the read.
  for (Kind written : kinds)
    for (Kind asked : kinds) {
      if (written == asked) continue;
      auto store = eng::KeyValueStore::inMemory();
      write(*store, written);
      // The capture starts after the write, so the single warning expected below has to come from
      // the read.
      eng::log::Capture log;
      EXPECT_TRUE(readsDefault(*store, asked)) << int(written) << " read as " << int(asked);
      EXPECT_EQ(log.count(eng::log::Level::Warning), 1u);
      EXPECT_TRUE(log.containsPart("\"Grade\""));
      // A read of the wrong kind gives the default but must leave the row in place.
      EXPECT_TRUE(store->hasKey("Grade"));
    }
}

TEST_F(StoreTest, AnIntegerWiderThan32BitsReadsAsTheDefaultNotWrapped) {
  { auto store = eng::KeyValueStore::open(file); store->setInt("FLOOR_LEVEL_1_1", 3); }
  // Another program (or a hand edit) wrote 2^32 + 1 and -2^31 - 1: wrapped, they would read as 1 and 2^31 - 1.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw,
                         "INSERT OR REPLACE INTO entries VALUES ('FLOOR_LEVEL_1_1', 'int', 4294967297),"
                         " ('Grade', 'int', -2147483649), ('CountMinute', 'int', -2147483648)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The raw connection is closed before the store opens the file again, so the store starts from
  // the finished rows.
  sqlite3_close(raw);
  auto store = eng::KeyValueStore::open(file);
  eng::log::Capture log;
  EXPECT_EQ(store->getInt("FLOOR_LEVEL_1_1", 0), 0);
  EXPECT_EQ(store->getInt("Grade", 1), 1);
  EXPECT_EQ(store->getInt("CountMinute", 0), std::numeric_limits<std::int32_t>::min());
  // The third row, -2147483648, is the smallest 32-bit integer and reads as itself without a
  // warning. Only the two values outside the range count.
  EXPECT_EQ(log.count(eng::log::Level::Warning), 2u);
}

TEST_F(StoreTest, KeysWithQuotesAndSqlStayPlainKeys) {
  const std::vector<std::string> keys = {"'", "\"", "''", "'; DROP TABLE entries; --",
                                         "Robert'); DELETE FROM entries; --", "%", "_", "*", "?1", ":key", "@key",
                                         "$key", "\\", "a\nb", " spaced ", "", "冰淇淋_3_2", "🍦"};
  {
    auto store = eng::KeyValueStore::open(file);
    // Each key gets its own number, 100 for the first, 101 for the second and so on. A key taken
    // as a pattern or a parameter would then show up as another key's value.
    for (std::size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<std::int32_t>(i) + 100);
    // Replaces the number 103 that the loop gave this key with text, which is why the reading loop
    // below skips it.
    store->setText("'; DROP TABLE entries; --", "value with 'quotes'; DROP TABLE entries; --");
    store->commit();
  }
  eng::log::Capture log;
  auto store = eng::KeyValueStore::open(file);
  EXPECT_EQ(log.count(eng::log::Level::Error), 0u);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == "'; DROP TABLE entries; --") continue;
    EXPECT_TRUE(store->hasKey(keys[i])) << keys[i];
    EXPECT_EQ(store->getInt(keys[i], -1), static_cast<std::int32_t>(i) + 100) << keys[i];
  }
  EXPECT_EQ(store->getText("'; DROP TABLE entries; --", ""), "value with 'quotes'; DROP TABLE entries; --");
  EXPECT_FALSE(store->hasKey("anything")) << "a wildcard key must not match other keys";

  // Taken as a pattern, % would match every key and the delete would empty the table; the key _
  // must still be there afterwards.
  store->deleteKey("%");
  EXPECT_FALSE(store->hasKey("%"));
  EXPECT_TRUE(store->hasKey("_"));
}

TEST_F(StoreTest, HasKeyAndDeleteKey) {
  auto store = eng::KeyValueStore::inMemory();
  EXPECT_FALSE(store->hasKey("OfflineDate"));
  store->setText("OfflineDate", "0");
  store->setInt("Grade", 1);
  EXPECT_TRUE(store->hasKey("OfflineDate"));
  store->deleteKey("OfflineDate");
  EXPECT_FALSE(store->hasKey("OfflineDate"));
  EXPECT_EQ(store->getText("OfflineDate", "none"), "none");
  EXPECT_TRUE(store->hasKey("Grade"));
  // Deleting a key that does not exist must do nothing to the others.
  store->deleteKey("never written");
  EXPECT_TRUE(store->hasKey("Grade"));
}

TEST_F(StoreTest, DeleteAllErasesEveryKeyAndStaysErasedAfterReopen) {
  {
    auto store = eng::KeyValueStore::open(file);
    store->setInt("Grade", 4);
    store->setText("Gold", "100");
    store->setFloat("Volume", 0.5f);
    store->commit();
    // The three rows are already committed, so the erase has to reach the file and not just drop
    // pending writes.
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("Grade"));
    EXPECT_EQ(store->getText("Gold", "0"), "0");
    // Written after the erase but before the next commit, so the commit must keep the order of the
    // two: erase first, then this key.
    store->setInt("AfterReset", 1);
    store->commit();
  }
  auto store = eng::KeyValueStore::open(file);
  EXPECT_FALSE(store->hasKey("Grade"));
  EXPECT_FALSE(store->hasKey("Gold"));
  EXPECT_FALSE(store->hasKey("Volume"));
  EXPECT_EQ(store->getInt("AfterReset", 0), 1);
}

TEST_F(StoreTest, TheFileHasTheSchemaVersionAndOneRowPerKey) {
  // The store is a temporary that closes at the end of this statement, so the row is in the file
  // before the raw connection looks.
  eng::KeyValueStore::open(file)->setInt("Grade", 2);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::vector<std::string> rows;
  sqlite3_exec(
      raw, "PRAGMA user_version; PRAGMA journal_mode; SELECT key, kind, value FROM entries",
      [](void* out, int columns, char** values, char**) {
        std::string row;
        for (int i = 0; i < columns; ++i) row += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(raw);
  EXPECT_EQ(rows, (std::vector<std::string>{"1", "wal", "Grade|int|2"}));
}

TEST_F(StoreTest, ClosingWithoutCommitKeepsTheWrites) {
  // Neither commit nor flush is called: the temporary store is destroyed at the end of the
  // statement, and that alone must save the value.
  eng::KeyValueStore::open(file)->setText("OfflineDate", "1700000000000");
  EXPECT_EQ(eng::KeyValueStore::open(file)->getText("OfflineDate", "0"), "1700000000000");
}

TEST_F(StoreTest, FlushPutsEverythingInTheDatabaseFileItself) {
  auto store = eng::KeyValueStore::open(file);
  store->setText("Gold", "1235");
  store->flush();
  // The main file alone, without its write-ahead log, already holds the value.
  const fs::path copy = folder / "copy.db";
  // Copied while the store is still open, so closing it cannot have helped: flush itself must have
  // moved the row out of the log.
  fs::copy_file(file, copy);
  EXPECT_EQ(eng::KeyValueStore::open(copy)->getText("Gold", "0"), "1235");
}

TEST_F(StoreTest, AProcessThatDiesKeepsWhatItCommittedAndLosesTheRest) {
  const pid_t child = inChild([&] {
    auto store = eng::KeyValueStore::open(file);
    store->setInt("Grade", 3);
    store->setText("Gold", "500");
    store->commit();
    // Overwrites a committed value without committing again. After the child is gone Grade must
    // read 3, not 4.
    store->setInt("Grade", 4);
    store->setText("Uncommitted", "lost");
    _exit(0);  // no destructor, no commit, no checkpoint
  });
  ASSERT_TRUE(WIFEXITED(waitFor(child)));

  eng::log::Capture log;
  auto store = eng::KeyValueStore::open(file);
  // The dead child may leave its write-ahead log behind; opening must recover from it and not
  // report damage.
  EXPECT_EQ(log.count(eng::log::Level::Error), 0u);
  EXPECT_EQ(store->getInt("Grade", 0), 3);
  EXPECT_EQ(store->getText("Gold", "0"), "500");
  EXPECT_FALSE(store->hasKey("Uncommitted"));
}

// A child writes frame after frame (many keys per frame, a commit per frame, a flush now and then) and reports
// each commit; it is killed at an arbitrary moment. Every reported frame must be there, each frame whole or absent.
TEST_F(StoreTest, AKillAtAnyMomentKeepsEveryCommittedFrameAndNeverCorrupts) {
  constexpr int kKeysPerFrame = 40;
  const auto rowText = [](int frame, int key) { return std::to_string(frame) + ":" + std::to_string(key) + "'\""; };
  // The rounds share one save file, so each later round goes on from a file whose last writer was
  // killed.
  for (int round = 0; round < 4; ++round) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = inChild([&] {
      close(reports[0]);
      auto store = eng::KeyValueStore::open(file);
      // Continues after the last frame in the file; a new file gives the default -1, so the first
      // frame is 0.
      for (int frame = store->getInt("frame", -1) + 1;; ++frame) {
        for (int key = 0; key < kKeysPerFrame; ++key)
          store->setText("row_" + std::to_string(frame) + "_" + std::to_string(key), rowText(frame, key));
        // The frame number goes in last but shares a commit with its forty rows, so finding the
        // number in the file means that the rows must be there too.
        store->setInt("frame", frame);
        store->commit();
        if (frame % 16 == 0) store->flush();
        // The report is sent only after commit has returned, so each number in the pipe stands for
        // a frame the file must hold.
        if (write(reports[1], &frame, sizeof frame) != sizeof frame) _exit(1);
      }
    });
    // The parent must drop its copy of the write end; otherwise the draining loop after the kill
    // would never reach the end of the pipe and would wait forever.
    close(reports[1]);
    int lastReported = -1;
    // Waits for 20, 35, 50 and 65 reports in the four rounds, so the child has done real work
    // before it is killed. The sleep below then adds 0, 700, 1400 or 2100 microseconds to vary
    // where in a frame the kill lands.
    for (int seen = 0; seen < 20 + 15 * round; ++seen)
      ASSERT_EQ(read(reports[0], &lastReported, sizeof lastReported), static_cast<ssize_t>(sizeof lastReported));
    usleep(static_cast<useconds_t>(round * 700));
    kill(child, SIGKILL);
    const int status = waitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Reads the reports that were still in the pipe when the child died, so lastReported ends as
    // the last commit it announced.
    for (int frame; read(reports[0], &frame, sizeof frame) == sizeof frame;) lastReported = frame;
    close(reports[0]);

    eng::log::Capture log;
    auto store = eng::KeyValueStore::open(file);
    ASSERT_EQ(log.count(eng::log::Level::Error), 0u) << "round " << round;
    ASSERT_TRUE(keptAside().empty());
    const int frame = store->getInt("frame", -1);
    // The file may be ahead of the reports, because the kill can fall between a commit and its
    // report, but it may never be behind them.
    EXPECT_GE(frame, lastReported);
    for (int f = 0; f <= frame; ++f)
      for (int key = 0; key < kKeysPerFrame; ++key)
        ASSERT_EQ(store->getText("row_" + std::to_string(f) + "_" + std::to_string(key), ""), rowText(f, key))
            << "round " << round << " frame " << f;
    // Rows of the next frame without its frame number would mean that part of a commit had landed.
    EXPECT_FALSE(store->hasKey("row_" + std::to_string(frame + 1) + "_0")) << "a frame was cut in half";
  }
}

// Leaves a closed save with the keys key0, key1 and so on, each holding 200 letters v. The
// read-only case later looks for key3, so it needs at least four rows.
void writeStore(const fs::path& file, int rows) {
  auto store = eng::KeyValueStore::open(file);
  for (int i = 0; i < rows; ++i) store->setText("key" + std::to_string(i), std::string(200, 'v'));
}

// Builds a database with plain SQL and without the store, so its tables and version are just what
// the caller asks for.
void foreignDatabase(const fs::path& file, const char* sql) {
  sqlite3* raw = nullptr;
  sqlite3_open(file.c_str(), &raw);
  sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
  sqlite3_close(raw);
}

// What the store makes of a file at the save's path that is not a plain save it may write.
enum class Outcome { KeptAside, LoadedReadOnly, LeftForANewerVersion };

// One odd file: make writes it at the path it is given, and outcome selects which checks of the
// test apply to it.
struct OddFile {
  const char* name;
  std::function<void(const fs::path& file)> make;
  Outcome outcome;
};

TEST_F(StoreTest, DamagedFilesAreKeptAsideReadOnlyOnesLoadedAndNewerOnesLeftAlone) {
  const std::vector<OddFile> cases = {
      {"garbage",
       [](const fs::path& f) {
         std::ofstream(f) << "this is not a database, only some text that happens to be called save.db\n";
         // SQLite looks for a database's write-ahead log under this name. It gives the test a log
         // to find again beside the file kept aside.
         std::ofstream(f.string() + "-wal") << "garbage log";
       },
       Outcome::KeptAside},
      {"empty file", [](const fs::path& f) { writeBytes(f, ""); }, Outcome::KeptAside},
      {"one byte", [](const fs::path& f) { writeBytes(f, "S"); }, Outcome::KeptAside},
      {"truncated database",
       [](const fs::path& f) {
         writeStore(f, 2000);
         // The header at the start survives the cut while half of the content is gone, so looking
         // at the header alone would not reveal the damage.
         fs::resize_file(f, fs::file_size(f) / 2);
       },
       Outcome::KeptAside},
      {"header only",
       [](const fs::path& f) {
         writeStore(f, 10);
         // An SQLite header is 100 bytes long, so exactly the header remains and the rest of the
         // first page is missing.
         fs::resize_file(f, 100);
       },
       Outcome::KeptAside},
      {"another program's database",
       [](const fs::path& f) { foreignDatabase(f, "CREATE TABLE scores (name, points);"); }, Outcome::KeptAside},
      {"version 1 without the table",
       [](const fs::path& f) { foreignDatabase(f, "CREATE TABLE other (x); PRAGMA user_version = 1;"); },
       Outcome::KeptAside},
      {"read-only save", [](const fs::path& f) { writeStore(f, 10); }, Outcome::LoadedReadOnly},
      {"newer schema version",
       [](const fs::path& f) { foreignDatabase(f, "CREATE TABLE t (x); PRAGMA user_version = 7;"); },
       Outcome::LeftForANewerVersion},
  };
  // Declared ahead of the loop because the open files of each store call into it; it must outlive
  // them all.
  FaultVfs vfs;
  for (const OddFile& odd : cases) {
    SCOPED_TRACE(odd.name);
    // Each case starts with an empty folder, so a file kept aside by an earlier case cannot be
    // counted again.
    fs::remove_all(folder);
    fs::create_directory(folder);
    odd.make(file);
    const std::string original = readBytes(file);
    const std::string originalLog = fs::exists(file.string() + "-wal") ? readBytes(file.string() + "-wal") : "";

    // Set only after make has written the save, since from here on database files are opened
    // read-only.
    if (odd.outcome == Outcome::LoadedReadOnly) vfs.set(FaultVfs::Fault::ReadOnlyFiles);
    const auto before = std::chrono::system_clock::now();
    eng::log::Capture log;
    auto store = eng::KeyValueStore::open(file);
    const auto after = std::chrono::system_clock::now();

    if (odd.outcome != Outcome::KeptAside) {
      EXPECT_TRUE(keptAside().empty());
      // A read-only save is loaded, so key3 has its 200 letters. From a newer version's file
      // nothing is taken, and the read gives the default.
      EXPECT_EQ(store->getText("key3", "default"), odd.outcome == Outcome::LoadedReadOnly ? std::string(200, 'v')
                                                                                          : "default");
      // The store reports that it cannot save as soon as it is open, before anything has been
      // written to it.
      EXPECT_TRUE(store->commitFailed());
      EXPECT_EQ(store->fromNewerVersion(), odd.outcome == Outcome::LeftForANewerVersion);
      EXPECT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.containsPart(odd.outcome == Outcome::LoadedReadOnly ? "is read-only" : "newer version"));
      store->setText("key3", "played");
      store->commit();
      // Play goes on in memory: the new value is readable although it cannot reach the file and
      // stays unsaved.
      EXPECT_EQ(store->getText("key3", ""), "played");
      EXPECT_TRUE(store->hasUnsavedChanges());
      // Closing the store is its last chance to write, so the bytes are compared only after it is
      // gone.
      store.reset();
      vfs.set(FaultVfs::Fault::None);
      EXPECT_TRUE(readBytes(file) == original) << "the file is never written";
      EXPECT_EQ(log.lines().size(), 1u) << "said once";
      continue;
    }

    EXPECT_FALSE(store->inMemoryOnly());
    EXPECT_FALSE(store->commitFailed());
    const auto aside = keptAside();
    ASSERT_FALSE(aside.empty());
    const fs::path kept = aside.front();
    std::smatch parts;
    const std::string keptName = kept.filename().string();
    ASSERT_TRUE(std::regex_match(keptName, parts, std::regex(R"(save\.db\.corrupt-(\d+))"))) << keptName;
    const auto seconds = std::stoll(parts[1]);
    // Drops the fraction of a second, as the number in the file name has none. An open that starts
    // at 10.9 seconds may name its file 10, and comparing against 10.9 would reject it.
    const auto toSeconds = [](auto t) {
      return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
    };
    EXPECT_GE(seconds, toSeconds(before));
    EXPECT_LE(seconds, toSeconds(after));
    const std::string keptBytes = readBytes(kept);
    EXPECT_TRUE(keptBytes == original) << "the damaged file is kept exactly as it was: " << keptBytes.size()
                                       << " bytes kept of " << original.size();
    if (!originalLog.empty()) {
      EXPECT_EQ(readBytes(kept.string() + "-wal"), originalLog) << "its log goes with it";
    }

    ASSERT_EQ(log.count(eng::log::Level::Error), 1u);
    EXPECT_TRUE(log.containsPart(file.string() + " is damaged"));
    EXPECT_TRUE(log.containsPart(kept.string()));

    // The store that replaces the damaged save must be a working one on disk, so a value written
    // to it has to survive a reopen.
    store->setInt("Grade", 2);
    store.reset();
    EXPECT_EQ(eng::KeyValueStore::open(file)->getInt("Grade", 0), 2);
  }
}

// The file as another program sees it, past the failing file system.
sqlite3* openPastFaults(const fs::path& file) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, "unix");
  // The caller owns the connection and must close it.
  return raw;
}

// Reads what the file holds now, even while a store still has it open, and returns "absent" when
// the key has no row.
std::string textOnDisk(const fs::path& file, const char* key) {
  sqlite3* raw = openPastFaults(file);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(raw, "SELECT value FROM entries WHERE key = ?1", -1, &select, nullptr);
  sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
  std::string value = sqlite3_step(select) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(select, 0))
                                                         : "absent";
  // The column's text belongs to the statement and is gone after this call, so value was copied
  // from it first.
  sqlite3_finalize(select);
  sqlite3_close(raw);
  return value;
}

// A first save lands; then the disk fails or another program holds the file while the game goes on writing
// over two frames and a flush; then the fault clears.
TEST_F(StoreTest, AFailingDiskOrABusyFileLosesNothingAndSaysSoOnce) {
  struct Case {
    const char* name;
    FaultVfs::Fault fault;
    bool otherWriter;  // a second connection holds the write lock instead
    // False only for the sync fault: its commits are expected to land and leave nothing unsaved,
    // though the failure is still logged once.
    bool commitsFail;
  };
  const Case cases[] = {
      {"disk full at write", FaultVfs::Fault::FullOnWrite, false, true},
      {"I/O error at write", FaultVfs::Fault::IoErrorOnWrite, false, true},
      {"I/O error at sync", FaultVfs::Fault::IoErrorOnSync, false, false},
      {"busy at lock", FaultVfs::Fault::BusyOnLock, false, true},
      {"another program writing", FaultVfs::Fault::None, true, true},
  };
  FaultVfs vfs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directory(folder);
    auto store = eng::KeyValueStore::open(file);
    store->setText("Gold", "100");
    store->setInt("FLOOR_LEVEL_1_1", 1);
    store->setInt("Old", 1);
    store->commit();

    // The fault begins after the first commit, so the file holds a complete older save to compare
    // with.
    vfs.set(c.fault);
    sqlite3* other = c.otherWriter ? openPastFaults(file) : nullptr;
    if (other) {
      // BEGIN IMMEDIATE takes the write lock at once, without writing anything, so the store meets
      // a real lock held by another connection.
      ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    eng::log::Capture log;
    store->setText("Gold", "2500");
    store->setInt("FLOOR_LEVEL_1_1", 4);
    store->deleteKey("Old");
    store->commit();
    store->setInt("FLOOR_LEVEL_1_1", 5);
    store->commit();
    store->flush();

    // Reads must give the state as played, whether or not it has reached the file.
    EXPECT_EQ(store->getText("Gold", "0"), "2500");
    EXPECT_EQ(store->getInt("FLOOR_LEVEL_1_1", 0), 5);
    EXPECT_FALSE(store->hasKey("Old"));
    EXPECT_EQ(store->commitFailed(), c.commitsFail);
    EXPECT_EQ(store->hasUnsavedChanges(), c.commitsFail);
    EXPECT_EQ(store->problem().empty(), !c.commitsFail);
    // Two commits and a flush run under the fault, yet together they may log only one error.
    EXPECT_EQ(log.count(eng::log::Level::Error), 1u) << "one line for the whole failure";
    if (c.commitsFail) {
      // Gold was set to 2500 before the failed commits; finding 100 shows that no part of them
      // reached the file.
      EXPECT_EQ(textOnDisk(file, "Gold"), "100") << "the file keeps the last save whole";
    }

    if (other) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // Closing a null connection does nothing, so the cases without a second writer need no check
    // here.
    sqlite3_close(other);
    vfs.set(FaultVfs::Fault::None);
    // Nothing new has been written since the fault, so this commit succeeds only by landing the
    // changes, and the deletion of Old, that were kept from the failed ones.
    store->commit();
    EXPECT_FALSE(store->commitFailed());
    EXPECT_FALSE(store->hasUnsavedChanges());
    // With the sync fault no commit had failed, so there is no recovery to announce.
    EXPECT_EQ(log.count(eng::log::Level::Info), c.commitsFail ? 1u : 0u) << "one line when it lands again";
    EXPECT_EQ(log.count(eng::log::Level::Error), 1u);

    store.reset();
    // A second capture shows that the reopened file gives nothing to report, neither damage nor a
    // warning.
    eng::log::Capture reopened;
    auto again = eng::KeyValueStore::open(file);
    EXPECT_EQ(reopened.lines().size(), 0u);
    EXPECT_EQ(again->getText("Gold", "0"), "2500");
    EXPECT_EQ(again->getInt("FLOOR_LEVEL_1_1", 0), 5);
    EXPECT_FALSE(again->hasKey("Old"));
  }
}

TEST_F(StoreTest, DamageTwiceInOneSecondKeepsBothCopies) {
  for (const char* text : {"first damaged save", "second damaged save"}) {
    writeBytes(file, text);
    eng::log::Capture log;
    // Moves the damaged file aside and closes again at once. The loop's two passes normally fall
    // within one second, so a name made of the seconds alone would be the same for both.
    eng::KeyValueStore::open(file);
  }
  const auto aside = keptAside();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {readBytes(aside[0]), readBytes(aside[1])};
  // The names need not sort in the order the files were damaged, so the contents are put in a
  // fixed order before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged save", "second damaged save"}));
}

TEST_F(StoreTest, OpeningCreatesMissingFolders) {
  const fs::path deep = folder / "a" / "b" / "save.db";
  eng::KeyValueStore::open(deep)->setInt("Grade", 5);
  EXPECT_EQ(eng::KeyValueStore::open(deep)->getInt("Grade", 0), 5);
}

TEST_F(StoreTest, WhenNoFileCanBeUsedTheStoreLivesInMemoryAndTouchesNothing) {
  // A plain file where the folder should be: nothing can be created below it, not even by root.
  const fs::path blocker = folder / "blocker";
  writeBytes(blocker, "keep me");
  const fs::path savedFolder = folder / "folder.db";
  // A folder now stands at the very path where the save should be; it and the file inside it must
  // be left as they are.
  fs::create_directory(savedFolder);
  writeBytes(savedFolder / "inside", "keep me too");

  struct Case {
    fs::path file;
    std::string named;  // what the error line must name
  };
  // Three paths that cannot serve: one below a plain file, one that is itself a folder, and an
  // empty one, for which the message has no path to name.
  const Case cases[] = {{blocker / "save.db", (blocker / "save.db").string()},
                        {savedFolder, savedFolder.string()},
                        {fs::path(), "No save database file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    eng::log::Capture log;
    auto store = eng::KeyValueStore::open(c.file);
    EXPECT_TRUE(store->inMemoryOnly());
    EXPECT_EQ(log.count(eng::log::Level::Error), 1u);
    EXPECT_TRUE(log.containsPart(c.named));
    EXPECT_TRUE(log.containsPart("memory"));
    store->setInt("Grade", 3);
    store->commit();
    store->flush();
    EXPECT_EQ(store->getInt("Grade", 0), 3);
    // Commit and flush have no file to write to here, so the changes still count as unsaved after
    // both.
    EXPECT_TRUE(store->hasUnsavedChanges());
  }
  EXPECT_EQ(readBytes(blocker), "keep me");
  EXPECT_EQ(readBytes(savedFolder / "inside"), "keep me too");
  EXPECT_TRUE(keptAside().empty());
}

TEST_F(StoreTest, TheProcessWideStoreIsInMemoryUntilTheSaveIsOpened) {
  eng::store().setInt("Scratch", 1);
  eng::store().commit();
  EXPECT_TRUE(eng::store().inMemoryOnly());
  // This differs from a store that fell back to memory: nobody asked for a file here, so a commit
  // does not count as failed.
  EXPECT_FALSE(eng::store().commitFailed()) << "a store asked for in memory keeps what it is given";

  eng::openStore(file).setInt("Grade", 6);
  EXPECT_EQ(eng::store().file(), fs::absolute(file));
  // Opening the save replaces the in-memory store, and what was written there is not carried over.
  EXPECT_FALSE(eng::store().hasKey("Scratch"));
  eng::closeStore();
  EXPECT_TRUE(eng::store().inMemoryOnly());
  EXPECT_FALSE(eng::store().hasKey("Grade"));

  // Grade was never committed by hand, so finding 6 shows that closeStore saved it.
  EXPECT_EQ(eng::openStore(file).getInt("Grade", 0), 6);
}

} // namespace
