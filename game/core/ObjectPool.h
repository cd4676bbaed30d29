// Copies of object templates, handed out and taken back for reuse. Idle copies wait inactive under the
// "Pool" object, listed by copy name (template name + "(Clone)"), so a copy returns to its own template.
#pragma once

#include "game/core/Singleton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ObjectPool : public Singleton<ObjectPool> {
public:
  void Init();
  void Clear();

  eng::GameObject* Get(std::string_view prefabName, eng::Transform* parentTrans, bool isResetPos);
  eng::GameObject* Get(std::string_view prefabName, bool isResetPos);
  eng::GameObject* Get(std::string_view path, std::string_view prefabName, eng::Transform* parentTrans,
                       bool isResetPos);
  eng::GameObject* Get(std::string_view path, std::string_view prefabName, bool isResetPos);

  // Back to the idle list of its name. An object that is already idle is left as it is, so that a
  // second recycle cannot hand the same object out twice.
  eng::GameObject* Recycle(eng::GameObject* o, bool isResetParent);

  // Runs once on each template as it loads, before the first copy of it is made (location as given to
  // Get: "Factory/Factory_1_1"); the scene merges the templates' still meshes there.
  using TemplateLoaded = std::function<void(const eng::Template&, std::string_view location)>;
  void SetTemplateLoaded(TemplateLoaded hook) { templateLoaded = std::move(hook); }

  eng::Transform* GetTrans() const { return PoolTrans(); }
  eng::Transform* PoolTrans() const;

  std::size_t IdleCount(std::string_view copyName) const;
  std::size_t IdleTotal() const;

private:
  friend class Singleton<ObjectPool>;
  ObjectPool() = default;

  // An idle copy, remembered by id so that an object destroyed meanwhile is skipped, not dereferenced.
  struct Idle {
    eng::GameObject* object;
    std::uint64_t id;
  };
  eng::GameObject* GetGO(const std::string_view* path, std::string_view prefabName, eng::Transform* parent,
                         bool isResetPos);
  static bool Alive(const Idle& idle);
  const std::string& CopyName(std::string_view prefabName);

  std::map<std::string, std::vector<Idle>, std::less<>> poolDic;
  // Each template's copy name, made once: products and pop-ups are handed out many times a second.
  std::map<std::string, std::string, std::less<>> copyNames;
  std::map<std::string, std::shared_ptr<const eng::Template>, std::less<>> GODic;
  std::map<std::string, std::vector<Idle>, std::less<>> allPoolDic;
  TemplateLoaded templateLoaded;
  eng::GameObject* poolObject = nullptr;
  std::uint64_t poolObjectId = 0;
};
