// The whole game headless as the simulate mode plays it (1/3 s a frame, a commit a minute, no pop-ups or
// bursts), on the full factory of bench/full-factory.txt (every floor open at its highest level, the speed
// boost on): one frame of model, views, motion and interface, and the simulated seconds a wall second runs
// at that pace on one core (bench_scene's BM_HeadlessFrameFullFactory is the same game at 1/60 s a frame
// with the whole scene):
//   taskset -c 0 build/release/bench/bench_headless
#include "FullFactory.h"

#include "game/core/Send.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <iostream>

namespace {

constexpr float kStep = eng::Time::kMaxDelta;

// Built once: Google Benchmark runs the loop several times to choose its length.
eng::App* FullFactory() {
  static std::unique_ptr<eng::App> app = [] {
    eng::WallClock::simulateFromNow();
    std::ostringstream out;
    auto made = bench::StartFullFactory(std::make_unique<eng::HeadlessPlatform>(kStep), out, kStep, 0, true);
    if (!made) std::cerr << "the game did not start\n" << out.str();
    return made;
  }();
  return app.get();
}

void BM_HeadlessLongFramesFullFactory(benchmark::State& state) {
  eng::log::Capture quiet;
  eng::App* app = FullFactory();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  static std::int64_t frames = 0;
  for (auto _ : state) {
    // The speed boost is opened again before it runs out.
    if (++frames % 300 == 0) Send::SendMsg(SendType::OpenBoost);
    app->step();
  }
  state.counters["sim_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStep, benchmark::Counter::kIsRate);
  state.counters["scene_objects"] = static_cast<double>(eng::Scene::main().objectCount());
}
BENCHMARK(BM_HeadlessLongFramesFullFactory)->Unit(benchmark::kMicrosecond);

} // namespace
