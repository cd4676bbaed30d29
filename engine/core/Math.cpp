#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float wrapDegrees(float d) {
  float w = std::fmod(d, 360.0f);
  if (w < 0.0f) w += 360.0f;
  if (w >= 360.0f) w -= 360.0f;  // fmod of a tiny negative can round up to 360
  // Snap values within float noise of a whole degree so that 90 reads back as 90, not 89.99999.
  const float nearest = std::round(w);
  if (std::fabs(w - nearest) < 1e-4f) w = nearest >= 360.0f ? 0.0f : nearest;
  return w;
}

} // namespace

Quat quatFromEuler(Vec3 degrees) {
  const Quat qx = glm::angleAxis(glm::radians(degrees.x), Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(glm::radians(degrees.y), Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(glm::radians(degrees.z), Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& q) {
  // m = Ry * Rx * Rz; m[col][row] in GLM.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.9999999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: put the whole turn on y
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    z = 0.0f;
    y = sx > 0 ? std::atan2(m[1][0], m[0][0]) : std::atan2(-m[1][0], m[0][0]);
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  if ((target - current > 0) == (result > target)) {  // never overshoot
    result = target;
    velocity = 0;
  }
  return result;
}

} // namespace eng
