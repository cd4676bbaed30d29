// Frame time of the GL renderer under a stress scene (2000 lit meshes, 200 sprites, 50 UI text lines),
// under the engine demo (its small scene below the toolkit's demo panel) and under a reward window's light
// (the modal shade, turning rays and a glow, as the windows draw them and as stretched sprites) against a
// bare window that only clears and swaps, at 720x1280; start-up to first frame, peak memory and GPU objects of each. Needs a
// display: xvfb-run -a -s "-screen 0 1280x1400x24" build/release/bench/bench_render
// Each case runs in its own process, so that its start-up and peak memory are its own; each leaves a
// picture of its last frame (bench_render_*.png) in the working folder.
#include "InChild.h"
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/demo/EngineDemo.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/frame/FrameSystems.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Atlas.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EngineDemo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Radial.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTransform.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 300;

struct Result {
  double startupMs = 0, medianMs = 0, p99Ms = 0, totalSeconds = 0, peakMb = 0, drawCalls = 0, cpuMsPerFrame = 0,
         gpuObjects = 0;
  bool ok = false;
};

// The CPU time of every thread of the process, the software rasteriser's included: steadier than the
// wall clock on a machine shared with other work.
double cpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3);
}

double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void buildStressScene(eng::App& app) {
  using namespace eng::render;
  auto& cameraObject = eng::GameObject::create("camera");
  cameraObject.transform().setPosition({0, 0, -30});
  auto& camera = cameraObject.addComponent<Camera>();
  camera.orthographic = false;
  camera.fieldOfView = 60;
  eng::GameObject::create("sun").addComponent<Light>().transform().setEulerAngles({40, 30, 0});

  const std::array<Primitive, 4> shapes{Primitive::Box, Primitive::RoundedBox, Primitive::Sphere, Primitive::Cylinder};
  std::vector<Material*> materials;
  for (int m = 0; m < 8; ++m) {
    Material& mat = addMaterial("Stress" + std::to_string(m));
    mat.color = {0.3f + 0.08f * m, 0.9f - 0.1f * m, 0.5f, 1.0f};
    materials.push_back(&mat);
  }
  std::vector<eng::Transform*> spinning;
  for (int i = 0; i < 2000; ++i) {
    auto& go = eng::GameObject::create("mesh");
    go.transform().setPosition({static_cast<float>(i % 40) - 19.5f, static_cast<float>(i / 40) * 0.8f - 20.0f,
                                static_cast<float>(i % 7)});
    go.transform().setLocalScale(eng::Vec3(0.6f));
    auto& r = go.addComponent<MeshRenderer>();
    r.mesh = &primitive(shapes[static_cast<std::size_t>(i % 4)]);
    r.material = materials[static_cast<std::size_t>(i % 8)];
    spinning.push_back(&go.transform());
  }
  for (int i = 0; i < 200; ++i) {
    auto& go = eng::GameObject::create("sprite");
    go.transform().setPosition({static_cast<float>(i % 20) - 9.5f, static_cast<float>(i / 20) * 2.0f - 9.0f, -2.0f});
    go.addComponent<SpriteRenderer>().sprite = findSprite("Demo", i % 2 ? "star" : "ring");
  }
  app.addSystem(eng::App::Phase::Animate, "spin", [spinning] {
    static float angle = 0;
    angle += 1.0f;
    for (eng::Transform* t : spinning) t->setLocalEulerAngles({angle, angle * 0.5f, 0});
  });
  // 50 lines of interface text on a canvas of screen pixels, drawn through the UI toolkit.
  auto& canvas = eng::GameObject::create("canvas");
  canvas.addComponent<eng::ui::UiTransform>();
  canvas.addComponent<eng::ui::Canvas>();
  for (int line = 0; line < 50; ++line) {
    auto& go = eng::GameObject::create("line", &canvas.transform());
    auto& rect = go.addComponent<eng::ui::UiTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
    rect.setSizeDelta({680.0f, 25.0f});
    rect.setAnchoredPosition({20.0f, -20.0f - 25.0f * static_cast<float>(line)});
    auto& text = go.addComponent<eng::ui::Text>();
    text.setText("Line " + std::to_string(line) + ": the quick brown fox 12,345");
    text.fontSize = 20;
  }
}

