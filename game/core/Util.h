// One-line helpers for scene objects, texts and parsing.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>
#include <string_view>

namespace Util {

// The T component of the descendant of obj at "A/B/C", or null when the path or the component is missing.
template <class T>
T* GetChildControl(const eng::GameObject* obj, std::string_view _target) {
  return obj ? obj->findComponent<T>(_target) : nullptr;
}

template <class T>
T& AddMissingComponent(eng::GameObject& obj) {
  return obj.getOrAddComponent<T>();
}
template <class T>
T* AddMissingComponent(eng::Component* component) {
  return component ? &component->gameObject().getOrAddComponent<T>() : nullptr;
}

void SetPosX(eng::Transform& transform, float v);
void SetPosY(eng::Transform& transform, float v);
void SetPosZ(eng::Transform& transform, float v);
void SetRotX(eng::GameObject& obj, float angle);
void SetRotY(eng::GameObject& obj, float angle);
void SetRotZ(eng::GameObject& obj, float angle);
void SetScale(eng::Transform& transform, float s);
void SetExpandActive(eng::GameObject* obj, bool isActive);

// Parses invariant decimal text; on failure value is 0 and the error names the text.
bool TryDoubleParse(std::string_view str, double& value);

} // namespace Util
