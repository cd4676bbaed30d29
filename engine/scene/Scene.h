// A scene owns its objects and runs their components' hooks in creation order.
// The main scene is live; a template is a scene that is never live, so nothing in it ever runs.
#pragma once

#include "engine/scene/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Scene {
public:
  explicit Scene(bool live);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  static Scene& main();
  static void resetMain();  // tests: a fresh main scene, every object of the old one destroyed

  bool live() const { return live_; }
  GameObject& create(std::string name, Transform* parent = nullptr);

  // First component of type T (active objects only unless includeInactive), in creation order.
  template <class T>
  T* findFirstOfType(bool activeOnly = true) const {
    for (Component* c : order_)
      if (c && !c->destroyed() && (!activeOnly || c->gameObject().activeInHierarchy()))
        if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }

  GameObject* findObject(std::uint64_t id) const;  // null once destroyed
  // Counts the objects ever destroyed: a pointer found while it stood still needs no new search.
  std::uint64_t destructions() const { return destructions_; }

  // Root objects (no parent), in creation order.
  std::vector<GameObject*> roots() const;
  std::size_t objectCount() const { return objects_.size(); }

  // Frame phases, run by the frame loop.
  void startAndUpdate();  // onStart for new components, then onUpdate, for active and enabled components
  void lateUpdate();
  void broadcastFocus(bool gained);
  void broadcastQuit();
  void collectDestroyed();  // frees what was destroyed

  // A failing hook is logged and skipped; the rest of the frame goes on.
  static void guarded(const char* what, Component& c, const std::function<void()>& call);

private:
  friend class GameObject;
  friend class Component;
  void enroll(Component& c);
  void forget(Component& c);  // marks it destroyed and takes it out of the hook order
  void queueStart(Component& c);  // enabled for the first time: onStart runs before its next frame step
  // Runs hook on every active and enabled component of list (as long as it was when the walk began);
  // returns whether one of them turned out to inherit the base hook.
  bool walk(const std::vector<Component*>& list, const char* what, void (Component::*hook)(),
            bool Component::*inherits);
  void forEachActive(const std::function<void(Component&)>& fn);
  void dropFromFrameWalks();  // the destroyed, and the components whose hook turned out to be the base one

  bool live_;
  std::uint64_t nextId_ = 1;
  std::uint64_t destructions_ = 0;
  std::unordered_map<std::uint64_t, std::unique_ptr<GameObject>> objects_;
  std::vector<std::uint64_t> creationOrder_;
  std::vector<Component*> order_;  // every component in creation order; null where destroyed
  // The frame walks, in creation order: enabled components not started yet, and the started ones that
  // may update or late-update.
  std::vector<Component*> toStart_, updating_, lateUpdating_;
  std::vector<std::uint64_t> doomed_;            // objects to free
  std::vector<std::uint64_t> doomedComponents_;  // objects that lost a component
  bool orderHasHoles_ = false;
};

} // namespace eng