// The light of the new floor's window over an opaque backdrop: the full-screen shade, 720-unit rays
// turning and a 460-unit glow, drawn as plain geometry (asSprites false) or as the sprites they stand for.
void buildRewardLight(eng::App& app, bool asSprites) {
  auto& canvas = eng::GameObject::create("canvas");
  canvas.addComponent<eng::ui::UiTransform>();
  canvas.addComponent<eng::ui::Canvas>();
  const auto element = [&](const char* name, eng::Vec2 size) -> eng::GameObject& {
    auto& go = eng::GameObject::create(name, &canvas.transform());
    auto& rect = go.addComponent<eng::ui::UiTransform>();
    if (size == eng::Vec2(0.0f)) {
      rect.anchorMin = {0, 0};
      rect.anchorMax = {1, 1};
    }
    rect.setSizeDelta(size);
    return go;
  };
  const auto sprite = [](eng::GameObject& go, const char* name) -> eng::ui::Graphic& {
    auto& image = go.addComponent<eng::ui::Image>();
    image.setSprite("UI", name);
    return image;
  };
  element("backdrop", eng::Vec2(0.0f)).addComponent<eng::ui::Image>().setColor({0.55f, 0.75f, 0.85f, 1.0f});
  eng::GameObject& shadeObject = element("shade", eng::Vec2(0.0f));
  eng::ui::Graphic& shade = asSprites ? sprite(shadeObject, "shade") : [&]() -> eng::ui::Graphic& {
    auto& v = shadeObject.addComponent<eng::ui::Vignette>();
    v.inner = 0.78f;
    return v;
  }();
  shade.setColor({0.16f, 0.1f, 0.22f, 0.62f});
  eng::GameObject& raysObject = element("rays", eng::Vec2(720.0f));
  (asSprites ? sprite(raysObject, "rays") : raysObject.addComponent<eng::ui::Rays>()).setColor({1, 0.9f, 0.55f, 0.7f});
  eng::GameObject& glowObject = element("glow", eng::Vec2(460.0f));
  (asSprites ? sprite(glowObject, "glow") : glowObject.addComponent<eng::ui::Glow>()).setColor({1, 0.97f, 0.8f, 0.9f});
  eng::Transform* turning = &raysObject.transform();
  app.addSystem(eng::App::Phase::Animate, "turn", [turning] {
    static float angle = 0;
    angle += 0.5f;
    turning->setLocalEulerAngles({0, 0, angle});
  });
}

enum class Case { Bare, Stress, EngineDemo, RewardLight, RewardLightAsSprites };

const char* pictureOf(Case c) {
  switch (c) {
  case Case::Bare: return "bench_render_bare.png";
  case Case::Stress: return "bench_render_stress.png";
  case Case::EngineDemo: return "bench_render_engine_demo.png";
  case Case::RewardLight: return "bench_render_reward_light.png";
  case Case::RewardLightAsSprites: return "bench_render_reward_light_sprites.png";
  }
  return "bench_render.png";
}

Result runCase(Case which) {
  Result r;
  const double start = nowMs();
  eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
  eng::render::registerComponents();
  eng::WindowOptions options;
  options.width = 720;
  options.height = 1280;
  options.sizeGiven = true;
  options.fps = 1000;  // measure the work, not the cap
  auto platform = eng::SdlPlatform::open(options);
  if (!platform) return r;
  eng::SdlPlatform& window = *platform;
  eng::App app(std::move(platform));
  eng::buildFrameSystems(app);
  if (which == Case::Stress) buildStressScene(app);
  if (which == Case::EngineDemo) {
    eng::ui::registerComponents();
    eng::anim::registerComponents();
    eng::fx::registerComponents();
    eng::demo::buildEngineDemo(app);
    eng::ui::openEngineDemo();
  }
  if (which == Case::RewardLight || which == Case::RewardLightAsSprites)
    buildRewardLight(app, which == Case::RewardLightAsSprites);
  app.step();
  r.startupMs = nowMs() - start;
  std::vector<double> frames;
  const double cpuStart = cpuMs();
  for (int i = 0; i < kFrames; ++i) {
    const double t = nowMs();
    app.step();
    frames.push_back(nowMs() - t);
  }
  r.cpuMsPerFrame = (cpuMs() - cpuStart) / kFrames;
  r.drawCalls = static_cast<double>(window.renderer().lastFrame().drawCalls);
  r.gpuObjects = static_cast<double>(window.renderer().gpuObjects().total());
  // What was measured, for a person to look at (not timed).
  window.captureNextFrame();
  app.step();
  eng::render::writePng(pictureOf(which), window.captured());
  for (double f : frames) r.totalSeconds += f / 1000.0;
  std::sort(frames.begin(), frames.end());
  r.medianMs = frames[frames.size() / 2];
  r.p99Ms = frames[static_cast<std::size_t>(0.99 * static_cast<double>(frames.size() - 1))];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  r.ok = true;
  return r;
}

Result inChild(Case which) { return bench::InChild([&] { return runCase(which); }); }

void report(benchmark::State& state, Case which) {
  for (auto _ : state) {
    const Result r = inChild(which);
    if (!r.ok) {
      state.SkipWithError("no window: run under xvfb-run");
      return;
    }
    state.SetIterationTime(r.totalSeconds);
    state.counters["median_ms"] = r.medianMs;
    state.counters["p99_ms"] = r.p99Ms;
    state.counters["startup_ms"] = r.startupMs;
    state.counters["peak_MB"] = r.peakMb;
    state.counters["draw_calls"] = r.drawCalls;
    state.counters["cpu_ms_per_frame"] = r.cpuMsPerFrame;
    state.counters["gpu_objects"] = r.gpuObjects;
  }
}

void BM_BareWindowClearAndSwap(benchmark::State& state) { report(state, Case::Bare); }
void BM_StressScene(benchmark::State& state) { report(state, Case::Stress); }
void BM_EngineDemo(benchmark::State& state) { report(state, Case::EngineDemo); }
void BM_RewardLight(benchmark::State& state) { report(state, Case::RewardLight); }
void BM_RewardLightAsSprites(benchmark::State& state) { report(state, Case::RewardLightAsSprites); }

BENCHMARK(BM_BareWindowClearAndSwap)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StressScene)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDemo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewardLight)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewardLightAsSprites)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
