// The full factory (bench/full-factory.txt) in the 720x1280 window beside the bare window that only clears
// and swaps, in one run: the p50, p95 and p99 frame times of each (the whole frame, swap included), and
// the ratio of the factory's to the bare window's. Each case runs in its own process and leaves a picture
// of its last frame (bench_factory_window_*.png); the full-size case then prints where one frame of the
// scene goes (bench/SceneSplit.h). Needs a display; the measurement of record runs Mesa's
// software renderer on two cores:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 720x1280x24" build/release/bench/bench_factory_window
#include "InChild.h"
#include "FullFactory.h"
#include "SceneSplit.h"

#include "game/core/Send.h"

#include "engine/app/FrameStats.h"
#include "engine/frame/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

namespace {

constexpr int kFrames = 600;

struct Result {
  double p50Ms = 0, p95Ms = 0, p99Ms = 0, totalSeconds = 0, cpuMsPerFrame = 0;
  bool ok = false;
};

std::unique_ptr<eng::SdlPlatform> OpenWindow() {
  eng::WindowOptions options;
  options.width = 720;
  options.height = 1280;
  options.sizeGiven = true;
  options.fps = 1000;  // measure the work, not the cap
  return eng::SdlPlatform::open(options);
}

// The CPU time of every thread of the process, the software rasteriser's included: steadier than the
// wall clock on a machine shared with other work.
double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
}

Result Measure(eng::App& app, eng::SdlPlatform& window, const char* picture) {
  Result r;
  eng::FrameTimes times;
  const double cpuStart = CpuMs();
  for (int i = 0; i < kFrames; ++i) {
    if (i % 3000 == 2999) Send::SendMsg(SendType::OpenBoost);
    const auto start = std::chrono::steady_clock::now();
    app.step();
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    times.record(nanos.count());
    r.totalSeconds += static_cast<double>(nanos.count()) * 1e-9;
  }
  r.cpuMsPerFrame = (CpuMs() - cpuStart) / kFrames;
  r.p50Ms = static_cast<double>(times.percentile(0.50)) * 1e-6;
  r.p95Ms = static_cast<double>(times.percentile(0.95)) * 1e-6;
  r.p99Ms = static_cast<double>(times.percentile(0.99)) * 1e-6;
  window.captureNextFrame();
  app.step();
  eng::render::writePng(picture, window.captured());
  r.ok = true;
  return r;
}

// renderScale: the percent of the window the factory draws at.
Result RunCase(bool factory, int renderScale) {
  eng::log::Capture quiet;
  std::unique_ptr<eng::SdlPlatform> platform = OpenWindow();
  if (!platform) return {};
  eng::SdlPlatform& window = *platform;
  if (!factory) {
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
    eng::render::registerComponents();
    eng::App app(std::move(platform));
    eng::buildFrameSystems(app);
    app.step();
    return Measure(app, window, "bench_factory_window_bare.png");
  }
  std::ostringstream out;
  std::unique_ptr<eng::App> app = bench::StartFullFactory(std::move(platform), out, bench::kFrameSeconds, renderScale);
  if (!app) return {};
  const std::string picture = "bench_factory_window_factory_" + std::to_string(renderScale) + ".png";
  const Result r = Measure(*app, window, picture.c_str());
  if (renderScale == 100) {
    const bench::Poses before = bench::PosesNow();
    eng::render::renderer().countNextFrame();
    app->step();
    bench::PrintSceneSplit(eng::render::renderer().counted(), before);
  }
  return r;
}

Result InChild(bool factory, int renderScale = 100) {
  return bench::InChild([&] { return RunCase(factory, renderScale); });
}

Result& Bare() {
  static Result bare;
  return bare;
}

void Report(benchmark::State& state, const Result& r) {
  state.SetIterationTime(r.totalSeconds);
  state.counters["p50_ms"] = r.p50Ms;
  state.counters["p95_ms"] = r.p95Ms;
  state.counters["p99_ms"] = r.p99Ms;
  state.counters["cpu_ms_per_frame"] = r.cpuMsPerFrame;
}

void BM_BareWindow720x1280(benchmark::State& state) {
  for (auto _ : state) {
    Bare() = InChild(false);
    if (!Bare().ok) {
      state.SkipWithError("no window: run under xvfb-run");
      return;
    }
    Report(state, Bare());
  }
}

// The argument: the percent of the window the factory draws at (--render-scale).
void BM_FullFactoryWindow720x1280(benchmark::State& state) {
  for (auto _ : state) {
    const Result r = InChild(true, static_cast<int>(state.range(0)));
    if (!r.ok) {
      state.SkipWithError("no window or the game did not start: run under xvfb-run");
      return;
    }
    Report(state, r);
    if (Bare().ok && Bare().p99Ms > 0) {
      state.counters["p50_ratio_to_bare"] = r.p50Ms / Bare().p50Ms;
      state.counters["p99_ratio_to_bare"] = r.p99Ms / Bare().p99Ms;
    }
  }
}

BENCHMARK(BM_BareWindow720x1280)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFactoryWindow720x1280)
    ->ArgName("scale")
    ->Arg(100)
    ->Arg(75)
    ->Arg(50)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
