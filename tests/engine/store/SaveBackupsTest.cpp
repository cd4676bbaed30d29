/*
 * Pins how copies of a save are named, thinned, checked and restored. A copy's time lives in its
 * file name, so the thinning rule and the name parser are tested on bare paths without touching
 * the disk. The later tests go through real files: a store is opened and committed, keepBackup
 * copies it, and the copy is read back or restored. They share a fresh temporary folder for each
 * test and the engine's open store, which is closed before that folder is removed.
 */
#include "engine/store/SaveBackups.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/TimeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Times are in milliseconds, so 60 * 60 * 1000 makes an hour; the civil time below comes in
// seconds and is multiplied by 1000 to match.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;
// Noon UTC of a fixed day.
const std::int64_t kNoon = eng::text::unixSecondsFromCivil({2026, 12, 24, 12, 0, 0}) * 1000;

class SaveBackupsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the pattern must be a writable string, and folder is
    // set only after the call.
    std::string pattern = (fs::temp_directory_path() / "scoopworks-backups-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    // Closing comes first so that no open database has its file deleted beneath it. This also runs
    // after tests that opened no store.
    eng::closeStore();
    fs::remove_all(folder);
  }

  // A save at save.db holding Gold = gold, committed.
  eng::KeyValueStore& SaveWithGold(int gold) {
    eng::KeyValueStore& save = eng::openStore(folder / "save.db");
    save.setInt("Gold", gold);
    save.commit();
    return save;
  }

  fs::path folder;
  eng::log::Capture log;
};

// Each copy's name, from its time.
std::vector<fs::path> Named(const std::vector<std::int64_t>& times) {
  std::vector<fs::path> names;
  for (const std::int64_t time : times) {
    std::string millis = std::to_string(time % 1000);
    // Pads to three digits, so 7 becomes "007". The subtraction can't wrap as long as the time
    // isn't negative, since the remainder then has at most three digits.
    millis.insert(0, 3 - millis.size(), '0');
    names.push_back("b/save-" + eng::text::toCompactStamp(eng::text::civilFromUnixSeconds(time / 1000)) + "-" +
                    millis + ".db");
  }
  return names;
}

TEST_F(SaveBackupsTest, TheNewestFiveAndEachOfTheLastSevenDaysNewestAreKept) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> copies;
    std::vector<std::int64_t> kept;
  };
  // In the mixed case the five newest are kNoon to kNoon - 4. kNoon - 5 goes because its day is
  // already represented, and kNoon - kDay - 1 goes because a newer copy of that day exists. Seven
  // days means today and the six before it, so kNoon - 7 * kDay is dropped.
  const Case cases[] = {
      {"fewer than five", {kNoon, kNoon - kHour}, {kNoon, kNoon - kHour}},
      {"eight today: the newest five",
       {kNoon, kNoon - 1, kNoon - 2, kNoon - 3, kNoon - 4, kNoon - 5, kNoon - 6, kNoon - 7},
       {kNoon, kNoon - 1, kNoon - 2, kNoon - 3, kNoon - 4}},
      {"one start a day for ten days: the last seven days",
       {kNoon, kNoon - kDay, kNoon - 2 * kDay, kNoon - 3 * kDay, kNoon - 4 * kDay, kNoon - 5 * kDay, kNoon - 6 * kDay,
        kNoon - 7 * kDay, kNoon - 8 * kDay, kNoon - 9 * kDay},
       {kNoon, kNoon - kDay, kNoon - 2 * kDay, kNoon - 3 * kDay, kNoon - 4 * kDay, kNoon - 5 * kDay,
        kNoon - 6 * kDay}},
      {"six today and two older days: the five newest, then each older day's newest",
       {kNoon, kNoon - 1, kNoon - 2, kNoon - 3, kNoon - 4, kNoon - 5, kNoon - kDay, kNoon - kDay - 1,
        kNoon - 3 * kDay},
       {kNoon, kNoon - 1, kNoon - 2, kNoon - 3, kNoon - 4, kNoon - kDay, kNoon - 3 * kDay}},
      {"a copy from the future (a clock set back) counts among the newest only",
       {kNoon + 30 * kDay, kNoon, kNoon - 1, kNoon - 2, kNoon - 3, kNoon - 4 * kDay},
       {kNoon + 30 * kDay, kNoon, kNoon - 1, kNoon - 2, kNoon - 3, kNoon - 4 * kDay}},
  };
  for (const Case& c : cases) {
    std::vector<fs::path> files = Named(c.copies);
    files.push_back("b/notes.txt");  // never a copy
    // Feeds the names oldest first, while the expected lists run newest first, so the result can't
    // merely echo the input order.
    std::reverse(files.begin(), files.end());
    EXPECT_EQ(eng::backupsToKeep(files, kNoon), Named(c.kept)) << c.name;
  }
}

