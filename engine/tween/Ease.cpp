/*
 * Maps a tween's linear progress to eased progress. Input is clamped first, so a time slightly
 * past either end still gives the curve's end value.
 */
#include "engine/tween/Ease.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace eng::tw {

float evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float halfPi = glm::half_pi<float>();
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * halfPi);
    case Ease::OutSine: return std::sin(t * halfPi);
    case Ease::InOutSine: return -(std::cos(glm::pi<float>() * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    // Two parabolas that meet at 0.5; for t = 0.75, u is 0.5 and the result 0.875.
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.0f * t * t;
      const float u = -2.0f * t + 2.0f;
      return 1.0f - u * u / 2.0f;
    }
  }
  return t;
}

} // namespace eng::tw
