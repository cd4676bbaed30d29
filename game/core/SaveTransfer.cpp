/*
 * Carries the whole save out to a file and the clipboard, and back in. Importing has two stages:
 * ImportText checks a text and parks its entries in waiting(), leaving the store untouched, and
 * ReplaceSaveWithImport later backs up the current save and puts the parked entries in its place.
 * The file and clipboard routes both end in ImportText, so they share its checks and messages.
 */
#include "game/core/SaveTransfer.h"

#include "game/core/SaveText.h"
#include "game/core/Send.h"

#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveBackups.h"
#include "engine/text/TimeText.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace SaveTransfer {
namespace {

struct Waiting {
  std::vector<eng::KeyValueStore::Entry> entries;
  LangText::Arg source;
};

// Holds at most one import: a later good one replaces it, while a refused one leaves it waiting.
std::optional<Waiting>& waiting() {
  static std::optional<Waiting> import;
  return import;
}

// Either function may be empty, so callers test it before the call.
struct Clipboard {
  std::function<bool(const std::string&)> write;
  std::function<std::string()> read;
};

Clipboard& clipboard() {
  static Clipboard desktop;
  return desktop;
}

// The newest ".txt" file of the folder, by its time of writing; empty when there is none.
std::filesystem::path NewestTextFile(const std::filesystem::path& folder) {
  std::filesystem::path newest;
  std::filesystem::file_time_type newestTime{};
  std::error_code ec;
  // The error code overloads report instead of throwing; a folder that does not exist ends the
  // loop at once and gives an empty path.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".txt") continue;
    const auto time = it->last_write_time(ec);
    // The first file is taken whatever its time, since a default file time need not be earlier
    // than a real one.
    if (!ec && (newest.empty() || time > newestTime)) {
      newest = it->path();
      newestTime = time;
    }
  }
  return newest;
}

} // namespace

std::string ExportText() {
  // Sent before the entries are read, so that what listeners store in answer is part of the text.
  Send::SendMsg(SendType::SaveGame);
  return SaveText::Write(eng::store().entries());
}

Outcome ExportToFile(const std::filesystem::path& file) {
  const std::string text = ExportText();
  std::error_code ec;
  // An error here is not tested, because opening the file then fails and is reported below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text << "\n";
  // Closed before the test, so that a failure to write out the last buffered bytes counts too.
  out.close();
  if (!out) return {false, {"Could not write the save to {0}", {file.string()}}};
  // The clipboard is an extra: when it fails, the export still succeeds and only the message
  // differs.
  const bool onClipboard = clipboard().write && clipboard().write(text);
  return {true,
          {onClipboard ? "Exported the save to {0} and the clipboard" : "Exported the save to {0}", {file.string()}}};
}

std::filesystem::path DefaultExportFile() {
  const std::string name = "scoopworks-save-" +
                           eng::text::toCompactStamp(eng::text::civilFromUnixSeconds(eng::WallClock::realMillis() / 1000)) +
                           ".txt";
  const std::filesystem::path& save = eng::store().file();
  // A store without a file gives a bare name, which lands in the working folder.
  return save.empty() ? std::filesystem::path(name) : save.parent_path() / "exports" / name;
}

Outcome ImportFromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  // Opening a folder as a file can succeed on some platforms, so it is ruled out separately.
  if (!in || std::filesystem::is_directory(file, ec))
    return {false, {"Could not read {0}; nothing changed", {file.string()}}};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ImportText(text, file.string());
}

Outcome ImportText(std::string_view text, const LangText::Arg& source) {
  SaveText::Reading reading = SaveText::Read(text);
  switch (reading.verdict) {
  case SaveText::Reading::Verdict::NotASaveText:
    return {false, {"{0} holds no Scoopworks save; nothing changed", {source}}};
  case SaveText::Reading::Verdict::Newer:
    return {false,
            {"{0} holds a save of a newer version of Scoopworks (save text version {1}; this version reads up to "
             "{2}); nothing changed",
             {source, reading.version, SaveText::VERSION}}};
  case SaveText::Reading::Verdict::Damaged:
    return {false, {"{0} holds a damaged save ({1}); nothing changed", {source, LangText::Arg::Key(reading.why)}}};
  case SaveText::Reading::Verdict::Good: break;
  }
  waiting() = Waiting{std::move(reading.entries), source};
  return {true, {"Loading the save from {0}; the current save is kept as a backup", {source}}};
}

Outcome ExportSave() { return ExportToFile(DefaultExportFile()); }

Outcome ImportSave() {
  if (clipboard().read) {
    const std::string text = clipboard().read();
    // A damaged or newer save on the clipboard is reported by ImportText; only a text that is no
    // save at all leads on to the folder.
    if (SaveText::Read(text).verdict != SaveText::Reading::Verdict::NotASaveText)
      return ImportText(text, LangText::Arg::Key("the clipboard"));
  }
  const std::filesystem::path folder = DefaultExportFile().parent_path();
  const std::filesystem::path newest = NewestTextFile(folder.empty() ? std::filesystem::path(".") : folder);
  if (newest.empty())
    return {false,
            {"No save to import: copy an exported save text, or put its file in {0}; nothing changed",
             {folder.empty() ? LangText::Arg::Key("the working folder") : LangText::Arg(folder.string())}}};
  return ImportFromFile(newest);
}

void SetClipboard(std::function<bool(const std::string&)> write, std::function<std::string()> read) {
  clipboard() = {std::move(write), std::move(read)};
}

bool ImportWaiting() { return waiting().has_value(); }

std::string ReplaceSaveWithImport(std::int64_t nowMillis) {
  if (!waiting()) return "No import was waiting";
  const Waiting import = std::move(*waiting());
  // Moving the entries out does not empty the optional; the reset does, so an import is used only
  // once.
  waiting().reset();
  eng::KeyValueStore& save = eng::store();
  // Written out first, so that the file is up to date when the backup is made.
  save.flush();
  const std::filesystem::path backup = eng::keepBackup(save, nowMillis);
  // Keys that the import does not have must not survive from the old save, so everything goes
  // before the entries are set.
  save.deleteAll();
  for (const auto& entry : import.entries) save.set(entry);
  save.flush();
  std::string loaded = LangText{"Loaded the save from {0}", {import.source}}.English();
  if (!backup.empty()) loaded += "; the save before it is kept as " + backup.string();
  return loaded;
}

} // namespace SaveTransfer
