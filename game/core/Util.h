// One-line helpers for scene objects, texts and parsing.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "engine/text/Format.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace eng::ui {
class Image;
class Text;
} // namespace eng::ui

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

// Sets the text to the composite format of str with objs. A malformed format (an unbalanced brace, an
// index beyond the arguments) is logged and the text shows str as it is.
void SetTextFormat(eng::ui::Text* text, std::string_view str, std::initializer_list<eng::text::Arg> objs = {});
void SetText(eng::ui::Text* text, float value);
void SetText(eng::ui::Text* text, int year, int month, int day);  // "2026-3-7": no zero padding

// Shows the picture spriteName of atlas atlasName; a missing one logs "Sprite is null atlas/name" and the
// image shows nothing. With setNative the image takes the picture's own size.
void SetSprite(eng::ui::Image* image, std::string_view spriteName, std::string_view atlasName, bool setNative);

// Parses invariant decimal text; on failure value is 0 and the error names the text.
bool TryDoubleParse(std::string_view str, double& value);

// Money after arithmetic: never negative, and a sum past the largest finite double stays at it, so that
// an amount is always one the save can hold. Not a number (only a fault upstream makes one, such as an
// infinite income times 0) is logged and leaves the current amount.
double ClampAmount(double value, double current);

} // namespace Util
