/*
 * Turns pointer events and per-frame updates into widget state and child placement. Button,
 * ScrollArea and RecyclingList find their partners through PathRef, which caches weak references
 * and is remapped when a tree is cloned. ScrollArea moves its content by the anchored position:
 * drag and wheel handlers write it at once, while onLateUpdate applies inertia or the spring back
 * and measures the drag speed. RecyclingList asks the ScrollArea on its own object which rows are
 * in view and reuses cells for them. A list wants its template and fill callback before setCount,
 * which sizes the content and fills the first cells.
 */
#include "engine/ui/Widgets.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTransform.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

// ---- PathRef ----------------------------------------------------------------------------------------

template <class T>
T* PathRef<T>::get(const GameObject& from) const {
  if (T* t = cached_.get()) return t;
  // A target given by set() has no path to fall back on, so once it is destroyed the reference
  // stays null.
  if (explicit_ || path.empty()) return nullptr;
  GameObject* target = from.find(path);
  T* t = target ? target->getComponent<T>() : nullptr;
  if constexpr (std::is_same_v<T, UiTransform>)
    if (target && !t) t = &target->addComponent<UiTransform>();
  if (!t && !reported_) {  // said once: the lookup repeats every frame
    reported_ = true;
    log::warning("'" + from.name() + "' refers to a missing '" + path + "'");
  }
  // A failed lookup caches null, so the next call searches again and an object created later is
  // still found.
  cached_ = WeakRef<T>(t);
  return t;
}

// Called on a copy, which still caches the original's target. A path reference forgets it and
// looks up its own; an explicit one moves to the target's copy, or keeps the original target when
// that was not cloned.
template <class T>
void PathRef<T>::remap(const CloneMap& map) {
  T* original = cached_.get();
  if (!explicit_ || !original) {
    cached_ = {};
    return;
  }
  const auto it = map.find(&original->gameObject());
  if (it != map.end()) cached_ = WeakRef<T>(it->second->template getComponent<T>());
}

template class PathRef<Graphic>;
template class PathRef<UiTransform>;

// ---- Button -----------------------------------------------------------------------------------------

Graphic* Button::target() const {
  if (Graphic* g = target_.get(gameObject())) return g;
  return gameObject().getComponent<Graphic>();
}

void Button::setInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  applyLook();
}

void Button::applyLook() {
  // Disabled wins over pressed. A press needs the hover too, so sliding off a held button shows
  // the normal colour and sliding back shows the pressed one.
  if (Graphic* g = target()) g->setTint(!interactable_ ? disabledColor : pressed_ && hovered_ ? pressedColor : normalColor);
}

// Clears the press and hover so that onEnable does not bring back a pressed look from before.
void Button::onDisable() {
  pressed_ = false;
  hovered_ = false;
  applyLook();
}

void Button::onPointerDown(PointerEvent&) {
  if (!interactable_) return;
  pressed_ = true;
  hovered_ = true;  // a touch screen has no hover before the press
  applyLook();
}

void Button::onPointerEnter(PointerEvent&) {
  hovered_ = true;
  applyLook();
}

void Button::onPointerExit(PointerEvent&) {
  hovered_ = false;
  applyLook();
}

void Button::onPointerUp(PointerEvent&) {
  pressed_ = false;
  applyLook();
}

void Button::onPointerClick(PointerEvent&) {
  if (interactable_ && isActiveAndEnabled()) onClick.invoke();
}

void Button::load(const Json& f) {
  interactable_ = json::getBool(f, "interactable", interactable_);
  normalColor = json::getColor(f, "normalColor", normalColor);
  pressedColor = json::getColor(f, "pressedColor", pressedColor);
  disabledColor = json::getColor(f, "disabledColor", disabledColor);
  target_.path = json::getString(f, "target", "");
}

// ---- EventTrigger -----------------------------------------------------------------------------------

