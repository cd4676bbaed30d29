/*
 * Holds the installed renderer and the scene scale in function-local statics, so both exist at
 * first use even from another static's initialiser; the installed renderer is borrowed, not owned.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng::render {
namespace {

Renderer*& installed() {
  static Renderer* r = nullptr;
  return r;
}

float& scaleSetting() {
  static float scale = 1.0f;
  return scale;
}

} // namespace

Renderer& renderer() {
  static NullRenderer headless;
  return installed() ? *installed() : headless;
}

void setRenderer(Renderer* r) { installed() = r; }

// NaN would pass through std::clamp, so anything not finite gives 1; 0.1 becomes 0.25.
void setSceneScale(float scale) { scaleSetting() = std::isfinite(scale) ? std::clamp(scale, kMinSceneScale, 1.0f) : 1.0f; }
float sceneScale() { return scaleSetting(); }

} // namespace eng::render
