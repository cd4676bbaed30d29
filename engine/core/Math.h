// Vectors, quaternions, matrices and colours used across the engine (GLM underneath).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

// Euler angles in degrees, applied z first, then x, then y (the convention of our templates).
Quat quatFromEuler(Vec3 degrees);
// Each angle in [0, 360).
Vec3 eulerFromQuat(const Quat& q);

inline constexpr float kDegToRad = 0.0174532924f;

// Critically damped approach of current to target over about smoothTime seconds, never overshooting;
// velocity carries the motion from one step to the next.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

} // namespace eng