void EventTrigger::removeListener(Kind kind, const Listener& listener) {
  const auto it = entries_.find(kind);
  if (it != entries_.end()) it->second.remove(listener);
}

std::size_t EventTrigger::listenerCount(Kind kind) const {
  const auto it = entries_.find(kind);
  return it == entries_.end() ? 0 : it->second.count();
}

void EventTrigger::fire(Kind kind, PointerEvent& e) const {
  const auto it = entries_.find(kind);
  if (it != entries_.end()) it->second.invoke(e);
}

// ---- GridLayout -------------------------------------------------------------------------------------

int GridLayout::columnsFor(float width) const {
  if (fixedColumns > 0) return fixedColumns;
  // n cells take n * cellSize.x + (n - 1) * spacing.x, so one added spacing makes the width a
  // multiple of the pitch: cells of 100 with spacing 10 in a width of 320 give 330 / 110 = 3
  // columns.
  const float usable = width - padding.x - padding.y + spacing.x;
  const float pitch = cellSize.x + spacing.x;
  // At least 1, because arrange divides by it; the small term keeps rounding from losing a column
  // that fits exactly.
  return pitch > 0 ? std::max(1, static_cast<int>(std::floor(usable / pitch + 1e-4f))) : 1;
}

void GridLayout::arrange(const RectF& rect) const {
  const int columns = columnsFor(rect.w);
  int index = 0;
  for (Transform* child : gameObject().transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeSelf()) continue;
    UiTransform& r = c.getOrAddComponent<UiTransform>();
    const int col = index % columns, row = index / columns;
    ++index;
    // Anchored to the parent's top left with y pointing up, so rows go negative, and the pivot
    // shifts the point within the cell. In 3 columns of 100 x 100 cells spaced by 10, unpadded and
    // with centred pivots, index 4 is column 1, row 1 at (160, -160).
    r.anchorMin = r.anchorMax = Vec2(0.0f, 1.0f);
    r.setSizeDelta(cellSize);
    r.setAnchoredPosition({padding.x + static_cast<float>(col) * (cellSize.x + spacing.x) + r.pivot.x * cellSize.x,
                           -(padding.z + static_cast<float>(row) * (cellSize.y + spacing.y)) - (1.0f - r.pivot.y) * cellSize.y});
  }
}

void GridLayout::load(const Json& f) {
  cellSize = json::getVec2(f, "cellSize", cellSize);
  spacing = json::getVec2(f, "spacing", spacing);
  padding = json::getVec4(f, "padding", padding);
  fixedColumns = json::getInt(f, "fixedColumns", fixedColumns);
}

// ---- ScrollArea -------------------------------------------------------------------------------------

namespace {

// Eases an overshoot so that it grows ever more slowly and stays below the view size: 100 past the
// end of a 400 view shows as about 48. The sign is kept.
float rubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

} // namespace

UiTransform* ScrollArea::content() const { return content_.get(gameObject()); }

UiTransform* ScrollArea::viewport() const {
  if (UiTransform* v = viewport_.get(gameObject())) return v;
  return gameObject().getComponent<UiTransform>();
}

ScrollArea::Bounds ScrollArea::contentBounds() const {
  const UiTransform* c = content();
  const UiTransform* v = viewport();
  if (!c || !v) return {};
  const RectF r = c->rect();
  const Vec2 at(c->gameObject().transform().localPosition());
  Bounds b{at + Vec2(r.x, r.y), at + Vec2(r.xMax(), r.yMax())};
  // content smaller than the view behaves as if it filled the view, kept at its pivot
  const RectF view = v->rect();
  for (int axis = 0; axis < 2; ++axis) {
    const float size = b.max[axis] - b.min[axis];
    const float viewSize = axis == 0 ? view.w : view.h;
    if (size < viewSize) {
      // Widens about the pivot: content from -100 to 0 with pivot 1 in a view of 300 becomes -300
      // to 0, so a short list stays at the top and has no travel.
      const float pivotAt = b.min[axis] + c->pivot[axis] * size;
      b.min[axis] = pivotAt - c->pivot[axis] * viewSize;
      b.max[axis] = pivotAt + (1 - c->pivot[axis]) * viewSize;
    }
  }
  return b;
}

