/*
 * Keeps a tree of local poses and derives world poses on demand. Setters store the local value,
 * raise poseVersion_ and call markDirty(), which flags the subtree; localToWorld() and rotation()
 * later recompute through the parent chain and clear their own flag. World setters turn the value
 * into the parent's space and go through the local ones. Reading a child cleans its ancestors too,
 * so a transform with both flags set has no clean descendant, and markDirty() relies on that to
 * stop early.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

// Leaves the descendants' poseVersion_ alone: it counts a transform's own changes, not those of
// its ancestors. With only one flag set the walk goes on, since descendants may hold a clean value
// of the other kind.
void Transform::markDirty() {
  if (worldDirty_ && rotationDirty_) return;  // a dirty transform's whole subtree is dirty already
  worldDirty_ = rotationDirty_ = true;
  for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  ++poseVersion_;
  markDirty();
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  ++poseVersion_;
  markDirty();
}

Vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  ++poseVersion_;
  markDirty();
}

const Mat4& Transform::localToWorld() const {
  if (worldDirty_) {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (1,0,0), local (1,0,0) lands at (3,0,0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldDirty_ = false;
    inverseStale_ = true;
  }
  return world_;
}

const Mat4& Transform::worldInverse() const {
  // Must run before the test below, as recomputing world_ is what sets inverseStale_.
  const Mat4& world = localToWorld();
  if (inverseStale_) {
    worldInverse_ = glm::inverse(world);
    inverseStale_ = false;
  }
  return worldInverse_;
}

Mat4 Transform::worldToLocal() const { return worldInverse(); }

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return Vec3(worldInverse() * Vec4(world, 1.0f)); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

void Transform::setPosition(Vec3 world) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
  if (rotationDirty_) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

void Transform::setRotation(Quat world) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }

// Multiplies axis by axis and ignores rotation, so it is not exact for a rotated child of an
// unevenly scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  // isChildOf counts self, so parenting to itself is refused too; a cycle would make the upward
  // recursion endless.
  if (newParent && newParent->isChildOf(*this)) {
    log::error("setParent: '" + owner_->name() + "' cannot go under its own descendant");
    return;
  }
  if (newParent && &newParent->gameObject().scene() != &owner_->scene()) {
    log::error("setParent: '" + owner_->name() + "' cannot go under an object of another scene");
    return;
  }
  // Read while the old parent is still linked; after the move these calls would give the pose
  // under the new one.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  detach();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  }
  if (keepWorldPose) {
    if (parent_) {
      localPosition_ = parent_->inverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
      const Vec3 ps = parent_->lossyScale();
      // World scale 6 under parent scale 2 gives 3; a zero parent axis gives 0 instead of a
      // division by zero.
      localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                         ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // A dirty transform's subtree is dirty already (a clean one was computed from its parent's), so a
  // pooled object moved from parent to parent is walked only when something read its pose since.
  ++poseVersion_;
  markDirty();
  owner_->refreshActiveInHierarchy();
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal: of three siblings two remain, so index 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// Takes one piece per round without backtracking: if the first "A" has no "B", a second "A" is not
// tried. A leading, doubled or trailing slash gives null.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view piece = path.substr(0, slash);
    if (piece.empty()) return nullptr;
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_->name() == piece) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (slash != std::string_view::npos && path.empty()) return nullptr;  // trailing "/"
  }
  return const_cast<Transform*>(at);
}

} // namespace eng
