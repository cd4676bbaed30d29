// Interactive pieces: buttons, per-event listeners, grid layouts, scroll areas and the recycling list.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiTransform.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng::ui {

// A reference to a component on another object of the same tree, authored as a relative path. It is
// looked up when first used, so copies of a template find their own objects.
template <class T>
class PathRef {
public:
  std::string path;
  T* get(const GameObject& from) const;
  void set(T* target) {
    cached_ = WeakRef<T>(target);
    path.clear();
    explicit_ = true;
  }
  void remap(const CloneMap& map);

private:
  mutable WeakRef<T> cached_;
  mutable bool reported_ = false;
  bool explicit_ = false;
};

// Listeners added by code belong to the object they were added to: a copy of a button, trigger or list
// starts without them.
class Button final : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler,
                     public PointerEnterHandler, public PointerExitHandler {
public:
  Button() = default;
  Button(const Button& o)
      : Component(o), normalColor(o.normalColor), pressedColor(o.pressedColor), disabledColor(o.disabledColor),
        target_(o.target_), interactable_(o.interactable_) {}

  Event<> onClick;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  bool pressed() const { return pressed_; }  // held down; it looks pressed only while the pointer is over it
  Graphic* target() const;  // the graphic that shows the look; the graphic on this object by default
  void setTarget(Graphic* g) { target_.set(g); }

  void onPointerDown(PointerEvent& e) override;
  void onPointerUp(PointerEvent& e) override;
  void onPointerClick(PointerEvent& e) override;
  void onPointerEnter(PointerEvent& e) override;
  void onPointerExit(PointerEvent& e) override;
  void load(const Json& fields) override;
  void remap(const CloneMap& map) override { target_.remap(map); }

protected:
  void onEnable() override { applyLook(); }
  void onDisable() override;

private:
  void applyLook();
  PathRef<Graphic> target_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

// Listeners per kind of pointer event, added and removed one by one.
class EventTrigger final : public Component, public PointerDownHandler, public PointerUpHandler,
                           public PointerClickHandler, public PointerEnterHandler, public PointerExitHandler,
                           public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
  enum class Kind { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag };
  using Listener = Delegate<void(PointerEvent&)>;
  EventTrigger() = default;
  EventTrigger(const EventTrigger& o) : Component(o) {}

  void addListener(Kind kind, Listener listener) { entries_[kind].add(std::move(listener)); }
  void removeListener(Kind kind, const Listener& listener);
  std::size_t listenerCount(Kind kind) const;

  void onPointerDown(PointerEvent& e) override { fire(Kind::Down, e); }
  void onPointerUp(PointerEvent& e) override { fire(Kind::Up, e); }
  void onPointerClick(PointerEvent& e) override { fire(Kind::Click, e); }
  void onPointerEnter(PointerEvent& e) override { fire(Kind::Enter, e); }
  void onPointerExit(PointerEvent& e) override { fire(Kind::Exit, e); }
  void onBeginDrag(PointerEvent& e) override { fire(Kind::BeginDrag, e); }
  void onDrag(PointerEvent& e) override { fire(Kind::Drag, e); }
  void onEndDrag(PointerEvent& e) override { fire(Kind::EndDrag, e); }

private:
  void fire(Kind kind, PointerEvent& e) const;
  std::map<Kind, Event<PointerEvent&>> entries_;
};

// Lays out the active children in sibling order, row by row from the top left.
class GridLayout final : public Component {
public:
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f, 0.0f};
  Vec4 padding{0.0f};    // left, right, top, bottom
  int fixedColumns = 0;  // 0: as many as fit the width
  int columnsFor(float width) const;
  void arrange(const RectF& rect) const;  // run by the UI pass before the children are placed
  void load(const Json& fields) override;
};

// Scrolls a content rectangle inside a viewport (this object unless told otherwise) by drag, wheel and
// inertia, springing back past the ends. The content is a child of the viewport.
class ScrollArea final : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler,
                         public ScrollHandler {
public:
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  bool elastic = true;             // off: clamped at the ends
  float elasticity = 0.1f;         // seconds to spring back
  float decelerationRate = 0.135f; // velocity kept after one second
  float wheelStep = 40.0f;         // canvas units per wheel notch

  UiTransform* content() const;
  UiTransform* viewport() const;
  void setContent(UiTransform* c) { content_.set(c); }
  void setViewport(UiTransform* v) { viewport_.set(v); }

  float verticalPosition() const;  // 1: the top of the content shows, 0: the bottom
  void setVerticalPosition(float v);
  Vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = Vec2(0.0f); }
  bool dragging() const { return dragging_; }
  // How far the content's top is scrolled below the viewport's top, in canvas units.
  float scrolledFromTop() const;

  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void onScroll(PointerEvent& e) override;
  void load(const Json& fields) override;
  void remap(const CloneMap& map) override;

protected:
  void onLateUpdate() override;
  void onDisable() override;

private:
  struct Bounds {
    Vec2 min, max;
  };
  Bounds contentBounds() const;
  Vec2 offsetFor(Vec2 delta) const;  // what brings the content moved by delta back inside
  Vec2 mask(Vec2 v) const { return {horizontal ? v.x : 0.0f, vertical ? v.y : 0.0f}; }

  PathRef<UiTransform> content_;
  PathRef<UiTransform> viewport_;
  Vec2 velocity_{0.0f};
  Vec2 pointerStart_{0.0f};
  Vec2 contentStart_{0.0f};
  Vec2 previousPosition_{0.0f};
  bool dragging_ = false;
};

// A vertical list of many rows made from a few cells: a hidden row template is copied on demand, only as
// many copies as fit the viewport plus a spare, and the copies are given new row numbers while scrolling.
// Lives beside a ScrollArea. Row numbers handed to the fill callback start at 1.
class RecyclingList final : public Component {
public:
  using Fill = std::function<void(GameObject& cell, int number)>;
  RecyclingList() = default;
  RecyclingList(const RecyclingList& o)
      : Component(o), spacing(o.spacing), template_(o.template_), count_(o.count_), cells_(o.cells_) {}

  float spacing = 0.0f;

  void setTemplate(GameObject* hiddenRow) { template_.set(hiddenRow ? &hiddenRowTransform(*hiddenRow) : nullptr); }
  void setFill(Fill fill) { fill_ = std::move(fill); }
  void setCount(int n);
  int count() const { return count_; }
  void refreshVisible();  // fills every shown cell again
  void scrollToTop();

  int cellCount() const { return static_cast<int>(cells_.size()); }  // copies made so far
  GameObject* cellShowing(int number) const;                       // null when that row is not shown

  void load(const Json& fields) override;
  void remap(const CloneMap& map) override;

protected:
  void onLateUpdate() override { updateCells(false); }

private:
  struct Cell {
    WeakRef<UiTransform> rect;  // reads null once someone destroys the cell
    int number;                 // 0: free
    GameObject& object() const { return rect.get()->gameObject(); }
  };
  static UiTransform& hiddenRowTransform(GameObject& row);
  float pitch() const;
  void updateCells(bool refillAll);
  void fillCell(Cell& cell, int number);

  PathRef<UiTransform> template_;
  Fill fill_;
  int count_ = 0;
  std::vector<Cell> cells_;
};

} // namespace eng::ui
