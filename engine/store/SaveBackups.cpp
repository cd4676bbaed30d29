#include "engine/store/SaveBackups.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace eng {
namespace {

constexpr std::int64_t kDayMillis = 24 * 60 * 60 * 1000;
constexpr std::string_view kPrefix = "save-";
constexpr std::string_view kExtension = ".db";
constexpr std::size_t kStampLength = 19;  // YYYYMMDD-HHMMSS-mmm

std::int64_t floorDiv(std::int64_t value, std::int64_t by) { return value / by - (value % by < 0 ? 1 : 0); }

std::string nameFor(std::int64_t millis) {
  const std::time_t seconds = static_cast<std::time_t>(floorDiv(millis, 1000));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d-%03d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis - floorDiv(millis, 1000) * 1000));
  return std::string(kPrefix) + stamp + std::string(kExtension);
}

// The folder's copies, newest first (by their names' times, then their names).
std::vector<std::pair<std::int64_t, std::filesystem::path>> datedCopies(
    const std::vector<std::filesystem::path>& files) {
  std::vector<std::pair<std::int64_t, std::filesystem::path>> dated;
  for (const auto& file : files)
    if (const auto time = backupTime(file)) dated.emplace_back(*time, file);
  std::sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a > b; });
  return dated;
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  return files;
}

void removeUnkept(const std::filesystem::path& folder, std::int64_t nowMillis) {
  const std::vector<std::filesystem::path> files = filesIn(folder);
  const std::vector<std::filesystem::path> kept = backupsToKeep(files, nowMillis);
  for (const auto& [time, file] : datedCopies(files)) {
    if (std::find(kept.begin(), kept.end(), file) != kept.end()) continue;
    std::error_code ec;
    if (!std::filesystem::remove(file, ec) && ec)
      log::warning("Could not remove the old backup " + file.string() + ": " + ec.message());
  }
}

} // namespace

std::filesystem::path folderFor(const std::filesystem::path& saveFile) { return saveFile.parent_path() / "backups"; }

std::filesystem::path keepBackup(const KeyValueStore& store, std::int64_t nowMillis) {
  if (store.inMemoryOnly()) return {};
  const std::filesystem::path folder = folderFor(store.file());
  // Two starts within a millisecond (tests do it) take the next free name.
  std::int64_t millis = nowMillis;
  std::error_code ec;
  while (std::filesystem::exists(folder / nameFor(millis), ec)) ++millis;
  const std::filesystem::path copy = folder / nameFor(millis);
  if (const auto failure = store.backupTo(copy)) {
    log::warning("Could not back up the save to " + copy.string() + " (" + *failure + ")");
    return {};
  }
  log::info("Backed up the save to " + copy.string());
  removeUnkept(folder, nowMillis);
  return copy;
}

std::vector<std::filesystem::path> backupsToKeep(const std::vector<std::filesystem::path>& copies,
                                                 std::int64_t nowMillis) {
  const std::int64_t today = floorDiv(nowMillis, kDayMillis);
  std::set<std::int64_t> daysKept;
  std::vector<std::filesystem::path> kept;
  int recent = 0;
  for (const auto& [time, file] : datedCopies(copies)) {
    const std::int64_t day = floorDiv(time, kDayMillis);
    const bool dailyDay = day <= today && today - day < kDailyBackupDays;
    const bool newestOfItsDay = dailyDay && daysKept.insert(day).second;
    if (recent++ < kRecentBackups || newestOfItsDay) kept.push_back(file);
  }
  return kept;
}

std::optional<std::filesystem::path> newestGoodBackup(const std::filesystem::path& folder) {
  for (const auto& [time, file] : datedCopies(filesIn(folder))) {
    const auto problem = KeyValueStore::checkSave(file);
    if (!problem) return file;
    log::warning("The backup " + file.string() + " is no good save (" + *problem + "); passing it over");
  }
  return std::nullopt;
}

std::optional<std::int64_t> backupTime(const std::filesystem::path& copy) {
  const std::string name = copy.filename().string();
  if (name.size() != kPrefix.size() + kStampLength + kExtension.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kExtension))
    return std::nullopt;
  const std::string_view stamp = std::string_view(name).substr(kPrefix.size(), kStampLength);
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    const bool dash = i == 8 || i == 15;
    if (dash ? stamp[i] != '-' : (stamp[i] < '0' || stamp[i] > '9')) return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (stamp[i] - '0');
    return value;
  };
  std::tm utc{};
  utc.tm_year = number(0, 4) - 1900;
  utc.tm_mon = number(4, 2) - 1;
  utc.tm_mday = number(6, 2);
  utc.tm_hour = number(9, 2);
  utc.tm_min = number(11, 2);
  utc.tm_sec = number(13, 2);
  // A name of our making reads back as the same moment; one that timegm would have to normalise is not ours.
  const std::int64_t millis = static_cast<std::int64_t>(timegm(&utc)) * 1000 + number(16, 3);
  if (nameFor(millis) != name) return std::nullopt;
  return millis;
}

} // namespace eng
