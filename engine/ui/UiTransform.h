// The rectangle of an interface element, placed inside its parent's rectangle by anchors (fractions of
// the parent), a pivot (a fraction of itself) and an anchored position (the pivot's offset from the
// anchors). It drives the object's local position; a tween or script that moves the local position
// moves the anchored position with it. It also keeps what the last UI pass worked out for the element,
// so that a pass redoes only the elements whose rectangle, pose or components changed.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"

#include <array>
#include <vector>

namespace eng::fx {
class ParticleEffect;
}

namespace eng::ui {

class Canvas;
class Graphic;
class GridLayout;
class OpacityGroup;
class RectClip;
class Shadow;

// From an element's own space to screen pixels.
struct ScreenMapping {
  Mat4 toScreen{1.0f};            // screen canvases
  Mat4 toWorld{1.0f};             // world canvases, projected by the canvas
  const Canvas* world = nullptr;
  Vec2 map(Vec2 local) const;
};

class UiTransform final : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  void setAnchoredX(float x) { setAnchoredPosition({x, anchoredPosition().y}); }
  void setAnchoredY(float y) { setAnchoredPosition({anchoredPosition().x, y}); }

  // Size beyond the anchors' span (the whole size when both anchors are the same).
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 d) { sizeDelta_ = d; }
  Vec2 size() const;
  void setSize(Vec2 size);
  void setWidth(float w) { setSize({w, size().y}); }
  void setHeight(float h) { setSize({size().x, h}); }  // keeps the width

  // In the object's own space: the pivot is at the origin.
  RectF rect() const;
  RectF parentRect() const;
  std::array<Vec3, 4> worldCorners() const;  // bottom-left, top-left, top-right, bottom-right

  // The UI pass: places the object inside its parent's rectangle.
  void layout(const RectF& parentRect);
  // Canvases give their root a rectangle of their own instead of one from a parent.
  void setRootRect(const RectF& r) {
    root_ = true;
    rootRect_ = r;
  }

  void load(const Json& fields) override;

private:
  friend class UiPass;
  // The interface components of the object, found in one walk over its components.
  struct Parts {
    const GridLayout* grid = nullptr;
    const OpacityGroup* group = nullptr;
    const Shadow* shadow = nullptr;
    const RectClip* clip = nullptr;
    const fx::ParticleEffect* effect = nullptr;
    std::vector<Graphic*> graphics;  // enabled ones, in component order
  };
  // What the last pass worked out, with what it was worked out from.
  struct Pass {
    bool valid = false;
    std::uint64_t components = 0;  // the object's components version that parts were found at
    Parts parts;
    std::uint64_t pose = 0;
    Vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f}, anchored{0.0f};
    RectF parent;
    Mat4 base{1.0f};              // a canvas's root: the mapping of the canvas it was placed under
    std::uint64_t placement = 0;  // names rect and mapping below: a new number whenever they change
    RectF rect;
    ScreenMapping mapping;
    std::array<Vec2, 4> corners{};
  };
  // A copied element starts without one.
  struct PassSlot : Pass {
    PassSlot() = default;
    PassSlot(const PassSlot&) : Pass() {}
    PassSlot& operator=(const PassSlot&) = delete;
  };

  Vec2 anchorReference(const RectF& parent) const;
  Vec2 sizeIn(const RectF& parent) const;
  RectF rectIn(const RectF& parent) const;  // rect() for a known parent rectangle
  void place(const RectF& parent);
  const UiTransform* parentTransform() const;

  Vec2 anchored_{0.0f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  Vec2 written_{0.0f};  // the local position last placed, to notice moves made by others
  bool placed_ = false;
  bool root_ = false;
  RectF rootRect_;
  // The parent's rectangle component, remembered while the parent stays the same (a lookup by type is
  // the costliest part of a layout pass).
  mutable const Transform* parentSeen_ = nullptr;
  mutable WeakRef<UiTransform> parentRect_;
  PassSlot pass_;
};

} // namespace eng::ui
