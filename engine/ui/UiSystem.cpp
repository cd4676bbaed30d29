/*
 * Holds the UI's one shared state and runs its frame work on it. A layout pass walks the root
 * canvases and leaves a flat list of nodes in drawing order; hit testing reads that list backwards
 * and drawing reads it forwards. Hit testing does not lay out by itself, so pointer dispatch lays
 * out first and again after inputs that may change the interface. Nodes point at mappings cached
 * in the elements or in the pass, so they hold only until the next pass or until those elements
 * go.
 */
#include "engine/ui/UiSystem.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Radial.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace eng::ui {

// One drawn thing of the last pass, in drawing order.
struct PassNode {
  GameObject* object = nullptr;
  // A node has either a graphic or an effect set, and the other stays null.
  const Graphic* graphic = nullptr;
  const fx::ParticleEffect* effect = nullptr;
  bool shadow = false;          // the graphic's copy beneath it
  DrawNode draw;
  std::array<Vec2, 4> corners;  // of the element's rectangle on screen
  bool touchable = false;       // under no opacity group that lets touches through
};

// Walks the enabled canvases in drawing order: places elements, runs grid layouts, and lists graphics.
// An element whose rectangle inputs, pose, parent and components are as in the last pass keeps what
// that pass worked out; inactive subtrees are not entered at all.
class UiPass {
public:
  // The nodes of one root canvas.
  struct CanvasSpan {
    const Canvas* canvas = nullptr;
    // Half-open range of indices into nodes; begin equals end when the canvas drew nothing.
    std::size_t begin = 0, end = 0;
  };
  std::vector<PassNode> nodes;
  std::vector<CanvasSpan> spans;  // in drawing order

  // Rebuilds nodes and spans from scratch, though the elements keep their cached placement. A
  // canvas that is not a root is not started here; visit reaches it as an ordinary child of its
  // root.
  void run(const std::vector<Canvas*>& canvases) {
    nodes.clear();
    spans.clear();
    loose_.clear();
    depth_ = 0;
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases)
      if (c->isActiveAndEnabled() && c->isRoot()) roots.push_back(c);
    // The sort is stable, so canvases with equal sortOrder are drawn in the order they were
    // enrolled.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : roots) {
      const std::size_t begin = nodes.size();
      runCanvas(*c);
      spans.push_back({c, begin, nodes.size()});
    }
  }