Vec2 ScrollArea::offsetFor(Vec2 delta) const {
  const UiTransform* v = viewport();
  if (!v || !content()) return Vec2(0.0f);
  const RectF view = v->rect();
  const Bounds b = contentBounds();
  const Vec2 lo = b.min + delta, hi = b.max + delta;
  const Vec2 viewLo(view.x, view.y), viewHi(view.xMax(), view.yMax());
  Vec2 offset(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    // Both edges cannot fall short at once, since contentBounds makes the content at least as
    // large as the view.
    if (lo[axis] > viewLo[axis]) offset[axis] = viewLo[axis] - lo[axis];
    else if (hi[axis] < viewHi[axis]) offset[axis] = viewHi[axis] - hi[axis];
  }
  return mask(offset);
}

float ScrollArea::scrolledFromTop() const {
  const UiTransform* v = viewport();
  if (!v || !content()) return 0.0f;
  return contentBounds().max.y - v->rect().yMax();
}

float ScrollArea::verticalPosition() const {
  const UiTransform* v = viewport();
  if (!v || !content()) return 1.0f;
  const Bounds b = contentBounds();
  const float travel = (b.max.y - b.min.y) - v->rect().h;
  if (travel <= 0) return 1.0f;
  // Content 1000 high in a view of 400 has 600 of travel; scrolled down by 150, 450 lies below the
  // view, giving 0.75.
  return (v->rect().y - b.min.y) / travel;
}

void ScrollArea::setVerticalPosition(float position) {
  UiTransform* c = content();
  const UiTransform* v = viewport();
  if (!c || !v) return;
  const Bounds b = contentBounds();
  const float travel = (b.max.y - b.min.y) - v->rect().h;
  if (travel <= 0) return;
  const float wantedMin = v->rect().y - std::clamp(position, 0.0f, 1.0f) * travel;
  c->setAnchoredY(c->anchoredPosition().y + wantedMin - b.min.y);
  velocity_ = Vec2(0.0f);
}

void ScrollArea::onBeginDrag(PointerEvent& e) {
  const UiTransform* v = viewport();
  UiTransform* c = content();
  const auto local = v ? screenToLocal(v->gameObject(), e.position) : std::nullopt;
  if (!c || !local) return;
  dragging_ = true;
  velocity_ = Vec2(0.0f);
  pointerStart_ = *local;
  contentStart_ = c->anchoredPosition();
}

void ScrollArea::onDrag(PointerEvent& e) {
  const UiTransform* v = viewport();
  UiTransform* c = content();
  const auto local = v ? screenToLocal(v->gameObject(), e.position) : std::nullopt;
  if (!dragging_ || !c || !local) return;
  // Starts from the values saved by onBeginDrag rather than adding up steps, so the stretch below
  // is not applied twice and the content follows a pointer that turns back.
  Vec2 position = contentStart_ + mask(*local - pointerStart_);
  const Vec2 current = c->anchoredPosition();
  const Vec2 offset = offsetFor(position - current);
  // First clamped to the end; an elastic area then puts back the eased part of the overshoot.
  position += offset;
  const RectF view = v->rect();
  for (int axis = 0; axis < 2; ++axis)
    if (offset[axis] != 0) {
      if (elastic) position[axis] -= rubberDelta(offset[axis], axis == 0 ? view.w : view.h);
    }
  c->setAnchoredPosition(position);
}

