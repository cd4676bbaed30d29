// What the game costs the machine when nobody looks at it: the share of a core the whole process uses (its
// render threads included) over five seconds of a running factory with the window focused, then over five
// seconds with the keyboard given to another window (the window system's focus-lost event). Needs a
// display: xvfb-run -a -s "-screen 0 1280x1400x24" build/release/bench/bench_focus
// The ratio unfocused / focused is the figure to watch (the goal is 0.05 or less). The case runs in its own
// process, so that no other window or store is around.
#include "InChild.h"
#include "game/app/GameStateMgr.h"
#include "game/app/Startup.h"
#include "game/model/FactoryMgr.h"

#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

namespace {

constexpr double kSeconds = 5.0;

struct Result {
  double focusedCore = 0, unfocusedCore = 0, focusedFrames = 0, unfocusedFrames = 0;
  bool ok = false;
};

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Steps the app for kSeconds of real time: the share of a core used, and the frames presented.
std::pair<double, double> measure(eng::App& app, eng::SdlPlatform& window) {
  const std::uint64_t frames = window.framesPresented();
  const double wall = wallSeconds(), cpu = cpuSeconds();
  while (wallSeconds() - wall < kSeconds) app.step();
  return {(cpuSeconds() - cpu) / (wallSeconds() - wall), static_cast<double>(window.framesPresented() - frames)};
}

Result runCase() {
  Result r;
  eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
  RegisterTemplateComponents();
  eng::WindowOptions options;
  options.width = 720;
  options.height = 1280;
  options.sizeGiven = true;
  auto platform = eng::SdlPlatform::open(options);
  if (!platform) return r;
  eng::SdlPlatform& window = *platform;
  const auto app = CreateGameApp(std::move(platform));
  for (int i = 0; i < 600 && GameStateMgr::Instance().curState != GameState::Main; ++i) app->step();
  if (FloorInfo* first = FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(1))
    first->TryUnlock(false, false);  // a working floor: ice creams turn, fall and ride
  for (int i = 0; i < 120; ++i) app->step();

  std::tie(r.focusedCore, r.focusedFrames) = measure(*app, window);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  lost.window.windowID = SDL_GetWindowID(window.window());
  SDL_PushEvent(&lost);
  std::tie(r.unfocusedCore, r.unfocusedFrames) = measure(*app, window);
  r.ok = !app->focused();
  app->quitNow();
  return r;
}

Result inChild() { return bench::InChild([] { return runCase(); }); }

void BM_FocusedAgainstUnfocused(benchmark::State& state) {
  for (auto _ : state) {
    const Result r = inChild();
    if (!r.ok) {
      state.SkipWithError("no window, or the focus stayed: run under xvfb-run");
      return;
    }
    state.SetIterationTime(2 * kSeconds);
    state.counters["focused_core_pct"] = 100.0 * r.focusedCore;
    state.counters["unfocused_core_pct"] = 100.0 * r.unfocusedCore;
    state.counters["ratio"] = r.unfocusedCore / r.focusedCore;
    state.counters["focused_fps"] = r.focusedFrames / kSeconds;
    state.counters["unfocused_fps"] = r.unfocusedFrames / kSeconds;
  }
}

BENCHMARK(BM_FocusedAgainstUnfocused)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