private:
  // What an element passes down to its children. It travels by value, so a group or clip affects
  // its own subtree and not the siblings after it.
  struct Inherited {
    float alpha = 1.0f;
    bool touchable = true;
    bool clipped = false;
    RectF clip;
  };

  // Sets the root rectangle and the base mapping for the canvas's mode, then visits the tree.
  void runCanvas(Canvas& canvas) {
    GameObject& go = canvas.gameObject();
    UiTransform& root = go.getOrAddComponent<UiTransform>();
    UiTransform::Pass& cache = root.pass_;
    ScreenMapping base;
    bool moved = true;  // a world canvas follows a camera that may have moved
    if (canvas.mode == Canvas::Mode::Screen) {
      const Vec2 screen = screenSize();
      const float s = canvas.scaleFactor();
      // Centred on the canvas's origin, in canvas units: a 750 x 1334 screen at scale 2 gives x
      // -187.5, y -333.5, width 375, height 667.
      const RectF rect{-screen.x / (2 * s), -screen.y / (2 * s), screen.x / s, screen.y / s};
      // Read from right to left: world to canvas space, units to pixels, then the origin to the
      // middle of the screen. Using the canvas's own worldToLocal cancels wherever its object
      // stands. screenToLocal and screenCorners build the same chain, so the three must change
      // together.
      base.toScreen = glm::translate(Mat4(1.0f), Vec3(screen / 2.0f, 0.0f)) * glm::scale(Mat4(1.0f), Vec3(s, s, 1.0f)) *
                      go.transform().worldToLocal();
      // Must be worked out before cache.base is overwritten below, or a resized screen would look
      // unchanged.
      moved = !cache.valid || rect != root.rootRect_ || base.toScreen != cache.base;
      root.setRootRect(rect);
    } else {
      if (!canvas.canProject()) return;
      const Vec2 size = root.sizeDelta();
      // Puts the pivot at the origin: size 200 x 100 with pivot (0.5, 0.5) gives x -100, y -50.
      root.setRootRect({-root.pivot.x * size.x, -root.pivot.y * size.y, size.x, size.y});
      base.world = &canvas;
    }
    cache.base = base.toScreen;
    visit(go, RectF{}, base, moved, Inherited{});
  }

  // Sorts the enabled components by role in one walk. The caller keeps the result until the
  // object's componentsVersion moves.
  static UiTransform::Parts partsOf(const GameObject& go) {
    UiTransform::Parts p;
    for (const auto& owned : go.components()) {
      Component* c = owned.get();
      if (c->destroyed() || !c->enabled()) continue;
      if (Graphic* g = dynamic_cast<Graphic*>(c)) {
        p.graphics.push_back(g);
        continue;
      }
      if (dynamic_cast<UiTransform*>(c)) continue;
      // The first component of each kind wins. When the cast fails the pointer stays null and the
      // next kind is tried; graphics, by contrast, are all kept.
      if (!p.grid && (p.grid = dynamic_cast<const GridLayout*>(c))) continue;
      if (!p.group && (p.group = dynamic_cast<const OpacityGroup*>(c))) continue;
      if (!p.shadow && (p.shadow = dynamic_cast<const Shadow*>(c))) continue;
      if (!p.clip && (p.clip = dynamic_cast<const RectClip*>(c))) continue;
      if (!p.effect) p.effect = dynamic_cast<const fx::ParticleEffect*>(c);
    }
    return p;
  }

  // Compares the present inputs with those that place recorded. An input added to the layout must
  // go into both, or elements will keep a stale rectangle.
  static bool sameInputs(const UiTransform& r, const UiTransform::Pass& c, const RectF& parentRect, Vec2 anchored) {
    return c.valid && c.pose == r.gameObject().transform().poseVersion() && c.parent == parentRect &&
           c.anchorMin == r.anchorMin && c.anchorMax == r.anchorMax && c.pivot == r.pivot && c.sizeDelta == r.sizeDelta() &&
           c.anchored == anchored;
  }

  // Places the element and works out its rectangle, mapping and corners into c.
  static void place(GameObject& go, UiTransform* r, UiTransform::Pass& c, const RectF& parentRect, const ScreenMapping& base) {
    if (r) {
      // Layout runs before the matrix and poseVersion are read, so that whatever it does to the
      // transform is already included and does not count as a move in the next pass.
      r->layout(parentRect);
      c.rect = r->rectIn(parentRect);
    } else {
      c.rect = parentRect;
    }
    c.mapping = base;
    if (base.world) c.mapping.toWorld = go.transform().localToWorld();
    else c.mapping.toScreen = base.toScreen * go.transform().localToWorld();
    const RectF& rect = c.rect;
    c.corners = {c.mapping.map({rect.x, rect.y}), c.mapping.map({rect.x, rect.yMax()}), c.mapping.map({rect.xMax(), rect.yMax()}),
                 c.mapping.map({rect.xMax(), rect.y})};
    // Counts up for each placing, over all passes, so a number is not reused and 0 stays free for
    // places without a history.
    c.placement = ++placements_;
    // An element without a rectangle has nothing to compare next time, so its inputs are not
    // recorded.
    if (!r) return;
    c.valid = true;
    c.pose = go.transform().poseVersion();
    c.parent = parentRect;
    c.anchorMin = r->anchorMin;
    c.anchorMax = r->anchorMax;
    c.pivot = r->pivot;
    c.sizeDelta = r->sizeDelta();
    c.anchored = r->anchoredPosition();
  }

  // Handles one element and then its children, so parents are drawn beneath children and earlier
  // siblings beneath later ones. parentMoved forces a new placing even when the element's own
  // inputs are the same, because its mapping includes its ancestors.
  void visit(GameObject& go, const RectF& parentRect, const ScreenMapping& base, bool parentMoved, Inherited in) {
    if (!go.activeInHierarchy()) return;
    UiTransform* r = go.getComponent<UiTransform>();
    // An object without a rectangle of its own is worked out afresh in every pass.
    UiTransform::Pass& c = r ? r->pass_ : loose_.emplace_back();
    // Parts are refreshed apart from the placing: a changed component list does not by itself move
    // the element.
    if (!r || !c.valid || c.components != go.componentsVersion()) {
      c.parts = partsOf(go);
      c.components = go.componentsVersion();
    }
    const UiTransform::Parts& parts = c.parts;
    const bool moved = parentMoved || !r || !sameInputs(*r, c, parentRect, r->anchoredPosition());
    if (moved) place(go, r, c, parentRect, base);
    // Arranged before the children are visited, so they are placed from the grid's result in this
    // same pass.
    if (parts.grid) parts.grid->arrange(c.rect);
    if (parts.group) {
      // Nested groups multiply, so 0.5 inside 0.5 gives 0.25, and the group counts for the
      // element's own graphics too. Once a group lets touches through, nothing beneath it can turn
      // them on again.
      in.alpha *= parts.group->alpha;
      in.touchable = in.touchable && parts.group->blocksHits;
    }

    for (Graphic* g : parts.graphics) {
      PassNode node;
      node.object = &go;
      node.graphic = g;
      node.corners = c.corners;
      // Placement 0 keeps an element without a rectangle from being taken as unmoved, since it is
      // placed anew in each pass.
      node.draw = DrawNode{c.rect, &c.mapping, in.alpha, in.clipped, in.clip, Vec2(0.0f), nullptr, r ? c.placement : 0};
      if (parts.shadow) {
        PassNode under = node;
        under.shadow = true;
        under.draw.offset = parts.shadow->distance;
        under.draw.colorOverride = &parts.shadow->effectColor;
        // Pushed before the graphic so that it is drawn beneath. It stays untouchable and takes no
        // depth number.
        nodes.push_back(under);
      }
      node.touchable = in.touchable;
      // Depth counts graphics across the canvases, so a higher number was drawn later.
      g->depth_ = depth_++;
      nodes.push_back(node);
    }
    // Set after the element's own graphics are listed, so the clip holds for its effect and its
    // children but not for those graphics.
    if (parts.clip) {
      // The clip is an upright box around the screen corners; a turned element therefore clips to
      // its bounding box and not to its slanted sides.
      const RectF mine = RectF::bounds(c.corners);
      in.clip = in.clipped ? RectF::intersect(in.clip, mine) : mine;
      in.clipped = true;
    }
    if (parts.effect) {
      PassNode node;
      node.object = &go;
      node.effect = parts.effect;
      node.draw = DrawNode{c.rect, &c.mapping, in.alpha, in.clipped, in.clip, Vec2(0.0f), nullptr, 0};
      nodes.push_back(node);
    }
    const RectF rect = c.rect;
    // The base is passed on unchanged, because each child's localToWorld already contains its
    // ancestors. moved is passed on so that the whole subtree follows.
    for (Transform* child : go.transform().children()) visit(child->gameObject(), rect, base, moved, in);
  }

  int depth_ = 0;
  std::deque<UiTransform::Pass> loose_;  // stays put while the pass's nodes point into it
  static inline std::uint64_t placements_ = 0;
};

