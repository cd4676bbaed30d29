// A thousand damaged save files, made from a good one the way disks, crashes and other programs damage them:
// each opens without a crash or a hang, either loading what it can or moved aside with the newest good backup
// found beside it, and the store that comes out of it takes writes that survive the next start.
#include "engine/store/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/store/SaveBackups.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 1000;
constexpr const char* kBackupName = "save-20260101-120000-000.db";

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// A database written by hand at path, past the store: its statements run as given.
void WriteDatabase(const fs::path& path, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  char* error = nullptr;
  const int result = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error);
  const std::string why = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(result, SQLITE_OK) << why;
}

// The store's own table, without its checks, holding rows no game of ours writes.
std::string EntriesWith(const std::string& rows) {
  return "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "PRAGMA user_version = 1; INSERT INTO entries VALUES " + rows + ";";
}

class DamagedSaveFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "scoopworks-damaged-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    const fs::path good = root / "good" / "save.db";
    {
      auto store = eng::KeyValueStore::open(good);
      store->setText("Gold", "123456789");
      store->setInt("Diamond", 250);
      store->setFloat("MusicVolume", 0.5f);
      store->setText("PlayerName", std::string(300, 'x'));
      for (int i = 0; i < 200; ++i) store->setInt("Floor" + std::to_string(i), i);
      store->flush();
    }
    goodBytes = ReadBytes(good);
    backup = root / "good-backup.db";
    fs::copy_file(good, backup);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // One damaged save in a folder of its own, with the good backup beside it.
  fs::path Place(int n, const std::function<void(const fs::path&)>& damage) {
    const fs::path folder = root / ("case" + std::to_string(n));
    fs::create_directories(folder / "backups");
    fs::copy_file(backup, folder / "backups" / kBackupName);
    damage(folder / "save.db");
    return folder / "save.db";
  }

  fs::path root, backup;
  std::string goodBytes;
};

TEST_F(DamagedSaveFilesTest, EachOpensMovedAsideOrLoadedAndTakesWritesThatLast) {
  std::mt19937 random(18);
  auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const std::vector<std::string> badRows = {
      "('Gold', 'text', 'NaN')", "('Gold', 'text', 'inf')", "('Gold', 'text', '1e308')", "('Gold', 'text', '-5')",
      "('Diamond', 'int', 'twelve')", "('Diamond', 'int', 1e308)", "('Diamond', 'int', 9000000000)",
      "('Diamond', 'float', x'00ff')", "('MusicVolume', 'float', 'NaN')", "('MusicVolume', 'float', 1e308)",
      "('MusicVolume', 'float', -1e308)", "('Gold', 'bogus', 1)", "('Gold', 'int', 2.5)",
      "('PlayerName', 'text', '" + std::string(1 << 20, 'y') + "')", "('" + std::string(5000, 'k') + "', 'int', 1)"};

  int movedAside = 0, loaded = 0;
  for (int n = 0; n < kFiles; ++n) {
    const int form = n % 6;
    const fs::path file = Place(n, [&](const fs::path& save) {
      std::string bytes = goodBytes;
      switch (form) {
      case 0: bytes.resize(below(bytes.size())); break;  // truncated
      case 1:                                            // a few flipped bytes
        for (std::size_t i = 0, flips = 1 + below(8); i < flips; ++i)
          bytes[below(bytes.size())] ^= static_cast<char>(1 + below(255));
        break;
      case 2:  // random bytes, now and then behind the database header
        bytes.resize(below(8192));
        for (char& c : bytes) c = static_cast<char>(below(256));
        if (n % 12 == 2 && bytes.size() > 16) bytes.replace(0, 16, std::string("SQLite format 3\0", 16));
        break;
      case 3: return WriteDatabase(save, "CREATE TABLE players (name TEXT, score REAL); INSERT INTO players VALUES ('a', 1);");
      default: {
        std::string rows = badRows[below(badRows.size())];
        if (form == 5) rows += ", " + std::string(badRows[below(badRows.size())]).insert(2, "x");  // a second key
        return WriteDatabase(save, EntriesWith(rows));
      }
      }
      WriteBytes(save, bytes);
    });
    SCOPED_TRACE("damaged save " + std::to_string(n) + " of form " + std::to_string(form));
    {
      eng::log::Capture log;
      auto store = eng::KeyValueStore::open(file);
      ASSERT_FALSE(store->inMemoryOnly());
      if (!store->damagedAside().empty()) {
        ++movedAside;
        EXPECT_TRUE(fs::exists(store->damagedAside())) << "the damaged file is kept for a look";
        EXPECT_EQ(log.count(eng::log::Level::Error), 1u) << "one clear line says what happened";
        EXPECT_EQ(eng::newestGoodBackup(eng::folderFor(file)), file.parent_path() / "backups" / kBackupName);
      } else {
        ++loaded;
        for (const auto& entry : store->entries()) {
          (void)store->getInt(entry.key, 0);
          (void)store->getFloat(entry.key, 0.0f);
          (void)store->getText(entry.key, "");
        }
      }
      store->setInt("AfterDamage", n);
      store->commit();
      EXPECT_FALSE(store->commitFailed()) << store->problem();
    }
    EXPECT_EQ(eng::KeyValueStore::open(file)->getInt("AfterDamage", -1), n);
    std::error_code ignored;
    fs::remove_all(file.parent_path(), ignored);
  }
  EXPECT_GT(movedAside, 0);
  EXPECT_GT(loaded, 0) << "some damage leaves a database the store can read";
}

} // namespace
