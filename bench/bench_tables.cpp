// Reading the data tables: parse alone, parse + load into the row caches, for a synthetic 10 000-row floor
// table and for the 16 start-up tables, against only reading the same files into memory.
// Counters: allocs = heap allocations per iteration.
#include "game/data/D2TableMgr.h"
#include "game/data/RefDataMgr.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {
// Running count of heap allocations since the program started, shared by the cases below, so each
// takes a reading before its loop and reports the difference. Relaxed order is enough because
// nothing but the number itself passes between threads.
std::atomic<std::size_t> allocations{0};
}

// Replaces the global allocator for the whole program; the library's array form forwards here, so
// arrays count too. malloc(0) may return null, which would look like exhausted memory, so a zero
// size asks for one byte.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Not inlined: GCC would otherwise see free() meet a pointer from operator new at every delete and warn.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A title line, a line of eight column names, then rows of eight tab-separated fields in that
// order. Values repeat in short cycles: row 11 gets factory (11 - 1) / 10 + 1 = 2, grind rate 11 %
// 7 + 1 = 5 and unlock time 11.
std::string SyntheticFloorTable(int rows) {
  std::string text = "Synthetic floors\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\n";
  for (int i = 1; i <= rows; ++i)
    text += std::to_string(i) + "\t" + std::to_string((i - 1) / 10 + 1) + "\t" + std::to_string(i % 7 + 1) + "\t" +
            std::to_string(i % 60) + "\tIceCreamMachine\t" + std::to_string(i % 5 + 1) + "\tIceCream\t" +
            std::to_string(i % 3 + 1) + "\n";
  return text;
}

// Call it right after the loop, since whatever was allocated after the first reading counts in.
// The library divides by the iterations: 3000 allocations over 10 of them show as 300.
void CountAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_ParseSynthetic10k(benchmark::State& state) {
  const std::string text = SyntheticFloorTable(10000);
  const std::size_t before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(D2TableMgr::LoadTableByText("floor", text, 2, 3));
  CountAllocations(state, before);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSynthetic10k)->Unit(benchmark::kMillisecond);

void BM_ParseAndLoadSynthetic10k(benchmark::State& state) {
  eng::log::setStderrEnabled(false);
  const std::string text = SyntheticFloorTable(10000);
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    // Emptied inside the timed loop so that each round fills an empty map; freeing the last
    // round's rows is therefore part of the time, though not of allocs.
    RefFloor::cacheMap.clear();
    D2TableMgr::LoadByTable(RefFloor::cacheMap, D2TableMgr::LoadTableByText("floor", text, 2, 3));
  }
  CountAllocations(state, before);
  RefFloor::cacheMap.clear();
}
BENCHMARK(BM_ParseAndLoadSynthetic10k)->Unit(benchmark::kMillisecond);

// The shipped tables when the tree has them, else the tests' small data set.
std::filesystem::path TableRoot() {
  const std::filesystem::path shipped = SCOOPWORKS_SOURCE_ASSETS;
  if (std::filesystem::is_directory(shipped / "refdata")) return shipped;
  return std::filesystem::path(SCOOPWORKS_SOURCE_ASSETS).parent_path() / "tests/game/data/fixtures/good";
}

void BM_ReadStartupTableFiles(benchmark::State& state) {
  eng::assets::setRoot(TableRoot());
  const std::size_t before = allocations.load();
  // The row type arrives as the lambda's template argument and gives the file name. Nothing is
  // parsed, so this is the baseline for BM_ParseAndLoadStartupTables.
  for (auto _ : state)
    StartupTables::ForEach([]<class Row>() {
      benchmark::DoNotOptimize(eng::assets::readText("refdata/" + D2TableMgr::TableName<Row>(), ".tsv"));
    });
  CountAllocations(state, before);
  state.SetLabel(TableRoot().string());
}
BENCHMARK(BM_ReadStartupTableFiles)->Unit(benchmark::kMicrosecond);

void BM_ParseAndLoadStartupTables(benchmark::State& state) {
  eng::log::setStderrEnabled(false);
  eng::assets::setRoot(TableRoot());
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    RefDataMgr::ClearAllTables();
    StartupTables::ForEach([]<class Row>() { RefDataMgr::LoadGeneric(Row::cacheMap); });
  }
  CountAllocations(state, before);
  // Tells which data set was read, as times from the shipped tables and from the small fixtures
  // cannot be compared.
  state.SetLabel(TableRoot().string());
  RefDataMgr::ClearAllTables();
}
BENCHMARK(BM_ParseAndLoadStartupTables)->Unit(benchmark::kMicrosecond);

} // namespace
