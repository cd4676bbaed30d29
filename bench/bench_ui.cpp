// Per-frame cost of the interface and its animation: a HUD-like screen (a top bar, a bottom bar of 8
// buttons with labels and badges, three open windows with lists of 10 rows) laid out and turned into
// the draw list as the window does each frame, with the real font and atlases; a 500-element tree laid
// out and raycast; 2 000 tweens and 5 000 particles advanced. Compare with the 16.7 ms frame budget.
#include "engine/core/Assets.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Font.h"
#include "engine/render/UiSupply.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace eng;

// ---- The HUD ------------------------------------------------------------------------------------------

struct Hud {
  // Components the cases change between frames. They are borrowed from objects in the main scene,
  // so a Hud must not be used after Scene::resetMain().
  ui::Text* cash = nullptr;
  ui::Image* progress = nullptr;
  ui::ScrollArea* firstList = nullptr;
};

// Adds the object's UiTransform, so call it once per object. Where the two anchors meet on an
// axis, size is the extent there; where they differ, size is added to the span between them, so a
// negative value leaves a margin.
ui::UiTransform& rectOf(GameObject& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 at, Vec2 size) {
  auto& r = go.addComponent<ui::UiTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.setSizeDelta(size);
  r.setAnchoredPosition(at);
  return r;
}

GameObject& child(const char* name, GameObject& parent) { return GameObject::create(name, &parent.transform()); }

ui::Image& image(GameObject& go, Color c, const char* sprite = nullptr) {
  auto& img = go.addComponent<ui::Image>();
  img.setColor(c);
  if (sprite) img.setSprite("Demo", sprite);
  return img;
}

// The text gets an object of its own below the parent, stretched over it and 10 narrower, which
// leaves 5 free on either side.
ui::Text& label(GameObject& parent, const std::string& text, float size, ui::TextAlign align) {
  GameObject& go = child("Label", parent);
  rectOf(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, 0});
  auto& t = go.addComponent<ui::Text>();
  t.setText(text);
  t.fontSize = size;
  t.align = align;
  // A label lies on top of its button, so it must not take the pointer hit meant for the button.
  t.raycastTarget = false;
  return t;
}

// A window: a panel with a title, a close button, a progress bar and a clipped list of 10 rows.
ui::ScrollArea& openWindow(GameObject& canvas, int index, bool open) {
  GameObject& window = child("Window", canvas);
  // Windows step 12 to the right and 12 down per index, so the third sits at (24, -24) and they
  // overlap almost fully.
  rectOf(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {static_cast<float>(index) * 12.0f, -static_cast<float>(index) * 12.0f},
         {620, 900});
  image(window, {0.95f, 0.93f, 0.9f, 1});
  window.addComponent<ui::OpacityGroup>();
  GameObject& title = child("Title", window);
  rectOf(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-40, 56});
  label(title, "Research lab " + std::to_string(index + 1), 40, ui::TextAlign::MiddleCenter);
  title.addComponent<ui::Shadow>();
  GameObject& close = child("Close", window);
  rectOf(close, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {64, 64});
  image(close, {1, 1, 1, 1}, "ring");
  close.addComponent<ui::Button>();

  GameObject& list = child("List", window);
  rectOf(list, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -90}, {580, 740});
  image(list, {0.25f, 0.27f, 0.32f, 1});
  list.addComponent<ui::RectClip>();
  GameObject& content = child("Content", list);
  // The content starts out exactly as tall as the list that clips it, 740.
  rectOf(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 740});
  auto& scroll = list.addComponent<ui::ScrollArea>();
  scroll.setContent(content.getComponent<ui::UiTransform>());
  for (int row = 0; row < 10; ++row) {
    GameObject& r = child("Row", content);
    // Rows hang from the top edge, 72 apart and 64 high. The last one starts at 10 + 9 * 72 = 658
    // and ends at 722, so all ten fit in the 740 of the list while it is not scrolled.
    rectOf(r, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10.0f - 72.0f * static_cast<float>(row)}, {-20, 64});
    image(r, {0.85f, 0.88f, 0.95f, 1});
    GameObject& icon = child("Icon", r);
    rectOf(icon, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {48, 48});
    image(icon, {1, 1, 1, 1}, "star");
    GameObject& name = child("Name", r);
    // In a row 560 wide the name runs from 64, just past the icon's end at 56, to the 60 % mark at
    // 336; the amount takes 336 to 550.
    rectOf(name, {0, 0}, {0.6f, 1}, {0, 0.5f}, {64, 0}, {-64, 0});
    label(name, "Cone machine " + std::to_string(row + 1), 26, ui::TextAlign::MiddleLeft);
    GameObject& amount = child("Amount", r);
    rectOf(amount, {0.6f, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {-10, 0});
    label(amount, std::to_string((row + 1) * 125) + ".5K", 26, ui::TextAlign::MiddleRight);
  }
  // Closing comes last, after the whole subtree exists, so a closed window holds the same 66
  // objects as an open one.
  window.setActive(open);
  return scroll;
}

