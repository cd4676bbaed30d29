// Copies of a save kept in a backups/ folder beside it: one made at each start from a save that opened well,
// the newest five kept and, for each of the last seven days, that day's newest; a save that fails to open
// can take the newest good copy instead of starting fresh.
//
//   folderFor       where a save's copies live
//   keepBackup      a copy of the store now, and the copies the rule no longer keeps removed
//   backupsToKeep   the rule itself
//   newestGoodBackup, backupTime
#pragma once

#include "engine/store/KeyValueStore.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace eng {

inline constexpr int kRecentBackups = 5;
inline constexpr int kDailyBackupDays = 7;

// "backups" beside the save file.
std::filesystem::path folderFor(const std::filesystem::path& saveFile);

// Copies the store's file (by SQLite's online backup) to its folder as "save-YYYYMMDD-HHMMSS-mmm.db", named by
// nowMillis in UTC, then removes the copies backupsToKeep leaves out. The copy's path; empty when none was
// made (a store in memory, or the copy failed: one warning line).
std::filesystem::path keepBackup(const KeyValueStore& store, std::int64_t nowMillis);

// Of the copies named by keepBackup, those the rule keeps at nowMillis: the kRecentBackups newest, and the
// newest of each of the kDailyBackupDays days (UTC) up to nowMillis's. Files of other names are never
// given here and never removed.
std::vector<std::filesystem::path> backupsToKeep(const std::vector<std::filesystem::path>& copies,
                                                 std::int64_t nowMillis);

// The newest copy in the folder that is a good save (KeyValueStore::checkSave); each newer one that is not is
// said in a warning line and passed over.
std::optional<std::filesystem::path> newestGoodBackup(const std::filesystem::path& folder);

// When a copy was made, in milliseconds since 1970 UTC, from its name; nothing for any other file.
std::optional<std::int64_t> backupTime(const std::filesystem::path& copy);

} // namespace eng
