// One frame of the factory manager for the largest world of the data set: every floor open at level 25,
// the speed boost on, the product pools grown to their steady size.
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/data/RefDataMgr.h"
#include "game/data/RefTables.h"
#include "game/model/FactoryMgr.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The world whose factories hold the most floors, and that count.
std::pair<int, int> LargestWorld() {
  std::pair<int, int> best{0, -1};
  for (const auto& world : RefWorld::cacheMap) {
    int floors = 0;
    for (const auto& floor : RefFloor::cacheMap)
      if (world.value.StartFactory <= floor.value.Factory && floor.value.Factory <= world.value.EndFactory) ++floors;
    if (floors > best.second) best = {world.key, floors};
  }
  return best;
}

void Frame() {
  eng::Time::beginFrame(kFrame);
  FactoryMgr::Instance().Update();
}

void FactoryMgrUpdateLargestWorld(benchmark::State& state) {
  eng::log::Capture quiet;
  eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
  RefDataMgr::LoadGeneric(RefFloor::cacheMap);
  RefDataMgr::LoadGeneric(RefProduct::cacheMap);
  RefDataMgr::LoadGeneric(RefWorld::cacheMap);
  const auto [worldId, floorCount] = LargestWorld();
  LocalSave::DeleteAll();
  LocalSave::SetInt(SaveKeys::CurrentWorldId, worldId);
  for (const auto& floor : RefFloor::cacheMap)
    LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, floor.value.FloorID, floor.value.Factory), 25);
  FactoryMgr& factories = FactoryMgr::Instance();
  factories.Init();
  Send::SendMsg(SendType::OpenBoost);
  for (int i = 0; i < 600; ++i) Frame();  // ten seconds: every pool at its steady size

  std::int64_t frames = 0;
  for (auto _ : state) {
    Frame();
    // Keep the boost running however long the measurement takes (once every few thousand frames).
    if (++frames % 6000 == 0) Send::SendMsg(SendType::OpenBoost);
  }
  std::size_t products = 0;
  for (const auto& factory : factories.FactoryDic()) products += factory->TotalProductList().size();
  state.counters["floors"] = floorCount;
  state.counters["pooled_products"] = static_cast<double>(products);
  state.counters["ns_per_floor"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * floorCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  state.SetItemsProcessed(state.iterations());
  LocalSave::DeleteAll();
}
BENCHMARK(FactoryMgrUpdateLargestWorld);

} // namespace