// 720 x 1280 like the game's window; `closedWindows` more windows exist but are not open.
Hud buildHud(int closedWindows) {
  // The benchmark library may run a case several times while it settles the iteration count, so
  // each build starts from an empty scene and fresh interface state.
  Scene::resetMain();
  ui::resetForTests();
  assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
  // Static because the interface is given its address and uses it long after this function
  // returns; the same goes for the measurer below.
  static const render::AtlasSpriteLookup sprites;
  ui::setSprites(&sprites);
  // Without a standard font no measurer is set here, and the HUD is still built.
  if (render::Font* font = render::Font::standard()) {
    static const render::FontMeasurer measurer(*font);
    ui::setMeasurer(&measurer);
  }
  ui::setScreenSize({720, 1280});
  Hud hud;
  GameObject& canvas = GameObject::create("HUD");
  canvas.addComponent<ui::UiTransform>();
  canvas.addComponent<ui::Canvas>();
  canvas.addComponent<ui::ScreenScaler>().matchWidthOrHeight = 0.5f;

  GameObject& top = child("Top", canvas);
  rectOf(top, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
  image(top, {0.3f, 0.5f, 0.8f, 0.9f});
  for (int i = 0; i < 2; ++i) {
    GameObject& counter = child("Counter", top);
    // The counters start at 20 and 320 and are 260 wide, so the second ends at 580. On a canvas
    // 720 wide that is where the progress bar begins.
    rectOf(counter, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20.0f + 300.0f * static_cast<float>(i), 0}, {260, 70});
    image(counter, {0, 0, 0, 0.4f});
    GameObject& icon = child("Icon", counter);
    rectOf(icon, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {4, 0}, {60, 60});
    image(icon, {1, 1, 1, 1}, "star");
    GameObject& amount = child("Amount", counter);
    // Stretched over the counter less 140 and moved in by 70, the amount covers 70 to 190 of 260,
    // between the icon (4 to 64) and the add button (196 to 256).
    rectOf(amount, {0, 0}, {1, 1}, {0, 0.5f}, {70, 0}, {-140, 0});
    ui::Text& text = label(amount, i == 0 ? "12.5M" : "340", 36, ui::TextAlign::MiddleLeft);
    text.bestFit = true;
    // Just the first counter is handed out; BM_HudCounterTicking rewrites its text while the
    // second stays still.
    if (i == 0) hud.cash = &text;
    GameObject& add = child("Add", counter);
    rectOf(add, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-4, 0}, {60, 60});
    image(add, {0.4f, 0.8f, 0.4f, 1});
    add.addComponent<ui::Button>();
  }
  GameObject& bar = child("Progress", top);
  rectOf(bar, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {120, 24});
  hud.progress = &image(bar, {0.3f, 0.9f, 0.4f, 1});
  // The filled type is what gives the fill amount set by BM_HudCounterTicking a visible effect.
  hud.progress->type = ui::Image::Type::Filled;

  GameObject& bottom = child("Bottom", canvas);
  rectOf(bottom, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 170});
  image(bottom, {0.3f, 0.5f, 0.8f, 0.9f});
  GameObject& grid = child("Buttons", bottom);
  rectOf(grid, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
  auto& layout = grid.addComponent<ui::GridLayout>();
  layout.cellSize = {88, 150};
  layout.spacing = {4, 0};
  layout.fixedColumns = 8;
  static const char* names[] = {"Shop", "Missions", "Collect", "Next", "Back", "Portal", "Boost", "Awards"};
  for (const char* name : names) {
    GameObject& button = child(name, grid);
    // Left at its defaults, since the grid layout gives its children their place and cell size.
    button.addComponent<ui::UiTransform>();
    image(button, {0.95f, 0.6f, 0.25f, 1});
    button.addComponent<ui::Button>();
    label(button, name, 22, ui::TextAlign::LowerCenter);
    GameObject& badge = child("Badge", button);
    rectOf(badge, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {36, 36});
    image(badge, {1, 0.2f, 0.2f, 1}, "ring");
    label(badge, "3", 22, ui::TextAlign::MiddleCenter);
  }

  for (int w = 0; w < 3; ++w) {
    ui::ScrollArea& scroll = openWindow(canvas, w, true);
    if (w == 0) hud.firstList = &scroll;
  }
  // Numbering goes on from the three open windows, so the first closed one has index 3 and carries
  // on the same stagger.
  for (int w = 0; w < closedWindows; ++w) openWindow(canvas, 3 + w, false);
  // The first draw list is built here, outside the timed loops, so one-time work does not weigh on
  // the per-frame figures.
  ui::buildDrawList();
  return hud;
}

