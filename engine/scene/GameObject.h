// Scene objects: a name, an own active flag and an effective one, a transform, and components.
#pragma once

#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

class Scene;

class GameObject {
public:
  GameObject(Scene& scene, std::string name, std::uint64_t id);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // A new, active object in the main scene (under parent, local pose at the origin).
  static GameObject& create(std::string name, Transform* parent = nullptr);
  // Runs onDisable/onDestroy now and reads as destroyed at once; memory goes at the end of the frame.
  static void destroy(GameObject& object);
  static void destroy(Component& component);
  // A copy of original and its whole subtree, under parent with the original's local pose; named
  // original's name + "(Clone)". Creation hooks of the copy's active components run before it returns.
  static GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::uint64_t id() const { return id_; }
  Scene& scene() const { return *scene_; }
  bool destroyed() const { return destroyed_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);  // nothing happens when the flag is unchanged

  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  void setLayerRecursively(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    addComponentOwned(std::move(owned), &cloneAs<T>);
    return c;
  }
  // Adds a component made elsewhere (the template registry); cloner copies it when the tree is copied.
  Component& addComponentOwned(std::unique_ptr<Component> component,
                               std::unique_ptr<Component> (*cloner)(const Component&));

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed())
        if (T* t = componentAs<T>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  T& getOrAddComponent() {
    if (T* t = getComponent<T>()) return *t;
    return addComponent<T>();
  }

  // Self first, then descendants in child order (pre-order).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->destroyed())
        if (T* t = componentAs<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject().getComponentsInChildren(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Moves whenever a component is added, enabled, disabled or destroyed: caches of what an object
  // carries compare it.
  std::uint64_t componentsVersion() const { return componentsVersion_; }

  // The descendant at "A/B/C" (see Transform::find), or null.
  GameObject* find(std::string_view path) const;
  template <class T>
  T* findComponent(std::string_view path) const {
    GameObject* o = find(path);
    return o ? o->getComponent<T>() : nullptr;
  }

private:
  friend class Component;
  friend class Transform;
  friend class Scene;

  // A final type is matched by its type alone, which is cheaper than the cast's walk of the hierarchy.
  template <class T>
  static T* componentAs(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }

  template <class T>
  static std::unique_ptr<Component> cloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) return std::make_unique<T>(static_cast<const T&>(c));
    else return nullptr;
  }

  void refreshActiveInHierarchy();
  void markDestroyed();

  // What showing and hiding reads of every object below lies in the first cache line or two: a pooled
  // product wakes and sleeps whole subtrees many times a second.
  Scene* scene_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  int layer_ = 0;
  std::string name_;
  std::uint64_t id_;
  std::uint64_t componentsVersion_ = 0;
};

// Util-style lookup: the T component of the descendant at path, or null.
template <class T>
T* findChildComponent(const GameObject& root, std::string_view path) {
  return root.findComponent<T>(path);
}

} // namespace eng
