// Components: the pieces of behaviour and data that live on scene objects.
// Hooks run as an engine runs them: onCreate when the object is first active, onEnable/onDisable on every
// change of the effective active state, onStart once before the first frame step, onUpdate every frame.
// The frame walks visit only components that use them: a component whose onUpdate or onLateUpdate is the
// base one is left out of that walk after its first call (overrides never call the base).
#pragma once

#include "engine/scene/Routine.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class GameObject;
class Transform;
using Json = nlohmann::json;

// Maps each object of a copied tree to its copy, so that copied components can point into their own tree.
using CloneMap = std::unordered_map<const GameObject*, GameObject*>;

class Component {
public:
  Component() = default;
  Component(const Component& other) : enabled_(other.enabled_) {}  // a copy starts fresh: no object, no hooks run
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }
  std::uint64_t serial() const { return serial_; }

  // Routines started here stop when this object is deactivated or destroyed.
  RoutineHandle startRoutine(Routine routine, std::string name = {});
  void stopRoutine(const RoutineHandle& handle);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();

  // Template support: read authored fields, and fix references after the tree was copied.
  virtual void load(const Json& fields);
  virtual void remap(const CloneMap& map);
  // The objects besides its own that this component moves, switches or colours by itself (an animator's
  // curve targets), so that static batching leaves them apart.
  virtual void drivenObjects(std::vector<const GameObject*>& out) const;

  // Whether the component of this serial still lives in its slot of the live table (not destroyed).
  static bool isLive(std::uint32_t slot, std::uint64_t serial);
  std::uint32_t liveSlot() const { return liveSlot_; }

protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() { inheritsUpdate_ = true; }
  virtual void onLateUpdate() { inheritsLateUpdate_ = true; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onFocus(bool /*gained*/) {}
  virtual void onQuit() {}

private:
  friend class GameObject;
  friend class Scene;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  void attach(GameObject& owner, Cloner cloner);
  void runCreateAndEnable();
  void runDisable();
  void retire();  // destroyed: WeakRefs read null from now on, the memory stays until the end of the frame

  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  std::uint64_t serial_ = 0;
  std::uint32_t liveSlot_ = 0;  // its place in the live table, where weak references check it
  std::size_t order_ = 0;  // place in the scene's creation order
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool waitsForStart_ = false;  // in the scene's start queue
  bool inheritsUpdate_ = false;
  bool inheritsLateUpdate_ = false;
  bool startedRoutines_ = false;  // pooled objects switch on and off often: most never ran a routine
  bool inUpdating_ = false;        // in the scene's update walk; it leaves while disabled
  bool inLateUpdating_ = false;
};

// A weak reference: reads as null once the component is destroyed.
template <class T>
class WeakRef {
public:
  WeakRef() = default;
  explicit WeakRef(T* c) : ptr_(c), serial_(c ? c->serial() : 0), slot_(c ? c->liveSlot() : 0) {}
  T* get() const { return ptr_ && Component::isLive(slot_, serial_) ? ptr_ : nullptr; }
  bool alive() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return alive(); }

private:
  T* ptr_ = nullptr;
  std::uint64_t serial_ = 0;
  std::uint32_t slot_ = 0;
};

} // namespace eng