// The interface's part of a window frame: the Input phase (no pointer input this frame) and the Render
// phase's draw list.
std::size_t uiFrame() {
  // Pointers go first, as in a real frame, so the draw list built next shows whatever they
  // changed. The quad count is returned to give callers a result to keep alive.
  ui::dispatchPointers();
  return ui::buildDrawList().quadCount();
}

void BM_HudStill(benchmark::State& state) {
  buildHud(0);
  for (auto _ : state) benchmark::DoNotOptimize(uiFrame());
  Scene::resetMain();
}
BENCHMARK(BM_HudStill)->Unit(benchmark::kMicrosecond);

// The cash counter and a progress bar change every frame, as they do while floors earn.
void BM_HudCounterTicking(benchmark::State& state) {
  const Hud hud = buildHud(0);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // The text differs from one frame to the next, so it cannot be reused: frame 1 shows 12001.1K,
    // frame 2 shows 12002.2K. The bar climbs by a hundredth per frame and falls back to 0 at each
    // hundredth frame.
    hud.cash->setText(std::to_string(12000 + frame) + "." + std::to_string(frame % 10) + "K");
    hud.progress->setFillAmount(static_cast<float>(frame % 100) / 100.0f);
    benchmark::DoNotOptimize(uiFrame());
  }
  Scene::resetMain();
}
BENCHMARK(BM_HudCounterTicking)->Unit(benchmark::kMicrosecond);

// One window's list moves every frame, as it does under a drag.
void BM_HudListScrolling(benchmark::State& state) {
  const Hud hud = buildHud(0);
  // Fetched once before the loop; it stays usable until the scene is reset below.
  ui::UiTransform* content = hud.firstList->content();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // Moves by one unit a frame from 0 to 119 and then jumps back to 0. The rows themselves do not
    // change, just the position of their parent.
    content->setAnchoredY(static_cast<float>(frame % 120));
    benchmark::DoNotOptimize(uiFrame());
  }
  Scene::resetMain();
}
BENCHMARK(BM_HudListScrolling)->Unit(benchmark::kMicrosecond);

// The same still HUD with 27 more windows built but closed: closed windows should cost nothing.
void BM_HudStillWith27ClosedWindows(benchmark::State& state) {
  // Adds 27 * 66 = 1782 inactive objects to the HUD of BM_HudStill; the gap between the two
  // results is what closed windows cost.
  buildHud(27);
  for (auto _ : state) benchmark::DoNotOptimize(uiFrame());
  Scene::resetMain();
}
BENCHMARK(BM_HudStillWith27ClosedWindows)->Unit(benchmark::kMicrosecond);

