// What a save costs against bare SQLite, and how fast amounts turn into their short text.
#include "game/core/LocalSave.h"
#include "game/core/ToolMgr.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

namespace {

std::filesystem::path FreshDir(const char* what) {
  const auto dir = std::filesystem::temp_directory_path() / ("scoopworks-bench-" + std::string(what) + "-" +
                                                             std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// LocalSave.SetString and the commit that makes it durable, as one save of one value.
void LocalSaveSetStringDurable(benchmark::State& state) {
  const auto dir = FreshDir("localsave");
  eng::openStore(dir / "save.db");
  std::int64_t i = 0;
  for (auto _ : state) {
    LocalSave::SetString("Factory_FACTORY_COIN_KEY1", std::to_string(++i));
    eng::store().commit();
  }
  state.SetItemsProcessed(state.iterations());
  eng::closeStore();
  std::filesystem::remove_all(dir);
}
BENCHMARK(LocalSaveSetStringDurable)->UseRealTime();

// The same key and value with a bare INSERT, in autocommit, WAL and synchronous NORMAL like the store.
void BareSqliteInsert(benchmark::State& state) {
  const auto dir = FreshDir("sqlite");
  sqlite3* db = nullptr;
  sqlite3_open((dir / "bare.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                   "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &insert, nullptr);
  std::int64_t i = 0;
  for (auto _ : state) {
    const std::string value = std::to_string(++i);
    sqlite3_bind_text(insert, 1, "Factory_FACTORY_COIN_KEY1", -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  state.SetItemsProcessed(state.iterations());
  sqlite3_finalize(insert);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BareSqliteInsert)->UseRealTime();

// Writing, closing and reopening the save: what a restart costs before the first read.
void LocalSaveReopen(benchmark::State& state) {
  const auto dir = FreshDir("reopen");
  for (auto _ : state) {
    eng::openStore(dir / "save.db");
    LocalSave::SetString("Gold", "123456789");
    eng::closeStore();
    eng::openStore(dir / "save.db");
    benchmark::DoNotOptimize(LocalSave::GetString("Gold", "0"));
  }
  eng::closeStore();
  std::filesystem::remove_all(dir);
}
BENCHMARK(LocalSaveReopen)->UseRealTime();

// The argument is the notation: 0 suffixes, 1 scientific, 2 engineering.
void ACNum(benchmark::State& state) {
  eng::log::setStderrEnabled(false);
  std::map<int, std::string> units;
  for (int k = 0; k < 40; ++k) units.emplace(k, "U" + std::to_string(k));
  ToolMgr& tools = ToolMgr::Instance();
  tools.SetUnits(std::move(units));
  tools.SetNotation(static_cast<Notation>(state.range(0)));
  const double amounts[] = {12, 999.6, 1234, 123456, 1.5e6, 9.87e21, 4.2e40, 7.7e80};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tools.ACNum(amounts[i++ % std::size(amounts)], false, 3));
  state.SetItemsProcessed(state.iterations());
  tools.SetNotation(Notation::Suffix);
}
BENCHMARK(ACNum)->Arg(0)->Arg(1)->Arg(2);

} // namespace
