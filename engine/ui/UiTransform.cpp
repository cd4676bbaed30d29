/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle around the pivot and a
 * local position inside the parent's rectangle. Rectangles are computed on demand by climbing the
 * parents until a root rectangle or an object without a parent element ends the climb. Placement
 * runs the other way: it writes the local position and remembers it, so that a later move by other
 * code can be told apart and kept.
 */
#include "engine/ui/UiTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

Vec2 ScreenMapping::map(Vec2 local) const {
  if (world) return world->project(Vec3(toWorld * Vec4(local, 0.0f, 1.0f)));
  return Vec2(toScreen * Vec4(local, 0.0f, 1.0f));
}

Vec2 UiTransform::anchorReference(const RectF& parent) const {
  const Vec2 anchor = glm::mix(anchorMin, anchorMax, pivot);
  return Vec2(parent.x, parent.y) + Vec2(parent.w, parent.h) * anchor;
}

Vec2 UiTransform::sizeIn(const RectF& parent) const { return Vec2(parent.w, parent.h) * (anchorMax - anchorMin) + sizeDelta_; }

Vec2 UiTransform::anchoredPosition() const {
  if (!placed_) return anchored_;
  const Vec3 local = gameObject().transform().localPosition();
  return anchored_ + (Vec2(local) - written_);
}

void UiTransform::setAnchoredPosition(Vec2 p) {
  anchored_ = p;
  if (!root_) place(parentRect());
}

Vec2 UiTransform::size() const { return root_ ? Vec2(rootRect_.w, rootRect_.h) : sizeIn(parentRect()); }

// Stores only what the anchors' span does not supply: 150 wanted across a full stretch of a 200
// wide parent gives a delta of -50.
void UiTransform::setSize(Vec2 wanted) {
  const RectF parent = parentRect();
  sizeDelta_ = wanted - Vec2(parent.w, parent.h) * (anchorMax - anchorMin);
}

RectF UiTransform::rect() const { return root_ ? rootRect_ : rectIn(parentRect()); }

RectF UiTransform::rectIn(const RectF& parent) const {
  if (root_) return rootRect_;
  const Vec2 s = sizeIn(parent);
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

const UiTransform* UiTransform::parentTransform() const {
  const Transform* parent = gameObject().transform().parent();
  if (!parent) return nullptr;
  // The weak reference must still resolve as well as the parent match; otherwise the component is
  // looked up again.
  if (parent == parentSeen_)
    if (const UiTransform* known = parentRect_.get()) return known;
  UiTransform* p = parent->gameObject().getComponent<UiTransform>();
  parentSeen_ = parent;
  parentRect_ = WeakRef<UiTransform>(p);
  return p;
}

RectF UiTransform::parentRect() const {
  const UiTransform* p = parentTransform();
  return p ? p->rect() : RectF{};
}

std::array<Vec3, 4> UiTransform::worldCorners() const {
  const RectF r = rect();
  const Transform& t = gameObject().transform();
  return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.yMax(), 0}), t.transformPoint({r.xMax(), r.yMax(), 0}),
          t.transformPoint({r.xMax(), r.y, 0})};
}

void UiTransform::place(const RectF& parent) {
  Transform& t = gameObject().transform();
  const Vec3 local = t.localPosition();
  // If 10 was written and the object now stands at 15, the offset grows by 5. Before the first
  // placement there is nothing to compare with, so the existing x and y are replaced.
  if (placed_) anchored_ += Vec2(local) - written_;  // someone moved the object since: keep that move
  written_ = anchorReference(parent) + anchored_;
  placed_ = true;
  if (Vec2(local) != written_) t.setLocalPosition({written_.x, written_.y, local.z});
}

void UiTransform::layout(const RectF& parent) {
  if (!root_) place(parent);
}

// Fields left out of the JSON keep their current values.
void UiTransform::load(const Json& f) {
  anchorMin = json::getVec2(f, "anchorMin", anchorMin);
  anchorMax = json::getVec2(f, "anchorMax", anchorMax);
  pivot = json::getVec2(f, "pivot", pivot);
  anchored_ = json::getVec2(f, "anchoredPosition", anchored_);
  sizeDelta_ = json::getVec2(f, "size", sizeDelta_);
}

} // namespace eng::ui
