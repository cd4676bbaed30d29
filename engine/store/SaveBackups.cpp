/*
 * Makes dated copies of a save, thins them out and finds the newest one that still loads. A copy's
 * time lives only in its file name: nameFor writes it, backupTime reads it back, and datedCopies
 * uses it to put a folder newest first. Both the thinning and the search for a good copy rely on
 * that order. A file whose name does not parse drops out there, so it is neither deleted nor
 * offered as a backup.
 */
#include "engine/store/SaveBackups.h"

#include "engine/core/Log.h"
#include "engine/text/Parse.h"
#include "engine/text/TimeText.h"

#include <algorithm>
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

// Rounds down below zero too, for a positive divisor: -1 by 1000 gives -1, where plain division
// gives 0. So the remainder nameFor takes stays within 0 to 999, here 999.
std::int64_t floorDiv(std::int64_t value, std::int64_t by) { return value / by - (value % by < 0 ? 1 : 0); }

std::string nameFor(std::int64_t millis) {
  const std::int64_t seconds = floorDiv(millis, 1000);
  std::string thousandths = std::to_string(millis - seconds * 1000);
  thousandths.insert(0, 3 - thousandths.size(), '0');
  return std::string(kPrefix) + text::toCompactStamp(text::civilFromUnixSeconds(seconds)) + "-" + thousandths +
         std::string(kExtension);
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
    // remove also returns false for a file already gone, but leaves ec clear, so only a real
    // failure is logged.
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
  // Runs only once the new copy has landed, so a failed backup never costs an older one.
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
    // Today and the six days before it pass; a copy dated after today can stay only as one of the
    // recent ones.
    const bool dailyDay = day <= today && today - day < kDailyBackupDays;
    // The copies come newest first, so the first to claim a day is that day's newest. This stands
    // apart from the test below so that a recent copy claims its day too: of seven copies made
    // today the first five stay, and the sixth is not taken for today's newest.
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
  // The length check above makes these fixed positions valid: 0 to 14 the date and time, 15 a
  // dash, 16 to 18 the thousandths.
  const std::string_view stamp = std::string_view(name).substr(kPrefix.size(), kStampLength);
  const auto time = text::parseCompactStamp(stamp.substr(0, 15));
  if (!time || stamp[15] != '-') return std::nullopt;
  const std::string_view thousandths = stamp.substr(16);
  if (thousandths.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return text::unixSecondsFromCivil(*time) * 1000 + text::parseInt32(thousandths).value_or(0);
}

} // namespace eng
