// The persistent key-value store: one int32, float or text value per text key, kept in an SQLite file.
// Writes gather in one transaction that commit() ends, so a kill loses at most the writes since the last commit.
//
//   KeyValueStore   open / inMemory, typed get and set, hasKey, deleteKey, deleteAll, commit, flush
//   store()         the process-wide store (in memory until openStore), openStore, closeStore
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class KeyValueStore {
public:
  // Opens the file, creating it and its folder when missing. Never fails: a file that cannot be opened, is
  // not a database, fails its check or has an unknown schema is moved aside as "<file>.corrupt-<unix seconds>"
  // (its -wal and -shm beside it) and a fresh store takes its place; when no file can be written at all the
  // store lives in memory. Each of these logs one error line.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file);
  static std::unique_ptr<KeyValueStore> inMemory();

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
  // The frame loop calls it once per frame; focus loss and quit call flush.
  void commit();
  // commit, then move everything into the database file itself and sync it to the disk, so the save also
  // survives a power loss or a system crash.
  void flush();

  bool inMemoryOnly() const;
  const std::filesystem::path& file() const;  // empty for a store in memory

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
