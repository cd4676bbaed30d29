// The persistent key-value store: one int32, float or text value per text key, kept in an SQLite file.
// Writes gather in memory and commit() writes them in one transaction, so a kill loses at most the writes since
// the last commit. A commit that cannot land (disk full, I/O error, file busy or read-only) keeps every change in
// memory, where reads see it, and the next commit tries them all again.
//
//   KeyValueStore   open / inMemory, typed get and set, hasKey, deleteKey, deleteAll, commit, flush,
//                   commitFailed / problem / hasUnsavedChanges, fromNewerVersion, damagedAside,
//                   entries / set (every value at once), backupTo / restoreFrom / checkSave (whole files)
//   store()         the process-wide store (in memory until openStore), openStore, closeStore
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class KeyValueStore {
public:
  // Opens the file, creating it and its folder when missing. Never fails: a file that is not a database (an
  // empty or one-byte file included), fails its check or has an unknown schema is moved aside as
  // "<file>.corrupt-<unix seconds>" (its -wal and -shm beside it) and a fresh store takes its place; when no
  // file can be written at all the store lives in memory. Each of these logs one error line. A read-only file
  // is loaded and never written (one warning line). A file from a newer schema version is left untouched and
  // the store stays empty: see fromNewerVersion.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file);
  static std::unique_ptr<KeyValueStore> inMemory();  // asked for: never reports a problem

  ~KeyValueStore();  // commits and closes
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // An absent key gives the fallback. So does a key holding another kind, with one warning line.
  std::int32_t getInt(std::string_view key, std::int32_t fallback) const;
  float getFloat(std::string_view key, float fallback) const;  // bit for bit what was set, NaN and -0 included
  std::string getText(std::string_view key, std::string_view fallback) const;

  // Each replaces the key's value, whatever its kind was.
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setText(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Makes every write so far permanent as one step: they all survive a kill of the process, or none do.
  // The frame loop calls it once per frame; focus loss and quit call flush. It never waits more than a few
  // milliseconds for another program holding the file. When it fails, one error line says so; when a later
  // commit lands, one line says that too.
  void commit();
  // commit, then move everything into the database file itself and sync it to the disk, so the save also
  // survives a power loss or a system crash.
  void flush();

  // Whether changes are not reaching the file: the last commit failed, or the file can only be read or could
  // not be used at all. problem() says why, in a few words ("database or disk is full"); empty otherwise.
  bool commitFailed() const;
  const std::string& problem() const;
  // commitFailed with changes that only memory holds.
  bool hasUnsavedChanges() const;
  // The file was written by a newer version of the program: it was left exactly as found and is never written.
  bool fromNewerVersion() const;

  bool inMemoryOnly() const;
  const std::filesystem::path& file() const;  // empty for a store in memory
  // Where open moved a damaged file before starting fresh; empty when it found none.
  const std::filesystem::path& damagedAside() const;

  // One key and its value, as a copy of the whole store carries it.
  struct Entry {
    enum class Kind { Int, Float, Text };
    std::string key;
    Kind kind = Kind::Int;
    std::int32_t bits = 0;  // the int, or the float's bit pattern
    std::string text;
    bool operator==(const Entry&) const = default;
  };
  // Every key with its value, in key order, changes not yet committed included.
  std::vector<Entry> entries() const;
  void set(const Entry& entry);

  // What the file holds (commit first) copied to target, a new file, by SQLite's online backup, which reads
  // one consistent state while the save is in use. The reason when it fails; nothing is left at target then.
  std::optional<std::string> backupTo(const std::filesystem::path& target) const;
  // Everything in the store replaced, in one step, by what the good save at source holds (see checkSave);
  // changes not yet committed are dropped. The reason when it fails; the store is unchanged then.
  std::optional<std::string> restoreFrom(const std::filesystem::path& source);
  // Why the file is no save this program can load (not a database, damaged, empty, another or a newer
  // schema); nothing for a good save. The file is only read.
  static std::optional<std::string> checkSave(const std::filesystem::path& file);

private:
  struct Database;
  explicit KeyValueStore(std::unique_ptr<Database> database);
  std::unique_ptr<Database> db_;
};

// The process-wide store. Until the app opens its save it is a store in memory, so tests and tools work.
// Do not keep the reference across openStore or closeStore.
KeyValueStore& store();
KeyValueStore& openStore(const std::filesystem::path& file);  // closes the previous store first
void closeStore();                                            // flushes and closes; store() is in memory again

} // namespace eng
