#include "engine/scene/Scene.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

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
  for (GameObject* root : old.roots()) GameObject::destroy(*root);
  old.collectDestroyed();
  mainScene() = std::make_unique<Scene>(true);
}

GameObject& Scene::create(std::string name, Transform* parent) {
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
  return it == objects_.end() || it->second->destroyed() ? nullptr : it->second.get();
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (std::uint64_t id : creationOrder_) {
    const auto it = objects_.find(id);
    if (it != objects_.end() && !it->second->destroyed() && !it->second->transform().parent())
      out.push_back(it->second.get());
  }
  return out;
}

void Scene::enroll(Component& c) {
  c.order_ = order_.size();
  order_.push_back(&c);
}

namespace {

bool inCreationOrder(const Component* a, const Component* b) { return a->serial() < b->serial(); }

} // namespace

void Scene::queueStart(Component& c) {
  c.waitsForStart_ = true;
  toStart_.insert(std::upper_bound(toStart_.begin(), toStart_.end(), &c, inCreationOrder), &c);
}

void Scene::forget(Component& c) {
  c.retire();
  if (c.order_ < order_.size() && order_[c.order_] == &c) {
    order_[c.order_] = nullptr;
    orderHasHoles_ = true;
  }
}

void Scene::guarded(const char* what, Component& c, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    log::error(std::string(what) + " of a component on '" + c.gameObject().name() + "' failed: " + e.what());
  } catch (...) {
    log::error(std::string(what) + " of a component on '" + c.gameObject().name() + "' failed");
  }
}

void Scene::forEachActive(const std::function<void(Component&)>& fn) {
  const std::size_t n = order_.size();  // components added meanwhile wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (c && c->isActiveAndEnabled()) fn(*c);
  }
}

bool Scene::walk(const std::vector<Component*>& list, const char* what, void (Component::*hook)(),
                 bool Component::*inherits) {
  bool inherited = false;
  const std::size_t n = list.size();  // components that join meanwhile wait for the next frame
  for (std::size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i];
    if (!c->isActiveAndEnabled()) continue;
    guarded(what, *c, [c, hook] { (c->*hook)(); });
    inherited = inherited || c->*inherits;
  }
  return inherited;
}

void Scene::startAndUpdate() {
  if (!live_) return;
  const std::size_t queued = toStart_.size();
  for (std::size_t i = 0; i < queued && i < toStart_.size(); ++i) {
    Component* c = toStart_[i];
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    guarded("onStart", *c, [c] { c->onStart(); });
  }
  // The started ones leave the queue for the update walks, keeping both in creation order.
  std::vector<Component*> started;
  bool left = false;
  for (Component*& c : toStart_)
    if (c->started_) {
      c->waitsForStart_ = false;
      if (!c->destroyed_) started.push_back(c);
      c = nullptr;
      left = true;
    }
  if (left) std::erase(toStart_, nullptr);
  if (!started.empty()) {
    for (std::vector<Component*>* list : {&updating_, &lateUpdating_}) {
      const auto middle = list->insert(list->end(), started.begin(), started.end());
      std::inplace_merge(list->begin(), middle, list->end(), inCreationOrder);
    }
  }
  if (walk(updating_, "onUpdate", &Component::onUpdate, &Component::inheritsUpdate_))
    std::erase_if(updating_, [](const Component* c) { return c->inheritsUpdate_; });
}

void Scene::lateUpdate() {
  if (!live_) return;
  if (walk(lateUpdating_, "onLateUpdate", &Component::onLateUpdate, &Component::inheritsLateUpdate_))
    std::erase_if(lateUpdating_, [](const Component* c) { return c->inheritsLateUpdate_; });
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
  if (!doomed_.empty() || !doomedComponents_.empty()) dropFromFrameWalks();
  for (std::uint64_t id : doomedComponents_) {
    const auto it = objects_.find(id);
    if (it == objects_.end()) continue;
    auto& list = it->second->components_;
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
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i]->order_ = i;
    orderHasHoles_ = false;
  }
}

} // namespace eng
