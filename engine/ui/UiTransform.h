// The rectangle of an interface element, placed inside its parent's rectangle by anchors (fractions of
// the parent), a pivot (a fraction of itself) and an anchored position (the pivot's offset from the
// anchors). It drives the object's local position; a tween or script that moves the local position
// moves the anchored position with it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"

#include <array>

namespace eng::ui {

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
  Vec2 anchorReference(const RectF& parent) const;
  Vec2 sizeIn(const RectF& parent) const;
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
};

} // namespace eng::ui
