// What a durable save write costs: the store's setText + commit against a bare SQLite INSERT OR REPLACE of the
// same key and value (autocommit, write-ahead log, same synchronous setting), and writes per second when the
// frame loop commits once per frame. Files live in a fresh folder under $TMPDIR (or /tmp), so compare runs on
// the same file system.
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "Factory_FACTORY_COIN_KEY2";
constexpr std::string_view kValue = "15000000000000000000000000000000000000000";

// One key for a single write (the same key every time), distinct keys for a frame of several writes.
std::vector<std::string> frameKeys(std::int64_t count) {
  if (count == 1) return {std::string(kKey)};
  std::vector<std::string> keys;
  for (std::int64_t i = 0; i < count; ++i) keys.push_back("FLOOR_LEVEL_" + std::to_string(i) + "_1");
  return keys;
}

// A fresh folder for one benchmark, removed afterwards.
class BenchFolder {
public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "scoopworks-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  fs::path file() const { return path_ / "save.db"; }

private:
  fs::path path_;
};

void StoreSetTextCommitPerWrite(benchmark::State& state) {
  BenchFolder folder;
  auto store = eng::KeyValueStore::open(folder.file());
  for (auto _ : state) {
    store->setText(kKey, kValue);
    store->commit();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoreSetTextCommitPerWrite)->UseRealTime();

// The same writes with nothing of ours around them: prepared INSERT OR REPLACE, write-ahead log. Arguments:
// synchronous 1 (NORMAL, the store's setting) or 2 (FULL, a sync of the log on every commit, to show what FULL
// would cost), and writes per commit (1: autocommit, each write its own transaction).
void BareSqliteInsertOrReplace(benchmark::State& state) {
  BenchFolder folder;
  sqlite3* db = nullptr;
  sqlite3_open(folder.file().c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  const std::string synchronous = "PRAGMA synchronous = " + std::to_string(state.range(0));
  sqlite3_exec(db, synchronous.c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE entries (key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)", -1, &insert, nullptr);
  const std::vector<std::string> keys = frameKeys(state.range(1));
  for (auto _ : state) {
    if (keys.size() > 1) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& key : keys) {
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, kValue.data(), static_cast<int>(kValue.size()), SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_reset(insert);
    }
    if (keys.size() > 1) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BareSqliteInsertOrReplace)
    ->ArgNames({"synchronous", "writes"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 100})
    ->UseRealTime();

// A frame that writes N keys (a paid upgrade, a SaveGame burst) and commits once.
void StoreWritesWithCommitPerFrame(benchmark::State& state) {
  BenchFolder folder;
  auto store = eng::KeyValueStore::open(folder.file());
  const std::vector<std::string> keys = frameKeys(state.range(0));
  for (auto _ : state) {
    for (const std::string& key : keys) store->setText(key, kValue);
    store->commit();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StoreWritesWithCommitPerFrame)->ArgName("writes")->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime();

// Focus loss and quit: commit, fold the log into the file and sync it.
void StoreSetTextFlush(benchmark::State& state) {
  BenchFolder folder;
  auto store = eng::KeyValueStore::open(folder.file());
  for (auto _ : state) {
    store->setText(kKey, kValue);
    store->flush();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoreSetTextFlush)->UseRealTime();

// A frame's commit of N writes while another program holds the write lock: it gives up after a few milliseconds
// and keeps the changes in memory for the next frame.
void StoreCommitWhileAnotherProgramWrites(benchmark::State& state) {
  eng::log::Capture quiet;
  BenchFolder folder;
  auto store = eng::KeyValueStore::open(folder.file());
  const std::vector<std::string> keys = frameKeys(state.range(0));
  for (const std::string& key : keys) store->setText(key, kValue);
  store->commit();
  sqlite3* other = nullptr;
  sqlite3_open(folder.file().c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto _ : state) {
    for (const std::string& key : keys) store->setText(key, kValue);
    store->commit();
  }
  if (!store->commitFailed()) state.SkipWithError("the commit landed although the file was busy");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(StoreCommitWhileAnotherProgramWrites)
    ->ArgName("writes")
    ->Arg(1)
    ->Arg(100)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Start-up: open a save of 500 keys (check included), read one value, close.
void StoreReopenAndRead(benchmark::State& state) {
  BenchFolder folder;
  {
    auto store = eng::KeyValueStore::open(folder.file());
    for (int i = 0; i < 500; ++i) store->setText("key" + std::to_string(i), kValue);
  }
  for (auto _ : state) {
    auto store = eng::KeyValueStore::open(folder.file());
    benchmark::DoNotOptimize(store->getText(kKey, "0"));
  }
}
BENCHMARK(StoreReopenAndRead)->UseRealTime();

} // namespace
