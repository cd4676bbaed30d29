/*
 * Small setters for scene objects, plus the parsing and bounding of amounts. The position and
 * rotation setters share two helpers that change a single axis in local space. Number failures are
 * logged here, and the caller still gets a usable value.
 */
#include "game/core/Util.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Util {

namespace {

// Reads the whole vector and writes it back, so the other two axes keep their values.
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
  // Compares the object's own flag, not its parents' state, and skips the call when nothing would
  // change.
  if (obj && obj->activeSelf() != isActive) obj->setActive(isActive);
}

bool TryDoubleParse(std::string_view str, double& value) {
  std::string failure;
  if (const auto parsed = eng::text::parseDouble(str, &failure)) {
    value = *parsed;
    return true;
  }
  // Clears value on failure, so the caller's earlier number does not survive.
  value = 0.0;
  eng::log::error(std::string(str) + " Error:" + failure);
  return false;
}

double ClampAmount(double value, double current) {
  // Tested first because std::clamp would hand NaN straight back: its comparisons are all false.
  // Otherwise -5 becomes 0 and positive infinity becomes the largest finite double.
  if (std::isnan(value)) {
    eng::log::error("An amount that is not a number was dropped; the amount stays at " + eng::text::toString(current));
    return current;
  }
  return std::clamp(value, 0.0, std::numeric_limits<double>::max());
}

} // namespace Util