void ScrollArea::onEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollArea::onScroll(PointerEvent& e) {
  UiTransform* c = content();
  if (!c) return;
  Vec2 delta = e.scrollDelta;
  delta.y = -delta.y;  // the wheel turned away from the user brings the top into view
  if (vertical && !horizontal) delta = Vec2(0.0f, delta.y != 0 ? delta.y : delta.x);
  delta = mask(delta * wheelStep);
  const Vec2 position = c->anchoredPosition() + delta;
  c->setAnchoredPosition(position + offsetFor(delta));
  velocity_ = Vec2(0.0f);
}

void ScrollArea::onLateUpdate() {
  UiTransform* c = content();
  if (!c) return;
  const float dt = Time::unscaledDelta();
  if (dt <= 0) return;
  Vec2 position = c->anchoredPosition();
  const Vec2 offset = offsetFor(Vec2(0.0f));
  if (!dragging_ && (offset != Vec2(0.0f) || velocity_ != Vec2(0.0f))) {
    for (int axis = 0; axis < 2; ++axis) {
      if (elastic && offset[axis] != 0) {
        // smoothDamp carries its speed from frame to frame through velocity_; below 1 unit per
        // second it is dropped so that the movement ends.
        float speed = velocity_[axis];
        position[axis] = smoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        velocity_[axis] = std::fabs(speed) < 1 ? 0 : speed;
      } else if (inertia) {
        // Raised to dt so that the slowdown does not depend on the frame rate: 1000 units per
        // second at a rate of 0.135 is 135 after one second.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (!elastic) position += offsetFor(position - c->anchoredPosition());
    c->setAnchoredPosition(position);
  }
  if (dragging_ && inertia) {
    const Vec2 moved = (position - previousPosition_) / dt;
    // Smoothed over frames for the release: at 60 frames per second a sixth of the new speed is
    // mixed in, so one jerky frame does not decide the throw.
    velocity_ = glm::mix(velocity_, moved, std::min(dt * 10.0f, 1.0f));
  }
  previousPosition_ = position;
}

void ScrollArea::onDisable() {
  dragging_ = false;
  velocity_ = Vec2(0.0f);
}

void ScrollArea::load(const Json& f) {
  vertical = json::getBool(f, "vertical", vertical);
  horizontal = json::getBool(f, "horizontal", horizontal);
  inertia = json::getBool(f, "inertia", inertia);
  elastic = json::getBool(f, "elastic", elastic);
  elasticity = json::getFloat(f, "elasticity", elasticity);
  decelerationRate = json::getFloat(f, "decelerationRate", decelerationRate);
  wheelStep = json::getFloat(f, "wheelStep", wheelStep);
  content_.path = json::getString(f, "content", "");
  viewport_.path = json::getString(f, "viewport", "");
}

void ScrollArea::remap(const CloneMap& map) {
  content_.remap(map);
  viewport_.remap(map);
}

// ---- RecyclingList ----------------------------------------------------------------------------------

UiTransform& RecyclingList::hiddenRowTransform(GameObject& row) { return row.getOrAddComponent<UiTransform>(); }

float RecyclingList::pitch() const {
  const UiTransform* row = template_.get(gameObject());
  return row ? row->size().y + spacing : 0.0f;
}

GameObject* RecyclingList::cellShowing(int number) const {
  for (const Cell& c : cells_)
    if (c.number == number && c.rect) return &c.object();
  return nullptr;
}

void RecyclingList::setCount(int n) {
  count_ = std::max(n, 0);
  const ScrollArea* scroll = gameObject().getComponent<ScrollArea>();
  UiTransform* content = scroll ? scroll->content() : nullptr;
  const UiTransform* row = template_.get(gameObject());
  const float margin = row ? std::max(-row->anchoredPosition().y, 0.0f) : 0.0f;  // above the first row
  // The template's inset is repeated below the last row, which has no spacing after it: 5 rows of
  // 90 with spacing 10 and inset 10 need 20 + 500 - 10 = 510.
  if (content) content->setHeight(count_ > 0 ? 2 * margin + static_cast<float>(count_) * pitch() - spacing : 0.0f);
  updateCells(true);
}

void RecyclingList::refreshVisible() { updateCells(true); }

void RecyclingList::scrollToTop() {
  if (ScrollArea* scroll = gameObject().getComponent<ScrollArea>()) {
    scroll->setVerticalPosition(1.0f);
    // setVerticalPosition returns early when the content fits the view, so the speed is cleared
    // separately.
    scroll->stopMovement();
  }
  updateCells(false);
}

// Needs a live cell; updateCells erases the dead ones first. The cell is placed and active before
// the callback runs.
void RecyclingList::fillCell(Cell& cell, int number) {
  cell.number = number;
  UiTransform& r = *cell.rect.get();
  GameObject& object = cell.object();
  const UiTransform* row = template_.get(gameObject());
  r.setAnchoredY((row ? row->anchoredPosition().y : 0.0f) - static_cast<float>(number - 1) * pitch());
  if (!object.activeSelf()) object.setActive(true);
  if (fill_) fill_(object, number);
}

void RecyclingList::updateCells(bool refillAll) {
  const ScrollArea* scroll = gameObject().getComponent<ScrollArea>();
  UiTransform* content = scroll ? scroll->content() : nullptr;
  const UiTransform* view = scroll ? scroll->viewport() : nullptr;
  UiTransform* row = template_.get(gameObject());
  const float step = pitch();
  if (!content || !view || !row || step <= 0) return;

  // row i covers [(i - 1) * step, (i - 1) * step + height] below the first row's top
  const float top = scroll->scrolledFromTop() + row->anchoredPosition().y;
  const float height = step - spacing;
  // The first row whose lower edge is past top, and the last whose upper edge is above the view's
  // bottom. Rows of 90 at a step of 100, with top 250 and a view of 300, give floor(1.6) + 2 = 3
  // and ceil(5.5) = 6.
  const int first = std::max(1, static_cast<int>(std::floor((top - height) / step)) + 2);
  const int last = std::min(count_, static_cast<int>(std::ceil((top + view->rect().h) / step)));

  // Order matters: dead cells go before object() dereferences them, and rows out of range free
  // their cells before the loop looks for one, so scrolling reuses cells instead of copying the
  // row.
  std::erase_if(cells_, [](const Cell& c) { return !c.rect; });
  for (Cell& c : cells_)
    if (c.number != 0 && (c.number < first || c.number > last)) {
      c.number = 0;
      c.object().setActive(false);
    }
  for (int number = first; number <= last; ++number) {
    auto shown = std::find_if(cells_.begin(), cells_.end(), [number](const Cell& c) { return c.number == number; });
    if (shown != cells_.end()) {
      if (refillAll) fillCell(*shown, number);
      continue;
    }
    auto free = std::find_if(cells_.begin(), cells_.end(), [](const Cell& c) { return c.number == 0; });
    if (free == cells_.end()) {
      GameObject& copy = GameObject::instantiate(row->gameObject(), &content->gameObject().transform());
      cells_.push_back({WeakRef<UiTransform>(&hiddenRowTransform(copy)), 0});
      // push_back may move the vector's storage, so the iterator is taken anew.
      free = cells_.end() - 1;
    }
    fillCell(*free, number);
  }
}

void RecyclingList::load(const Json& f) {
  spacing = json::getFloat(f, "spacing", spacing);
  template_.path = json::getString(f, "template", "");
}

void RecyclingList::remap(const CloneMap& map) {
  template_.remap(map);
  // The copied cells still point at the original list's rows. Those cloned with it are taken over
  // with their numbers; the others are dropped and made again when needed.
  std::vector<Cell> copies;
  for (const Cell& c : cells_) {
    if (!c.rect) continue;
    if (const auto it = map.find(&c.object()); it != map.end())
      copies.push_back({WeakRef<UiTransform>(&hiddenRowTransform(*it->second)), c.number});
  }
  cells_ = std::move(copies);
}

} // namespace eng::ui
