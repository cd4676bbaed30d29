#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace eng {

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t id)
    : scene_(&scene), transform_(*this), name_(std::move(name)), id_(id) {}

GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, Transform* parent) { return Scene::main().create(std::move(name), parent); }

Component& GameObject::addComponentOwned(std::unique_ptr<Component> component,
                                         std::unique_ptr<Component> (*cloner)(const Component&)) {
  Component& c = *component;
  c.attach(*this, cloner);
  components_.push_back(std::move(component));
  ++componentsVersion_;
  scene_->enroll(c);
  c.runCreateAndEnable();
  return c;
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: a hook may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (now) {
      // Most components of a pooled object were created long ago and only wait for their onEnable.
      if (c.destroyed_ || (c.created_ && (!c.enabled_ || c.enableCalled_))) continue;
      c.runCreateAndEnable();
    } else {
      if (!c.enableCalled_ && !c.startedRoutines_) continue;
      c.runDisable();
      c.stopAllRoutines();
    }
    if (activeInHierarchy_ != now) return;  // a hook flipped us back; that call finished the walk
  }
  // A hook may move children meanwhile: a child that left the list is not skipped past, and one seen twice
  // is left as it is. A hidden child stays hidden, and so does all below it: that subtree is not walked.
  const std::vector<Transform*>& children = transform_.children();
  for (std::size_t i = 0; i < children.size();) {
    Transform* child = children[i];
    if (GameObject& object = child->gameObject(); object.activeSelf_ || object.activeInHierarchy_)
      object.refreshActiveInHierarchy();
    if (i < children.size() && children[i] == child) ++i;
  }
}

void GameObject::setLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* child : transform_.children()) child->gameObject().setLayerRecursively(layer);
}

GameObject* GameObject::find(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->gameObject() : nullptr;
}

void GameObject::markDestroyed() {
  if (destroyed_) return;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    c.runDisable();
    c.stopAllRoutines();
    if (c.created_ && scene_->live()) Scene::guarded("onDestroy", c, [&c] { c.onDestroy(); });
    scene_->forget(c);
  }
  destroyed_ = true;
  ++scene_->destructions_;
  scene_->doomed_.push_back(id_);
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().markDestroyed();
}

void GameObject::destroy(GameObject& object) {
  if (object.destroyed_) return;
  object.markDestroyed();
  object.transform_.detach();
}

void GameObject::destroy(Component& component) {
  if (component.destroyed_) return;
  GameObject& owner = *component.gameObject_;
  ++owner.componentsVersion_;
  component.runDisable();
  component.stopAllRoutines();
  if (component.created_ && owner.scene_->live())
    Scene::guarded("onDestroy", component, [&component] { component.onDestroy(); });
  owner.scene_->forget(component);
  owner.scene_->doomedComponents_.push_back(owner.id_);
}

GameObject& GameObject::instantiate(const GameObject& original, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : Scene::main();
  CloneMap map;
  std::vector<Component*> copies;

  // Build the whole copy inactive so that no hook runs until every piece and reference is in place.
  std::function<GameObject&(const GameObject&, Transform*)> copyTree = [&](const GameObject& from, Transform* under)
      -> GameObject& {
    GameObject& to = scene.create(from.name_, nullptr);
    to.activeSelf_ = false;
    to.activeInHierarchy_ = false;
    to.layer_ = from.layer_;
    to.transform_.localPosition_ = from.transform_.localPosition_;
    to.transform_.localRotation_ = from.transform_.localRotation_;
    to.transform_.localScale_ = from.transform_.localScale_;
    if (under) {
      to.transform_.parent_ = under;
      under->children_.push_back(&to.transform_);
    }
    map[&from] = &to;
    for (const auto& c : from.components_) {
      if (c->destroyed_) continue;
      std::unique_ptr<Component> copy = c->cloner_ ? c->cloner_(*c) : nullptr;
      if (!copy) {
        log::error("instantiate: a component of '" + from.name_ + "' cannot be copied");
        continue;
      }
      copy->attach(to, c->cloner_);
      copies.push_back(copy.get());
      to.components_.push_back(std::move(copy));
      scene.enroll(*copies.back());
    }
    for (Transform* child : from.transform_.children_) copyTree(child->gameObject(), &to.transform_);
    return to;
  };

  GameObject& root = copyTree(original, nullptr);
  root.name_ = original.name_ + "(Clone)";
  for (Component* c : copies) c->remap(map);

  // Own flags as authored below the root; the root's own flag is applied last, which runs the hooks.
  std::function<void(const GameObject&)> restoreFlags = [&](const GameObject& from) {
    GameObject& to = *map[&from];
    if (&from != &original) to.activeSelf_ = from.activeSelf_;
    for (Transform* child : from.transform_.children_) restoreFlags(child->gameObject());
  };
  restoreFlags(original);
  root.transform_.setParent(parent, false);
  root.setActive(original.activeSelf_);
  return root;
}

} // namespace eng