// ---- A 500-element tree -------------------------------------------------------------------------------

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
    // Five rows of four, 20 apart, so window 7 sits at (60, 20). With a size of 600 x 500 they
    // pile up, and a point near the middle lies in many of them.
    wr.setAnchoredPosition({static_cast<float>(w % 4) * 20.0f, static_cast<float>(w / 4) * 20.0f});
    window.addComponent<ui::Image>();
    window.addComponent<ui::OpacityGroup>();
    GameObject& grid = GameObject::create("Grid", &window.transform());
    grid.addComponent<ui::UiTransform>().setSizeDelta({560, 460});
    auto& g = grid.addComponent<ui::GridLayout>();
    // Four columns need 4 * 120 + 3 * 10 = 510 of the 560 available, and five rows need 5 * 80 + 4
    // * 10 = 440 of 460.
    g.cellSize = {120, 80};
    g.spacing = {10, 10};
    g.fixedColumns = 4;
    for (int b = 0; b < 20; ++b) {
      GameObject& button = GameObject::create("Button", &grid.transform());
      button.addComponent<ui::UiTransform>();
      button.addComponent<ui::Image>();
      button.addComponent<ui::Button>();
      // True for buttons 0, 5, 10 and 15, which gives four labels per window, along the diagonal
      // of the grid.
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
    // The point sweeps right in steps of 7, up to 707, then restarts at 0, so the result does not
    // hang on one lucky or unlucky spot.
    x = x > 700 ? 0 : x + 7;
    benchmark::DoNotOptimize(ui::raycast({x, 667}));
  }
  Scene::resetMain();
}
BENCHMARK(BM_LayoutAndRaycast500)->Unit(benchmark::kMicrosecond);

void BM_DrawList500(benchmark::State& state) {
  buildTree();
  // Unlike buildHud, buildTree makes no draw list, so the very first build falls inside the timed
  // loop.
  for (auto _ : state) benchmark::DoNotOptimize(ui::buildDrawList().quadCount());
  Scene::resetMain();
}
BENCHMARK(BM_DrawList500)->Unit(benchmark::kMicrosecond);

// ---- Animation ----------------------------------------------------------------------------------------

void BM_Tweens2000(benchmark::State& state) {
  Scene::resetMain();
  // Tweens left over from elsewhere would be advanced and counted along with the 2000 started
  // here.
  tw::killAll();
  std::vector<GameObject*> objects;
  for (int i = 0; i < 500; ++i) objects.push_back(&GameObject::create("Coin"));
  const auto start = [&](int i) {
    // As 500 is a multiple of 4, an object gets the same kind of tween each time: object 0
    // receives numbers 0, 500, 1000 and 1500, all of them moves. That makes 500 tweens of each
    // kind.
    Transform& t = objects[static_cast<std::size_t>(i % 500)]->transform();
    switch (i % 4) {
      // With a length of 1e6 seconds and steps of 1/60, a tween needs 60 million steps to finish,
      // so the load stays constant while it is measured.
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
  // Tweens go before the scene, because they act on transforms of the objects it holds.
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
    // Fixed seeds, different for each effect, keep runs comparable without ten identical clouds.
    e.seed = static_cast<std::uint64_t>(i + 1);
    // Leaves room above the expected 500, so the limit does not hold back emission.
    e.maxParticles = 600;
    e.play();
    effects.push_back(&e);
  }
  // Two simulated seconds, twice a particle's life, so births and deaths balance before timing
  // starts.
  for (int i = 0; i < 120; ++i) fx::ParticleEffect::stepAll(1.0f / 60);
  for (auto _ : state) fx::ParticleEffect::stepAll(1.0f / 60);
  std::size_t alive = 0;
  // Counted after the loop as a check on the load: ten effects of about 500 should give a figure
  // near 5000.
  for (const auto* e : effects) alive += e->particles().size();
  state.counters["particles"] = static_cast<double>(alive);
  Scene::resetMain();
}
BENCHMARK(BM_Particles5000)->Unit(benchmark::kMicrosecond);

} // namespace
