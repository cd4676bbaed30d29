// A scene owns its objects and runs their components' hooks in creation order.
// The main scene is live; a template is a scene that is never live, so nothing in it ever runs.
#pragma once

#include "engine/scene/GameObject.h"

#include <cstdint>
#include <exception>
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

  // A failing hook is logged and skipped; the rest of the frame goes on. A template, as it wraps every hook
  // of every pooled object that wakes or sleeps.
  template <class Call>
  static void guarded(const char* what, Component& c, Call&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      reportFailure(what, c, e.what());
    } catch (...) {
      reportFailure(what, c, nullptr);
    }
  }

private:
  friend class GameObject;
  friend class Component;
  static void reportFailure(const char* what, const Component& c, const char* why);
  void enroll(Component& c);
  void forget(Component& c);  // marks it destroyed and takes it out of the hook order
  void queueStart(Component& c);  // enabled for the first time: onStart runs before its next frame step
  // Enabled again after its start: back into the update walks it left while disabled, in creation order.
  void rejoinFrameWalks(Component& c);
  // Runs hook on every active and enabled component of list (as long as it was when the walk began, and
  // those enabled again meanwhile that come later in the list); afterwards, the components found disabled
  // and those whose hook turned out to be the base one leave the list.
  void walk(std::vector<Component*>& list, const char* what, void (Component::*hook)(), bool Component::*inherits,
            bool Component::*inList);
  void forEachActive(const std::function<void(Component&)>& fn);
  void dropFromFrameWalks();  // the destroyed, and the components whose hook turned out to be the base one

  bool live_;
  std::uint64_t nextId_ = 1;
  std::uint64_t destructions_ = 0;
  std::unordered_map<std::uint64_t, std::unique_ptr<GameObject>> objects_;
  std::vector<std::uint64_t> creationOrder_;
  std::vector<Component*> order_;  // every component in creation order; null where destroyed
  // The frame walks, in creation order: enabled components not started yet, and the started ones that
  // may update or late-update. Disabled components leave the update walks, so that the many closed
  // windows and sleeping pooled objects cost the frame nothing.
  std::vector<Component*> toStart_, updating_, lateUpdating_;
  // The walk under way: where it is and where it ends, moved along as components rejoin the list.
  struct Walking {
    const std::vector<Component*>* list = nullptr;
    std::size_t at = 0;
    std::size_t end = 0;
  };
  Walking walking_;
  std::vector<std::uint64_t> doomed_;            // objects to free
  std::vector<std::uint64_t> doomedComponents_;  // objects that lost a component
  bool orderHasHoles_ = false;
};

} // namespace eng
