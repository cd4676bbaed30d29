// The event log: one appended, flushed JSON line per analytics event, and reading the last events back.
#include "game/services/EventLog.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

std::filesystem::path BenchFile() { return std::filesystem::temp_directory_path() / "scoopworks_bench_events.jsonl"; }

void BM_AppendDesignEvent(benchmark::State& state) {
  std::filesystem::remove(BenchFile());
  VexaGames::EventLog::Open(BenchFile());
  for (auto _ : state) VexaGames::EventLog::Append("design", "ad_Total_Reward_Request");
  VexaGames::EventLog::Close();
  VexaGames::EventLog::ClearSession();
  std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_AppendDesignEvent);

// The console's "events 20" over a log of 10 000 events.
void BM_ReadLastTwenty(benchmark::State& state) {
  std::filesystem::remove(BenchFile());
  VexaGames::EventLog::Open(BenchFile());
  for (int i = 0; i < 10000; ++i) VexaGames::EventLog::Append("custom", "minutes_thousand:" + std::to_string(i));
  VexaGames::EventLog::Close();
  for (auto _ : state) benchmark::DoNotOptimize(VexaGames::EventLog::ReadLast(BenchFile(), 20));
  VexaGames::EventLog::ClearSession();
  std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_ReadLastTwenty);

} // namespace
