// The CPU side of the factory scene at its fullest (bench/full-factory.txt): building the render frame
// the GPU draws (what each camera sees, batched), and one whole headless frame of the game (model, views,
// motion, interface), with the simulated seconds a wall second runs at that pace on one core. The render
// frame's case also prints, once, the triangles and instances of each kind of template, still or moving:
//   taskset -c 0 build/release/bench/bench_scene
#include "FullFactory.h"
#include "SceneSplit.h"

#include "game/core/Send.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <iostream>
#include <variant>

namespace {

eng::App* FullFactory() {
  static std::unique_ptr<eng::App> app = [] {
    eng::WallClock::simulateFromNow();
    std::ostringstream out;
    auto made = bench::StartFullFactory(std::make_unique<eng::HeadlessPlatform>(bench::kFrameSeconds), out);
    if (!made) std::cerr << "the game did not start\n" << out.str();
    return made;
  }();
  return app.get();
}

// One frame more; the speed boost is opened again before it runs out.
void Step(eng::App& app) {
  static std::int64_t frames = 0;
  if (++frames % 6000 == 0) Send::SendMsg(SendType::OpenBoost);
  app.step();
}

void BM_RenderFrameFullFactory(benchmark::State& state) {
  eng::log::Capture quiet;
  eng::App* app = FullFactory();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  const eng::Vec2 screen(720.0f, 1280.0f);
  eng::render::RenderFrame frame;
  for (auto _ : state) {
    Step(*app);  // the scene moves between frames, as it does on screen
    const auto start = std::chrono::steady_clock::now();
    frame = eng::render::buildRenderFrame(screen, {});
    benchmark::DoNotOptimize(frame);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  double opaqueBatches = 0, opaqueInstances = 0, transparentDraws = 0, triangles = 0;
  for (const eng::render::CameraPass& pass : frame.passes) {
    opaqueBatches += static_cast<double>(pass.opaque.size());
    for (const eng::render::MeshBatch& b : pass.opaque) {
      opaqueInstances += static_cast<double>(b.models.size());
      triangles += static_cast<double>(b.models.size() * b.mesh->triangleCount());
    }
    transparentDraws += static_cast<double>(pass.transparent.size());
    for (const eng::render::TransparentDraw& d : pass.transparent)
      if (const auto* m = std::get_if<eng::render::MeshBatch>(&d))
        triangles += static_cast<double>(m->models.size() * m->mesh->triangleCount());
      else
        triangles += 2.0 * static_cast<double>(std::get<eng::render::QuadBatch>(d).quadCount());
  }
  state.counters["opaque_batches"] = opaqueBatches;
  state.counters["opaque_instances"] = opaqueInstances;
  state.counters["transparent_draws"] = transparentDraws;
  state.counters["scene_draw_calls"] = static_cast<double>(frame.drawCalls());
  state.counters["triangles"] = triangles;
  static bool printed = false;
  if (!std::exchange(printed, true)) {
    const bench::Poses before = bench::PosesNow();
    Step(*app);
    std::vector<eng::render::InstanceCost> drawn;
    const auto add = [&](const eng::render::MeshBatch& b) {
      for (const eng::render::MeshRenderer* r : b.sources) drawn.push_back({r, b.mesh->triangleCount(), 0});
    };
    for (const eng::render::CameraPass& pass : eng::render::buildRenderFrame(screen, {}).passes) {
      for (const eng::render::MeshBatch& b : pass.opaque) add(b);
      for (const eng::render::TransparentDraw& d : pass.transparent)
        if (const auto* m = std::get_if<eng::render::MeshBatch>(&d)) add(*m);
    }
    bench::PrintSceneSplit(drawn, before);
  }
}
BENCHMARK(BM_RenderFrameFullFactory)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameFullFactory(benchmark::State& state) {
  eng::log::Capture quiet;
  eng::App* app = FullFactory();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) Step(*app);
  state.counters["sim_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds, benchmark::Counter::kIsRate);
  state.counters["scene_objects"] = static_cast<double>(eng::Scene::main().objectCount());
}
BENCHMARK(BM_HeadlessFrameFullFactory)->Unit(benchmark::kMicrosecond);

} // namespace
