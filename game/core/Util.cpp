#include "game/core/Util.h"

#include "game/core/LocalAssetMgr.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Graphic.h"
#include "engine/text/Parse.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Util {

namespace {

void SetLocalAxis(eng::Transform& t, int axis, float v) {
  eng::Vec3 p = t.localPosition();
  p[axis] = v;
  t.setLocalPosition(p);
}

void SetLocalAngle(eng::GameObject& obj, int axis, float angle) {
  eng::Vec3 e = obj.transform().localEulerAngles();
  e[axis] = angle;
  obj.transform().setLocalEulerAngles(e);
}

} // namespace

void SetPosX(eng::Transform& transform, float v) { SetLocalAxis(transform, 0, v); }
void SetPosY(eng::Transform& transform, float v) { SetLocalAxis(transform, 1, v); }
void SetPosZ(eng::Transform& transform, float v) { SetLocalAxis(transform, 2, v); }
void SetRotX(eng::GameObject& obj, float angle) { SetLocalAngle(obj, 0, angle); }
void SetRotY(eng::GameObject& obj, float angle) { SetLocalAngle(obj, 1, angle); }
void SetRotZ(eng::GameObject& obj, float angle) { SetLocalAngle(obj, 2, angle); }
void SetScale(eng::Transform& transform, float s) { transform.setLocalScale({s, s, s}); }

void SetExpandActive(eng::GameObject* obj, bool isActive) {
  if (obj && obj->activeSelf() != isActive) obj->setActive(isActive);
}

void SetTextFormat(eng::ui::Text* text, std::string_view str, std::initializer_list<eng::text::Arg> objs) {
  if (!text) return;
  std::string failure;
  if (auto formatted = eng::text::tryFormat(str, objs, &failure)) {
    text->setText(std::move(*formatted));
    return;
  }
  eng::log::error("SetTextFormat \"" + std::string(str) + "\": " + failure);
  text->setText(std::string(str));
}

void SetText(eng::ui::Text* text, float value) {
  if (text) text->setText(eng::text::toString(value));
}

void SetText(eng::ui::Text* text, int year, int month, int day) {
  if (text) text->setText(eng::text::format("{0}-{1}-{2}", {year, month, day}));
}

void SetSprite(eng::ui::Image* image, std::string_view spriteName, std::string_view atlasName, bool setNative) {
  if (!image) return;
  if (!LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName)) {
    eng::log::error("Sprite is null " + std::string(atlasName) + "/" + std::string(spriteName));
    image->setSprite(std::string(atlasName), {});
    return;
  }
  image->setSprite(std::string(atlasName), std::string(spriteName));
  if (setNative) image->setNativeSize();
}

bool TryDoubleParse(std::string_view str, double& value) {
  std::string failure;
  if (const auto parsed = eng::text::parseDouble(str, &failure)) {
    value = *parsed;
    return true;
  }
  value = 0.0;
  eng::log::error(std::string(str) + " Error:" + failure);
  return false;
}

double ClampAmount(double value, double current) {
  if (std::isnan(value)) {
    eng::log::error("An amount that is not a number was dropped; the amount stays at " + eng::text::toString(current));
    return current;
  }
  return std::clamp(value, 0.0, std::numeric_limits<double>::max());
}

} // namespace Util
