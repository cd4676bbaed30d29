/*
 * Hands out copies of prefab templates and takes them back for reuse. Each Get form ends in GetGO,
 * which prefers the live copy that has been idle longest and otherwise instantiates from a
 * template cached in GODic. Recycle files an object under the name it carries, so the name set by
 * GetGO is what leads a copy back to its own template. Init has to run before the forms without a
 * parent can place copies under the pool object.
 */
#include "game/core/ObjectPool.h"

#include "game/core/LocalAssetMgr.h"

#include <algorithm>

void ObjectPool::Init() {
  poolObject = &eng::GameObject::create("Pool");
  poolObjectId = poolObject->id();
}

// Forgets the lists and templates but destroys no object. The pool object and the load hook stay,
// so the next Get loads its template again and runs the hook.
void ObjectPool::Clear() {
  allPoolDic.clear();
  poolDic.clear();
  GODic.clear();
  copyNames.clear();
}

// Finds the pool object by id, so a destroyed one gives null instead of a dangling pointer; id 0
// means Init has not run.
eng::Transform* ObjectPool::PoolTrans() const {
  eng::GameObject* pool = poolObjectId ? eng::Scene::main().findObject(poolObjectId) : nullptr;
  return pool == poolObject && pool ? &pool->transform() : nullptr;
}

bool ObjectPool::Alive(const Idle& idle) { return eng::Scene::main().findObject(idle.id) == idle.object; }

eng::GameObject* ObjectPool::Get(std::string_view prefabName, eng::Transform* parentTrans, bool isResetPos) {
  return GetGO(nullptr, prefabName, parentTrans, isResetPos);
}

eng::GameObject* ObjectPool::Get(std::string_view prefabName, bool isResetPos) {
  return GetGO(nullptr, prefabName, PoolTrans(), isResetPos);
}

eng::GameObject* ObjectPool::Get(std::string_view path, std::string_view prefabName, eng::Transform* parentTrans,
                                 bool isResetPos) {
  return GetGO(&path, prefabName, parentTrans, isResetPos);
}

eng::GameObject* ObjectPool::Get(std::string_view path, std::string_view prefabName, bool isResetPos) {
  return GetGO(&path, prefabName, PoolTrans(), isResetPos);
}

const std::string& ObjectPool::CopyName(std::string_view prefabName) {
  auto it = copyNames.find(prefabName);
  if (it == copyNames.end()) it = copyNames.emplace(std::string(prefabName), std::string(prefabName) + "(Clone)").first;
  return it->second;
}

eng::GameObject* ObjectPool::GetGO(const std::string_view* path, std::string_view prefabName, eng::Transform* parent,
                                   bool isResetPos) {
  const std::string& copyName = CopyName(prefabName);

  eng::GameObject* copy = nullptr;
  if (const auto it = poolDic.find(copyName); it != poolDic.end()) {
    // Copies destroyed while idle are dropped as they come to the front.
    auto& idle = it->second;
    while (!idle.empty() && !copy) {
      const Idle first = idle.front();
      idle.erase(idle.begin());
      if (Alive(first)) copy = first.object;
    }
    if (copy) copy->transform().setParent(parent, true);
  }
  if (!copy) {
    auto cached = GODic.find(prefabName);
    if (cached == GODic.end()) {
      const std::string name(prefabName);
      const std::string location = path ? std::string(*path) + "/" + name : name;
      // A null result is cached too, so a failed load is not retried until Clear. The key is the
      // bare name, so template names must be unique across paths.
      cached = GODic.emplace(name, LocalAssetMgr::Instance().Load_Prefab(location)).first;
      if (cached->second && cached->second->root() && templateLoaded) templateLoaded(*cached->second, location);
    }
    if (!cached->second || !cached->second->root()) return nullptr;
    copy = &eng::GameObject::instantiate(*cached->second->root(), parent);
  }
  if (copy->name() != copyName) copy->setName(copyName);
  if (isResetPos) {
    copy->transform().setLocalPosition({0, 0, 0});
    copy->transform().setLocalEulerAngles({0, 0, 0});
  }
  copy->setActive(true);
  return copy;
}

eng::GameObject* ObjectPool::Recycle(eng::GameObject* o, bool isResetParent) {
  if (!o || o->destroyed()) return o;
  auto& idle = poolDic[o->name()];
  // Pointer and id must both match, because a new object may sit at the address of a destroyed
  // one.
  if (std::any_of(idle.begin(), idle.end(), [o](const Idle& i) { return i.object == o && i.id == o->id(); })) return o;
  idle.push_back({o, o->id()});
  if (isResetParent) o->transform().setParent(PoolTrans(), true);
  o->setActive(false);
  return o;
}

std::size_t ObjectPool::IdleCount(std::string_view copyName) const {
  const auto it = poolDic.find(copyName);
  // Counts live copies only; entries of destroyed ones stay listed until GetGO reaches them.
  return it == poolDic.end() ? 0 : static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(), Alive));
}

std::size_t ObjectPool::IdleTotal() const {
  std::size_t total = 0;
  for (const auto& [name, idle] : poolDic)
    total += static_cast<std::size_t>(std::count_if(idle.begin(), idle.end(), Alive));
  return total;
}
