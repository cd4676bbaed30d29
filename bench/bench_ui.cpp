// Per-frame cost of the interface and its animation: layout and raycast of a 500-element tree, 2 000
// tweens and 5 000 particles advanced. Compare the time per iteration with the 16.7 ms frame budget.
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

#include <benchmark/benchmark.h>

namespace {

using namespace eng;

// 20 windows of a panel, a 4 x 5 grid of buttons with labels: 1 + 20 * (1 + 1 + 20 + 20) = 841 objects
// carrying 500 graphics (20 * (1 panel + 20 buttons + 4 labels)).
void buildTree() {
  Scene::resetMain();
  ui::resetForTests();
  GameObject& root = GameObject::create("Canvas");
  root.addComponent<ui::UiTransform>();
  root.addComponent<ui::Canvas>();
  root.addComponent<ui::ScreenScaler>().matchWidthOrHeight = 0.5f;
  for (int w = 0; w < 20; ++w) {
    GameObject& window = GameObject::create("Window", &root.transform());
    auto& wr = window.addComponent<ui::UiTransform>();
    wr.setSizeDelta({600, 500});
    wr.setAnchoredPosition({static_cast<float>(w % 4) * 20.0f, static_cast<float>(w / 4) * 20.0f});
    window.addComponent<ui::Image>();
    window.addComponent<ui::OpacityGroup>();
    GameObject& grid = GameObject::create("Grid", &window.transform());
    grid.addComponent<ui::UiTransform>().setSizeDelta({560, 460});
    auto& g = grid.addComponent<ui::GridLayout>();
    g.cellSize = {120, 80};
    g.spacing = {10, 10};
    g.fixedColumns = 4;
    for (int b = 0; b < 20; ++b) {
      GameObject& button = GameObject::create("Button", &grid.transform());
      button.addComponent<ui::UiTransform>();
      button.addComponent<ui::Image>();
      button.addComponent<ui::Button>();
      if (b % 5 == 0) {
        GameObject& label = GameObject::create("Label", &button.transform());
        auto& lr = label.addComponent<ui::UiTransform>();
        lr.anchorMin = {0, 0};
        lr.anchorMax = {1, 1};
        lr.setSizeDelta({0, 0});
        label.addComponent<ui::Text>().setText("Upgrade");
      }
    }
  }
}

void BM_LayoutAndRaycast500(benchmark::State& state) {
  buildTree();
  float x = 0;
  for (auto _ : state) {
    ui::layout();
    x = x > 700 ? 0 : x + 7;
    benchmark::DoNotOptimize(ui::raycast({x, 667}));
  }
  Scene::resetMain();
}
BENCHMARK(BM_LayoutAndRaycast500)->Unit(benchmark::kMicrosecond);

void BM_DrawList500(benchmark::State& state) {
  buildTree();
  for (auto _ : state) benchmark::DoNotOptimize(ui::buildDrawList().items.size());
  Scene::resetMain();
}
BENCHMARK(BM_DrawList500)->Unit(benchmark::kMicrosecond);

void BM_Tweens2000(benchmark::State& state) {
  Scene::resetMain();
  tw::killAll();
  std::vector<GameObject*> objects;
  for (int i = 0; i < 500; ++i) objects.push_back(&GameObject::create("Coin"));
  const auto start = [&](int i) {
    Transform& t = objects[static_cast<std::size_t>(i % 500)]->transform();
    switch (i % 4) {
      case 0: tw::moveWorld(t, {1, 2, 3}, 1e6f); break;
      case 1: tw::scale(t, 0.7f, 1e6f).ease(tw::Ease::InSine); break;
      case 2: tw::rotateLocalBy(t, {0, 0, 1080}, 1e6f); break;
      default: {
        const Vec3 path[] = {{0, 0, 0}, {1, 3, 0}, {2, 0, 1}};
        tw::pathWorld(t, path, 1e6f, tw::PathType::CatmullRom).ease(tw::Ease::Linear);
      }
    }
  };
  for (int i = 0; i < 2000; ++i) start(i);
  for (auto _ : state) tw::step(1.0f / 60, 1.0f / 60);
  state.counters["tweens"] = static_cast<double>(tw::activeCount());
  tw::killAll();
  Scene::resetMain();
}
BENCHMARK(BM_Tweens2000)->Unit(benchmark::kMicrosecond);

void BM_Particles5000(benchmark::State& state) {
  Scene::resetMain();
  std::vector<fx::ParticleEffect*> effects;
  for (int i = 0; i < 10; ++i) {
    GameObject& go = GameObject::create("FX");
    auto& e = go.addComponent<fx::ParticleEffect>();
    e.playOnEnable = false;
    e.rate = 500;  // 500 a second living 1 s: 500 alive per effect
    e.lifetime = {1, 1};
    e.gravity = 9.8f;
    e.seed = static_cast<std::uint64_t>(i + 1);
    e.maxParticles = 600;
    e.play();
    effects.push_back(&e);
  }
  for (int i = 0; i < 120; ++i) fx::ParticleEffect::stepAll(1.0f / 60);
  for (auto _ : state) fx::ParticleEffect::stepAll(1.0f / 60);
  std::size_t alive = 0;
  for (const auto* e : effects) alive += e->particles().size();
  state.counters["particles"] = static_cast<double>(alive);
  Scene::resetMain();
}
BENCHMARK(BM_Particles5000)->Unit(benchmark::kMicrosecond);

} // namespace
