// "Export save" and "Import save": the whole save as one text (SaveText) in a file and on the clipboard,
// and back. An import is checked at once and a bad text is refused with its reason, changing nothing; a good
// one waits for the end of the frame, where the app keeps the current save as a backup, puts the import's
// entries in the store and starts the game again on them (ReplaceSaveWithImport).
//
//   ExportSave, ImportSave   what the settings window's two buttons call
//   ExportToFile, ImportFromFile, ImportText   the same from and to a given place (console, tests)
#pragma once

#include "game/core/LangText.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace SaveTransfer {

struct Outcome {
  bool ok = false;
  LangText line;  // what the player reads, in their language; in English for the console
};

// "Export save": ExportToFile(DefaultExportFile()).
Outcome ExportSave();
// "Import save": the clipboard's text when it holds a save text (good or not), else the newest file in the
// exports folder (DefaultExportFile's); refused with a line saying where to put one when neither does.
Outcome ImportSave();

// Every manager first writes what it keeps in memory (SaveGame); then the store's entries are the text.
std::string ExportText();
// ExportText into the file (its folder made, the file replaced) and onto the clipboard where there is one.
Outcome ExportToFile(const std::filesystem::path& file);
// "scoopworks-save-YYYYMMDD-HHMMSS.txt" (UTC) in "exports" beside the save; in the working folder for a save
// kept in memory.
std::filesystem::path DefaultExportFile();

// The text in the file, or the text itself (source names where it came from in the messages: a path, or
// a text of the language table such as "the clipboard"). Refused, with nothing changed: a text that is no
// save text, a damaged one, one of a newer version. A good one waits for the app (a later one takes its place).
Outcome ImportFromFile(const std::filesystem::path& file);
Outcome ImportText(std::string_view text, const LangText::Arg& source);

// The window's clipboard: write takes a text and says whether it held it, read gives its text (empty for
// none). None while headless.
void SetClipboard(std::function<bool(const std::string&)> write, std::function<std::string()> read);

// The app, at the end of the frame:
bool ImportWaiting();
// Commits, keeps the current save as a backup (eng::keepBackup), replaces every entry of the store with the
// waiting import's and flushes. The line to log: what was loaded and where the save before it is kept.
std::string ReplaceSaveWithImport(std::int64_t nowMillis);

} // namespace SaveTransfer