namespace {

// What one pointer is doing between events. Objects are remembered by id and looked up again for
// each event, since a handler may destroy them in between; 0 means none.
struct PointerState {
  std::uint64_t pressId = 0;  // the object that took the press
  std::uint64_t clickId = 0;
  std::uint64_t dragId = 0;
  std::uint64_t hoverId = 0;
  Vec2 pressPosition{0.0f};
  Vec2 lastPosition{0.0f};
  bool down = false;
  // The press touched no graphic, so the gesture belongs to the scene until release, even when it
  // passes over the interface.
  bool onScene = false;
  bool dragging = false;
  // Set by a press on the interface and lost when a drag begins.
  bool eligibleForClick = false;
};

struct UiState {
  Vec2 screen{750.0f, 1334.0f};
  float interfaceScale = 1.0f;
  const TextMeasurer* measurer = nullptr;
  const SpriteLookup* sprites = nullptr;
  std::function<Vec2(Vec3)> worldProjection;
  std::vector<Canvas*> canvases;
  std::deque<PointerInput> queue;
  std::map<int, PointerState> pointers;
  Event<const PointerEvent&> scene;
  Event<const PointerEvent&> everyPointer;
  UiPass pass;
  UiDrawList drawList;
  std::uint64_t supplies = 1;  // moves when the sprite lookup or the measurer is replaced
  // What the list drew last, in order (a graphic and whether it was its shadow, or an effect).
  std::vector<std::pair<const void*, bool>> drawn, drawing;
  // Reused for each effect's quads to spare an allocation; drawParticles clears it before filling.
  std::vector<UiVertex> scratch;
};

// Built on first use, so a canvas can enrol without regard to the order in which globals are set
// up.
UiState& state() {
  static UiState s;
  return s;
}

const FixedAdvanceMeasurer& headlessMeasurer() {
  static const FixedAdvanceMeasurer m;
  return m;
}

const AnySpriteLookup& headlessSprites() {
  static const AnySpriteLookup s;
  return s;
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The point is inside when it lies on the same side of all four edges. Either winding passes, so a
// mirrored element can still be hit, and a point on an edge counts as inside. For a unit square,
// (2, 0.5) gives -2 on the left edge and +1 on the right one: outside.
bool insideQuad(const std::array<Vec2, 4>& q, Vec2 p) {
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    const float c = cross(q[(i + 1) % 4] - q[i], p - q[i]);
    anyPositive = anyPositive || c > 0;
    anyNegative = anyNegative || c < 0;
  }
  return !(anyPositive && anyNegative);
}

GameObject* objectById(std::uint64_t id) { return id ? Scene::main().findObject(id) : nullptr; }

// The object at or above `from` with an active, enabled H.
template <class H>
GameObject* handlerOf(GameObject* from) {
  for (GameObject* go = from; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
    for (const auto& c : go->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return go;
  return nullptr;
}

template <class H, class Call>
void send(std::uint64_t id, PointerEvent& e, Call call) {
  GameObject* go = objectById(id);
  if (!go) return;
  // Targets are gathered first, because a handler may add or remove components while the object's
  // list would still be walked. One destroyed by an earlier handler is skipped.
  std::vector<Component*> targets;
  for (const auto& c : go->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.push_back(c.get());
  for (Component* c : targets)
    if (!c->destroyed()) call(*dynamic_cast<H*>(c), e);
}

std::uint64_t idOf(const GameObject* go) { return go ? go->id() : 0; }

// Turns one input into handler calls: the general listeners first, then hover changes, then what
// the kind of input asks for. It relies on a fresh layout for the hit and on the pointer's state
// from earlier inputs.
void dispatch(const PointerInput& in) {
  UiState& s = state();
  PointerState& p = s.pointers[in.pointer];
  GameObject* hit = raycast(in.position);
  PointerEvent e;
  e.position = in.position;
  e.pressPosition = p.pressPosition;
  // Taken before lastPosition is updated by the cases below.
  e.delta = in.position - p.lastPosition;
  e.scrollDelta = in.wheel;
  e.hit = hit;
  e.pointer = in.pointer;
  e.kind = in.kind;
  e.dragging = p.dragging;
  s.everyPointer.invoke(e);

  // hovering
  if (const std::uint64_t hoverId = idOf(handlerOf<PointerEnterHandler>(hit)); in.kind != PointerInput::Kind::Wheel && hoverId != p.hoverId) {
    // Hover is tracked by the object that owns the handler, not by the graphic hit, so moving
    // between two images of the same button sends nothing. The exit goes out before the enter.
    send<PointerExitHandler>(p.hoverId, e, [](PointerExitHandler& h, PointerEvent& ev) { h.onPointerExit(ev); });
    p.hoverId = hoverId;
    send<PointerEnterHandler>(hoverId, e, [](PointerEnterHandler& h, PointerEvent& ev) { h.onPointerEnter(ev); });
  }

  switch (in.kind) {
    case PointerInput::Kind::Press: {
      // A press starts clean, but the hover must survive or its exit would never be sent.
      p = PointerState{.hoverId = p.hoverId};
      p.down = true;
      p.pressPosition = e.pressPosition = in.position;
      p.lastPosition = in.position;
      p.onScene = hit == nullptr;
      if (p.onScene) {
        s.scene.invoke(e);
        return;
      }
      // The three owners are looked up separately and may differ: with a button inside a scrolling
      // list, the press and click can belong to the button while the drag belongs to the list.
      p.pressId = idOf(handlerOf<PointerDownHandler>(hit));
      p.clickId = idOf(handlerOf<PointerClickHandler>(hit));
      p.dragId = idOf(handlerOf<BeginDragHandler>(hit));
      p.eligibleForClick = true;
      send<PointerDownHandler>(p.pressId, e, [](PointerDownHandler& h, PointerEvent& ev) { h.onPointerDown(ev); });
      return;
    }
    case PointerInput::Kind::Move: {
      p.lastPosition = in.position;
      // A mouse moving with nothing pressed gets no further than the hover calls above.
      if (!p.down) return;
      if (p.onScene) {
        s.scene.invoke(e);
        return;
      }
      // The distance must exceed the threshold: a move by (6, 8) is exactly 10 pixels and starts
      // nothing, (6, 9) is about 10.8 and does. That same input then sends both the begin and the
      // first drag call.
      if (!p.dragging && p.dragId && glm::length(in.position - p.pressPosition) > kDragThresholdPixels) {
        p.dragging = e.dragging = true;
        p.eligibleForClick = false;
        send<BeginDragHandler>(p.dragId, e, [](BeginDragHandler& h, PointerEvent& ev) { h.onBeginDrag(ev); });
      }
      if (p.dragging) send<DragHandler>(p.dragId, e, [](DragHandler& h, PointerEvent& ev) { h.onDrag(ev); });
      return;
    }
    case PointerInput::Kind::Release: {
      p.lastPosition = in.position;
      if (!p.down) return;
      // The calls below work from a copy, with the pointer already marked as up. e.dragging was
      // filled in earlier, so handlers still see that the release ended a drag.
      const PointerState was = p;
      p.down = false;
      p.dragging = false;
      if (was.onScene) {
        s.scene.invoke(e);
        return;
      }
      // The order is up, then click or end of drag. The last two exclude each other, because
      // starting a drag gives up the click. A click also needs the release to land on the same
      // click owner as the press.
      send<PointerUpHandler>(was.pressId, e, [](PointerUpHandler& h, PointerEvent& ev) { h.onPointerUp(ev); });
      if (was.eligibleForClick && was.clickId && idOf(handlerOf<PointerClickHandler>(hit)) == was.clickId)
        send<PointerClickHandler>(was.clickId, e, [](PointerClickHandler& h, PointerEvent& ev) { h.onPointerClick(ev); });
      if (was.dragging) send<EndDragHandler>(was.dragId, e, [](EndDragHandler& h, PointerEvent& ev) { h.onEndDrag(ev); });
      return;
    }
    case PointerInput::Kind::Wheel:
      // Goes to what lies under the pointer now, and leaves any press or drag in progress
      // untouched.
      send<ScrollHandler>(idOf(handlerOf<ScrollHandler>(hit)), e, [](ScrollHandler& h, PointerEvent& ev) { h.onScroll(ev); });
      return;
  }
}

// Particles move every frame: their quads are made afresh in every list.
void drawParticles(const DrawContext& ctx, const PassNode& node, std::vector<UiVertex>& quads) {
  const fx::ParticleEffect& fx = *node.effect;
  if (fx.particles().empty()) return;
  UiDraw state;
  state.clipped = node.draw.clipped;
  state.clip = node.draw.clip;
  Vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
  if (!fx.sprite.empty()) {
    // With an atlas the sprite is looked up inside it; without one the name stands for a whole
    // texture. If the lookup finds nothing, the effect is not drawn.
    if (!fx.atlas.empty()) {
      const auto info = ctx.sprites.find(fx.atlas, fx.sprite);
      if (!info) return;
      state.texture = info->texture;
      uv = info->uv;
    } else {
      const auto info = ctx.sprites.texture(fx.sprite);
      if (!info) return;
      state.texture = info->id;
    }
    state.material = UiMaterial::Textured;
  }
  // Same corner order as local below: bottom-left, top-left, top-right, bottom-right.
  const std::array<Vec2, 4> uvs{Vec2(uv.x, uv.y), Vec2(uv.x, uv.w), Vec2(uv.z, uv.w), Vec2(uv.z, uv.y)};
  // The mapping expects the element's own space, so world-space particles are brought back into it
  // first; the others are there already.
  const Mat4 toLocal = fx.worldSpace ? fx.gameObject().transform().worldToLocal() : Mat4(1.0f);
  quads.clear();
  for (const fx::Particle& p : fx.particles()) {
    const Vec2 at(toLocal * Vec4(p.position, 1.0f));
    // Size is the full side: a particle of size 10 reaches 5 each way from its position.
    const float h = p.size / 2;
    const Vec2 local[4] = {at + Vec2(-h, -h), at + Vec2(-h, h), at + Vec2(h, h), at + Vec2(h, -h)};
    Color c = p.color;
    c.a *= node.draw.alpha;
    for (int i = 0; i < 4; ++i) quads.push_back({node.draw.mapping->map(local[i]), uvs[static_cast<std::size_t>(i)], c});
  }
  ctx.out.add(state, quads);
}

} // namespace

Vec2 screenSize() { return state().screen; }
// Neither side goes below one pixel: (0, 800) becomes (1, 800).
void setScreenSize(Vec2 pixels) { state().screen = glm::max(pixels, Vec2(1.0f)); }
float interfaceScale() { return state().interfaceScale; }
// Clamping would let a NaN through, so values that are not finite fall back to 1 first; 3 becomes
// 2.
void setInterfaceScale(float scale) { state().interfaceScale = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f; }
const TextMeasurer& measurer() { return state().measurer ? *state().measurer : headlessMeasurer(); }
// The measurer is not owned and must outlive its use here; null brings back the headless one.
// Moving supplies makes quads kept from the old measurer count as stale.
void setMeasurer(const TextMeasurer* m) {
  state().measurer = m;
  ++state().supplies;
}
const SpriteLookup& sprites() { return state().sprites ? *state().sprites : headlessSprites(); }
void setSprites(const SpriteLookup* s) {
  state().sprites = s;
  ++state().supplies;
}
const std::function<Vec2(Vec3)>& worldProjection() { return state().worldProjection; }
void setWorldToScreen(std::function<Vec2(Vec3)> project) { state().worldProjection = std::move(project); }

// Only queues the input; nothing is delivered until dispatchPointers runs.
void feedPointer(const PointerInput& input) { state().queue.push_back(input); }

void dispatchPointers() {
  UiState& s = state();
  if (s.queue.empty()) return;
  // Hits are tested against the last pass, so positions must be current before the first input.
  layout();
  while (!s.queue.empty()) {
    // Copied out and removed before the handlers run. Input they feed joins the end of the queue
    // and is still handled in this call.
    const PointerInput in = s.queue.front();
    s.queue.pop_front();
    dispatch(in);
    // a press, release or wheel may open, move or close something; a mouse sends moves by the dozen,
    // and a drag's moves change only what is being dragged
    if (in.kind != PointerInput::Kind::Move) layout();
  }
}

Event<const PointerEvent&>& scenePointer() { return state().scene; }
Event<const PointerEvent&>& everyPointer() { return state().everyPointer; }

void layout() { state().pass.run(state().canvases); }

// Searches the nodes of the last pass from the topmost canvas down. Objects destroyed since that
// pass are left out of the candidates.
GameObject* raycast(Vec2 screen) {
  const UiPass& pass = state().pass;
  static const GraphicRaycaster standard;
  std::vector<RaycastCandidate> candidates;
  std::vector<RaycastResult> results;
  for (auto span = pass.spans.rbegin(); span != pass.spans.rend(); ++span) {
    candidates.clear();
    for (std::size_t i = span->begin; i < span->end; ++i) {
      const PassNode& n = pass.nodes[i];
      // a shadow is drawn beneath its graphic but is not a graphic of its own
      if (!n.graphic || n.shadow || n.object->destroyed()) continue;
      candidates.push_back({n.object, n.graphic, n.corners, n.touchable,
                            n.draw.clipped, n.draw.clip});
    }
    const GraphicRaycaster* raycaster = span->canvas->gameObject().getComponent<GraphicRaycaster>();
    // A disabled raycaster gives way to the standard search; it does not switch touches off.
    if (!raycaster || !raycaster->isActiveAndEnabled()) raycaster = &standard;
    results.clear();
    raycaster->raycast(candidates, screen, span->canvas->sortOrder, results);
    // A canvas with no result lets the one beneath it be asked.
    if (!results.empty()) return results.front().object;
  }
  return nullptr;
}

bool RaycastCandidate::contains(Vec2 screen) const {
  return (!clipped || clip.contains(screen)) && insideQuad(corners, screen);
}

void GraphicRaycaster::raycast(std::span<const RaycastCandidate> candidates, Vec2 screen, int sortOrder,
                               std::vector<RaycastResult>& results) const {
  // Walked backwards, because the candidates come in drawing order and the caller takes the first
  // result.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
    if (it->touchable && it->graphic->raycastTarget && it->contains(screen))
      results.push_back({it->object, it->graphic->depth(), screen, sortOrder});
}

// Lays out, then either returns the existing list or makes it again from the nodes. The two walks
// are separate because nothing may be cleared until it is known that something changed.
const UiDrawList& buildDrawList() {
  UiState& s = state();
  layout();
  const TextMeasurer& m = measurer();
  // Adding the generation makes a restarted glyph texture count as a change of supplies, so kept
  // glyph quads are not drawn with outdated coordinates.
  const DrawContext ctx{s.drawList, sprites(), m, s.supplies + m.generation()};
  // The list stands as it is when the same things are drawn, in the same order, as they were drawn.
  s.drawing.clear();
  // After the first change the remaining graphics are no longer asked, but the loop goes on, since
  // s.drawing must be complete to serve as the next comparison.
  bool asIs = true;
  for (const PassNode& node : s.pass.nodes) {
    if (node.graphic) {
      s.drawing.emplace_back(node.graphic, node.shadow);
      asIs = asIs && node.graphic->drawnAsIs(ctx, node.draw, node.shadow);
    } else {
      s.drawing.emplace_back(node.effect, false);
      asIs = asIs && node.effect->particles().empty();
    }
  }
  // Comparing the sequences catches what no graphic can tell about itself: one that was added,
  // removed or reordered.
  if (asIs && s.drawing == s.drawn) return s.drawList;
  // Swapping keeps the storage of both lists for the next call.
  std::swap(s.drawing, s.drawn);
  s.drawList.clear();
  // Moves with each rebuild, so a reader can tell whether its copy of the list is still current.
  ++s.drawList.version;
  for (const PassNode& node : s.pass.nodes) {
    if (node.graphic) node.graphic->appendTo(ctx, node.draw, node.shadow);
    else drawParticles(ctx, node, s.scratch);
  }
  return s.drawList;
}

// The list as last built, without laying out or looking for changes.
const UiDrawList& drawList() { return state().drawList; }

// Takes a screen point back into the element's own space; nothing without a root canvas in screen
// mode. On a 750 x 1334 screen at scale 2, with the element at the centre, (395, 667) becomes (10,
// 0).
std::optional<Vec2> screenToLocal(const GameObject& element, Vec2 screen) {
  const Canvas* canvas = nullptr;
  // Walks up to the top without stopping, so the outermost root canvas is the one used.
  for (const Transform* t = &element.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().getComponent<Canvas>(); c && c->isRoot()) canvas = c;
  if (!canvas || canvas->mode != Canvas::Mode::Screen) return std::nullopt;
  const Vec2 size = screenSize();
  const float s = canvas->scaleFactor();
  const Mat4 toScreen = glm::translate(Mat4(1.0f), Vec3(size / 2.0f, 0.0f)) * glm::scale(Mat4(1.0f), Vec3(s, s, 1.0f)) *
                        canvas->gameObject().transform().worldToLocal() * element.transform().localToWorld();
  const Vec4 local = glm::inverse(toScreen) * Vec4(screen, 0.0f, 1.0f);
  return Vec2(local);
}

// The element's four corners in pixels, for either canvas mode. Nothing comes back when the
// element has no rectangle, no root canvas lies above it, or a world canvas cannot project.
std::optional<std::array<Vec2, 4>> screenCorners(const GameObject& element) {
  const UiTransform* rect = element.getComponent<UiTransform>();
  const Canvas* canvas = nullptr;
  for (const Transform* t = &element.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().getComponent<Canvas>(); c && c->isRoot()) canvas = c;
  if (!rect || !canvas) return std::nullopt;
  const std::array<Vec3, 4> world = rect->worldCorners();
  std::array<Vec2, 4> out;
  if (canvas->mode == Canvas::Mode::World) {
    if (!canvas->canProject()) return std::nullopt;
    for (int i = 0; i < 4; ++i) out[i] = canvas->project(world[i]);
    return out;
  }
  const Vec2 size = screenSize();
  const float s = canvas->scaleFactor();
  // Leaves out the element's own matrix, unlike screenToLocal, because the corners are already in
  // world space.
  const Mat4 toScreen = glm::translate(Mat4(1.0f), Vec3(size / 2.0f, 0.0f)) * glm::scale(Mat4(1.0f), Vec3(s, s, 1.0f)) *
                        canvas->gameObject().transform().worldToLocal();
  for (int i = 0; i < 4; ++i) out[i] = Vec2(toScreen * Vec4(world[i], 1.0f));
  return out;
}

void registerComponents() {
  ComponentRegistry& r = ComponentRegistry::instance();
  r.add<UiTransform>("UiTransform");
  r.add<Canvas>("Canvas");
  r.add<ScreenScaler>("ScreenScaler");
  r.add<OpacityGroup>("OpacityGroup");
  r.add<RectClip>("RectClip");
  r.add<Image>("Image");
  r.add<RawImage>("RawImage");
  r.add<Text>("Text");
  r.add<Shadow>("Shadow");
  r.add<Rays>("Rays");
  r.add<Glow>("Glow");
  r.add<Vignette>("Vignette");
  r.add<Button>("Button");
  r.add<EventTrigger>("EventTrigger");
  r.add<GridLayout>("GridLayout");
  r.add<ScrollArea>("ScrollArea");
  r.add<RecyclingList>("RecyclingList");
}

// Returns the shared state to its defaults. The enrolled canvases stay, as they join and leave
// through the detail functions below.
void resetForTests() {
  UiState& s = state();
  s.screen = Vec2(750.0f, 1334.0f);
  s.interfaceScale = 1.0f;
  s.measurer = nullptr;
  s.sprites = nullptr;
  s.worldProjection = nullptr;
  s.queue.clear();
  s.pointers.clear();
  s.scene.removeAll();
  s.everyPointer.removeAll();
  s.pass.nodes.clear();
  s.pass.spans.clear();
  s.drawList.clear();
  // The version and supplies move on and do not return to their first values, so nothing kept from
  // before can match by chance.
  ++s.drawList.version;
  s.drawn.clear();
  ++s.supplies;
}

namespace detail {

void enrollCanvas(Canvas& c) {
  auto& list = state().canvases;
  // A canvas listed twice would be laid out and drawn twice. Its position in the list also decides
  // between canvases of equal sortOrder.
  if (std::find(list.begin(), list.end(), &c) == list.end()) list.push_back(&c);
}

// The list holds plain pointers, so a canvas must be taken out before it is gone; one that is not
// listed changes nothing.
void forgetCanvas(Canvas& c) { std::erase(state().canvases, &c); }

} // namespace detail

} // namespace eng::ui