TEST_F(SaveBackupsTest, OnlyNamesOfRealTimesAreCopies) {
  EXPECT_EQ(eng::backupTime("x/save-20261224-120000-000.db"), kNoon);
  // In turn: month 13, February 30, a letter in the milliseconds, a trailing suffix, no
  // milliseconds and a wrong prefix.
  for (const char* name : {"save-20261324-120000-000.db", "save-20260230-120000-000.db", "save-20261224-120000-00x.db",
                           "save-20261224-120000-000.db-wal", "save-20261224-120000.db", "copy-20261224-120000-000.db"})
    EXPECT_FALSE(eng::backupTime(name)) << name;
}

TEST_F(SaveBackupsTest, ACopyIsTheWholeSaveAndTheRuleThinsTheFolder) {
  eng::KeyValueStore& save = SaveWithGold(7);
  save.setText("Pending", "kept in memory only");
  const fs::path copy = eng::keepBackup(save, kNoon);
  ASSERT_EQ(copy, eng::folderFor(folder / "save.db") / Named({kNoon})[0].filename());
  // A false result means the check found nothing wrong.
  EXPECT_FALSE(eng::KeyValueStore::checkSave(copy));
  // The copy holds what the file holds; a change not yet committed is not in it.
  eng::KeyValueStore& copied = eng::openStore(copy);
  EXPECT_EQ(copied.getInt("Gold", 0), 7);
  EXPECT_FALSE(copied.hasKey("Pending"));
  eng::closeStore();

  eng::KeyValueStore& again = SaveWithGold(8);
  // With the copy from kNoon still in the folder this makes seven on one day, so the rule must
  // bring them down to five.
  for (int i = 1; i <= 6; ++i) ASSERT_FALSE(eng::keepBackup(again, kNoon + i).empty());
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(eng::folderFor(folder / "save.db"))) left.push_back(entry.path());
  EXPECT_EQ(left.size(), 5u);
  // An in-memory store has no file to copy, and the empty path reports that.
  EXPECT_EQ(eng::keepBackup(*eng::KeyValueStore::inMemory(), kNoon), fs::path());
}

TEST_F(SaveBackupsTest, TheNewestGoodCopyIsFoundPastDamagedOnesAndRestoredInOneStep) {
  eng::KeyValueStore& save = SaveWithGold(5);
  const fs::path good = eng::keepBackup(save, kNoon);
  save.setInt("Gold", 6);
  save.commit();
  const fs::path newer = eng::keepBackup(save, kNoon + kHour);
  // The temporary stream is closed at the end of this statement, so the damage is on disk before
  // the search reads the folder.
  std::ofstream(newer, std::ios::binary | std::ios::trunc) << "not a database";
  EXPECT_EQ(eng::newestGoodBackup(eng::folderFor(save.file())), good);
  EXPECT_TRUE(log.containsPart("is no good save"));

  save.setText("Unsaved", "dropped");
  // restoreFrom gives a true result when it fails, so this expects a refusal and the EXPECT_FALSE
  // below expects success.
  EXPECT_TRUE(save.restoreFrom(newer));  // refused: nothing changes
  EXPECT_EQ(save.getInt("Gold", 0), 6);
  EXPECT_FALSE(save.restoreFrom(good));
  EXPECT_EQ(save.getInt("Gold", 0), 5);
  EXPECT_FALSE(save.hasKey("Unsaved"));
  // Closing and opening again forces the value to be read from disk.
  eng::closeStore();
  EXPECT_EQ(eng::openStore(folder / "save.db").getInt("Gold", 0), 5);  // in the file, not only in memory
}

} // namespace
