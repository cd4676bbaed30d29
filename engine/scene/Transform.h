// Placement of a scene object: local position, rotation and scale under its parent, children in order.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const;  // each angle in [0, 360)
  void setLocalEulerAngles(Vec3 degrees);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Vec3 lossyScale() const;

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // Moves with every change of the local pose or the parent: caches built from the pose compare it.
  std::uint64_t poseVersion() const { return poseVersion_; }

  Transform* parent() const { return parent_; }
  // keepWorldPose: the object stays where it is in the world; otherwise its local pose is kept.
  void setParent(Transform* newParent, bool keepWorldPose = true);
  bool isChildOf(const Transform& ancestor) const;  // self counts

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }

  // The descendant at a relative path "A/B/C": names match exactly, inactive objects count,
  // the first match wins at each level. Empty path: this transform.
  Transform* find(std::string_view path) const;

private:
  friend class GameObject;
  void markDirty();
  void detach();
  const Mat4& worldInverse() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  std::uint64_t poseVersion_ = 0;
  // Kept until the transform or one above it moves: a moving product asks its world pose every frame.
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool worldDirty_ = true;
  mutable bool rotationDirty_ = true;
  // The inverse of world_, kept while world_ stands: objects moved in world space under a still parent
  // ask it every frame.
  mutable bool inverseStale_ = true;
  mutable Mat4 worldInverse_{1.0f};
};

} // namespace eng
