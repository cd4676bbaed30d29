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
  std::string source;
};

std::optional<Waiting>& waiting() {
  static std::optional<Waiting> import;
  return import;
}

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
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".txt") continue;
    const auto time = it->last_write_time(ec);
    if (!ec && (newest.empty() || time > newestTime)) {
      newest = it->path();
      newestTime = time;
    }
  }
  return newest;
}

constexpr std::string_view kNothingChanged = "; nothing changed";

} // namespace

std::string ExportText() {
  Send::SendMsg(SendType::SaveGame);
  return SaveText::Write(eng::store().entries());
}

Outcome ExportToFile(const std::filesystem::path& file) {
  const std::string text = ExportText();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text << "\n";
  out.close();
  if (!out) return {false, "Could not write the save to " + file.string()};
  const bool onClipboard = clipboard().write && clipboard().write(text);
  return {true, "Exported the save to " + file.string() + (onClipboard ? " and the clipboard" : "")};
}

std::filesystem::path DefaultExportFile() {
  const std::string name = "scoopworks-save-" +
                           eng::text::toCompactStamp(eng::text::civilFromUnixSeconds(eng::WallClock::realMillis() / 1000)) +
                           ".txt";
  const std::filesystem::path& save = eng::store().file();
  return save.empty() ? std::filesystem::path(name) : save.parent_path() / "exports" / name;
}

Outcome ImportFromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(file, ec))
    return {false, "Could not read " + file.string() + std::string(kNothingChanged)};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ImportText(text, file.string());
}

Outcome ImportText(std::string_view text, std::string_view source) {
  SaveText::Reading reading = SaveText::Read(text);
  const std::string from(source);
  switch (reading.verdict) {
  case SaveText::Reading::Verdict::NotASaveText:
    return {false, from + " holds no Scoopworks save" + std::string(kNothingChanged)};
  case SaveText::Reading::Verdict::Newer:
    return {false, from + " holds a save of a newer version of Scoopworks (save text version " +
                       std::to_string(reading.version) + "; this version reads up to " +
                       std::to_string(SaveText::VERSION) + ")" + std::string(kNothingChanged)};
  case SaveText::Reading::Verdict::Damaged:
    return {false, from + " holds a damaged save (" + reading.why + ")" + std::string(kNothingChanged)};
  case SaveText::Reading::Verdict::Good: break;
  }
  waiting() = Waiting{std::move(reading.entries), from};
  return {true, "Loading the save from " + from + "; the current save is kept as a backup"};
}

Outcome ExportSave() { return ExportToFile(DefaultExportFile()); }

Outcome ImportSave() {
  if (clipboard().read) {
    const std::string text = clipboard().read();
    if (SaveText::Read(text).verdict != SaveText::Reading::Verdict::NotASaveText)
      return ImportText(text, "the clipboard");
  }
  const std::filesystem::path folder = DefaultExportFile().parent_path();
  const std::filesystem::path newest = NewestTextFile(folder.empty() ? std::filesystem::path(".") : folder);
  if (newest.empty())
    return {false, "No save to import: copy an exported save text, or put its file in " +
                       (folder.empty() ? std::string("the working folder") : folder.string()) +
                       std::string(kNothingChanged)};
  return ImportFromFile(newest);
}

void SetClipboard(std::function<bool(const std::string&)> write, std::function<std::string()> read) {
  clipboard() = {std::move(write), std::move(read)};
}

bool ImportWaiting() { return waiting().has_value(); }

std::string ReplaceSaveWithImport(std::int64_t nowMillis) {
  if (!waiting()) return "No import was waiting";
  const Waiting import = std::move(*waiting());
  waiting().reset();
  eng::KeyValueStore& save = eng::store();
  save.flush();
  const std::filesystem::path backup = eng::keepBackup(save, nowMillis);
  save.deleteAll();
  for (const auto& entry : import.entries) save.set(entry);
  save.flush();
  return "Loaded the save from " + import.source +
         (backup.empty() ? std::string() : "; the save before it is kept as " + backup.string());
}

} // namespace SaveTransfer
