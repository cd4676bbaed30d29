/*
 * Owns objects by id and drives their components' hooks frame by frame. A component enabled for
 * the first time waits in toStart_, and startAndUpdate() starts it, merges it into the two update
 * lists and runs the update walk; lateUpdate() walks the second list. Broadcasts go over order_
 * instead, which also holds components that have left the update lists. All these lists hold bare
 * pointers, so destroyed components are only marked at first, and collectDestroyed() unlinks them
 * before freeing the memory.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace eng {
namespace {

std::unique_ptr<Scene>& mainScene() {
  static std::unique_ptr<Scene> scene = std::make_unique<Scene>(true);
  return scene;
}

} // namespace

Scene::Scene(bool live) : live_(live) {}

Scene::~Scene() {
  // Free children before parents is not needed: no destructor touches another object.
  order_.clear();
  toStart_.clear();
  updating_.clear();
  lateUpdating_.clear();
  objects_.clear();
}

Scene& Scene::main() { return *mainScene(); }

void Scene::resetMain() {
  routines().stopAll();
  Scene& old = main();
  // roots() returns a list of its own, so destroying objects does not disturb this loop.
  for (GameObject* root : old.roots()) GameObject::destroy(*root);
  old.collectDestroyed();
  mainScene() = std::make_unique<Scene>(true);
}

GameObject& Scene::create(std::string name, Transform* parent) {
  // Ids start at 1 and are not reused within a scene, so an old id cannot come to mean a newer
  // object.
  const std::uint64_t id = nextId_++;
  auto owned = std::make_unique<GameObject>(*this, std::move(name), id);
  GameObject& object = *owned;
  objects_.emplace(id, std::move(owned));
  creationOrder_.push_back(id);
  if (parent) object.transform().setParent(parent, false);
  return object;
}

GameObject* Scene::findObject(std::uint64_t id) const {
  const auto it = objects_.find(id);
  // A destroyed object stays in the map until collectDestroyed(), hence the extra check.
  return it == objects_.end() || it->second->destroyed() ? nullptr : it->second.get();
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  // The map has no useful order, so creationOrder_ supplies it.
  for (std::uint64_t id : creationOrder_) {
    const auto it = objects_.find(id);
    if (it != objects_.end() && !it->second->destroyed() && !it->second->transform().parent())
      out.push_back(it->second.get());
  }
  return out;
}

void Scene::enroll(Component& c) {
  // Each component remembers its slot, which lets forget() clear it without a search.
  c.order_ = order_.size();
  order_.push_back(&c);
}

namespace {

bool inCreationOrder(const Component* a, const Component* b) { return a->serial() < b->serial(); }

} // namespace

// Inserts by serial, so an old component enabled late still starts before newer ones: with 3, 7, 9
// queued, serial 5 goes between 3 and 7.
void Scene::queueStart(Component& c) {
  c.waitsForStart_ = true;
  toStart_.insert(std::upper_bound(toStart_.begin(), toStart_.end(), &c, inCreationOrder), &c);
}

void Scene::forget(Component& c) {
  c.retire();
  if (c.order_ < order_.size() && order_[c.order_] == &c) {
    // The slot is emptied rather than erased, because erasing would shift the indexes the other
    // components remember and upset a forEachActive() under way. collectDestroyed() closes the
    // holes.
    order_[c.order_] = nullptr;
    orderHasHoles_ = true;
  }
}

void Scene::reportFailure(const char* what, const Component& c, const char* why) {
  log::error(std::string(what) + " of a component on '" + c.gameObject().name() + "' failed" +
             (why ? std::string(": ") + why : std::string()));
}

void Scene::forEachActive(const std::function<void(Component&)>& fn) {
  const std::size_t n = order_.size();  // components added meanwhile wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (c && c->isActiveAndEnabled()) fn(*c);
  }
}

void Scene::walk(std::vector<Component*>& list, const char* what, void (Component::*hook)(), bool Component::*inherits,
                 bool Component::*inList) {
  bool leaving = false;
  // Saved and restored so that a walk begun from inside a hook does not lose the outer walk's
  // position.
  const Walking outer = walking_;
  walking_ = {&list, 0, list.size()};  // components that join meanwhile wait for the next frame
  for (; walking_.at < walking_.end && walking_.at < list.size(); ++walking_.at) {
    Component* c = list[walking_.at];
    if (!c->isActiveAndEnabled()) {
      // Nothing is erased during the loop, since that would move the entries still to be run; the
      // flag only tells that a cleanup is due.
      leaving = true;
      continue;
    }
    guarded(what, *c, [c, hook] { (c->*hook)(); });
    leaving = leaving || c->*inherits;
  }
  walking_ = outer;
  if (!leaving) return;
  std::erase_if(list, [inherits, inList](Component* c) {
    // Decided from the flags as they stand after the walk, so a component switched off and on
    // again meanwhile keeps its place. Clearing inList is what lets rejoinFrameWalks() insert a
    // leaver again later.
    const bool leaves = c->*inherits || !c->enableCalled_;
    if (leaves) c->*inList = false;
    return leaves;
  });
}

void Scene::rejoinFrameWalks(Component& c) {
  if (!live_ || c.destroyed_) return;
  const auto rejoin = [this, &c](std::vector<Component*>& list, bool Component::*inList, bool Component::*inherits) {
    // Already listed components are left alone, as a second entry would run the hook twice per
    // frame.
    if (c.*inList || c.*inherits) return;
    c.*inList = true;
    const auto at = std::upper_bound(list.begin(), list.end(), &c, inCreationOrder);
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, &c);
    if (walking_.list != &list) return;
    // The walk under way sees it when it comes later than the one being run, as it did before it left.
    if (index <= walking_.at) ++walking_.at;
    // With at 2 and end 5, an insert at index 1 gives at 3 and end 6: the same component stays
    // current and nothing runs twice. An insert at index 4 leaves at 2 with end 6, so the newcomer
    // still runs in this walk.
    ++walking_.end;
  };
  rejoin(updating_, &Component::inUpdating_, &Component::inheritsUpdate_);
  rejoin(lateUpdating_, &Component::inLateUpdating_, &Component::inheritsLateUpdate_);
}

void Scene::startAndUpdate() {
  if (!live_) return;
  const std::size_t queued = toStart_.size();
  for (std::size_t i = 0; i < queued && i < toStart_.size(); ++i) {
    Component* c = toStart_[i];
    // An onStart that enables an older component inserts it ahead and shifts the current one to
    // the next index, where started_ keeps it from starting again. Inactive components stay
    // queued.
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so an onStart that throws is logged once and not retried every frame.
    c->started_ = true;
    guarded("onStart", *c, [c] { c->onStart(); });
  }
  // The started ones leave the queue for the update walks, keeping both in creation order.
  std::vector<Component*> started;
  bool left = false;
  for (Component*& c : toStart_)
    if (c->started_) {
      c->waitsForStart_ = false;
      // A component destroyed after starting leaves the queue without joining the update lists.
      if (!c->destroyed_) started.push_back(c);
      c = nullptr;
      left = true;
    }
  if (left) std::erase(toStart_, nullptr);
  if (!started.empty()) {
    // One that an onStart switched off and on again has rejoined already.
    const auto join = [&started](std::vector<Component*>& list, bool Component::*inList) {
      // toStart_ is sorted by serial, so the appended part is sorted too and a merge is enough: 2,
      // 6 followed by 4, 9 becomes 2, 4, 6, 9.
      const std::size_t middle = list.size();
      for (Component* c : started)
        if (!(c->*inList)) {
          c->*inList = true;
          list.push_back(c);
        }
      std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(middle), list.end(), inCreationOrder);
    };
    join(updating_, &Component::inUpdating_);
    join(lateUpdating_, &Component::inLateUpdating_);
  }
  // Runs after the join, so a component just started gets its first onUpdate in the same frame.
  walk(updating_, "onUpdate", &Component::onUpdate, &Component::inheritsUpdate_, &Component::inUpdating_);
}

void Scene::lateUpdate() {
  if (!live_) return;
  walk(lateUpdating_, "onLateUpdate", &Component::onLateUpdate, &Component::inheritsLateUpdate_,
       &Component::inLateUpdating_);
}

void Scene::broadcastFocus(bool gained) {
  if (!live_) return;
  forEachActive([gained](Component& c) { guarded("onFocus", c, [&c, gained] { c.onFocus(gained); }); });
}

void Scene::broadcastQuit() {
  if (!live_) return;
  forEachActive([](Component& c) { guarded("onQuit", c, [&c] { c.onQuit(); }); });
}

void Scene::dropFromFrameWalks() {
  const auto gone = [](const Component* c) { return c->destroyed_; };
  std::erase_if(toStart_, gone);
  std::erase_if(updating_, gone);
  std::erase_if(lateUpdating_, gone);
}

void Scene::collectDestroyed() {
  // Must come before anything is freed, because the test reads destroyed_ through the listed
  // pointers.
  if (!doomed_.empty() || !doomedComponents_.empty()) dropFromFrameWalks();
  for (std::uint64_t id : doomedComponents_) {
    const auto it = objects_.find(id);
    if (it == objects_.end()) continue;
    auto& list = it->second->components_;
    // Frees single components of objects that live on; whole objects go with their id below. An id
    // listed twice does no harm, as the second pass finds nothing left to remove.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c->destroyed(); }), list.end());
  }
  doomedComponents_.clear();
  for (std::uint64_t id : doomed_) objects_.erase(id);
  if (!doomed_.empty())
    creationOrder_.erase(std::remove_if(creationOrder_.begin(), creationOrder_.end(),
                                        [this](std::uint64_t id) { return !objects_.count(id); }),
                         creationOrder_.end());
  doomed_.clear();
  if (orderHasHoles_) {
    order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
    // Closing the holes moves components forward, so their remembered slots must follow. From A,
    // null, B the slot of B goes from 2 to 1; a stale 2 would make forget() miss it.
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i]->order_ = i;
    orderHasHoles_ = false;
  }
}

} // namespace eng
