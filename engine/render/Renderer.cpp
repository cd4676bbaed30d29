#include "engine/render/Renderer.h"

namespace eng::render {
namespace {

Renderer*& installed() {
  static Renderer* r = nullptr;
  return r;
}

} // namespace

Renderer& renderer() {
  static NullRenderer headless;
  return installed() ? *installed() : headless;
}

void setRenderer(Renderer* r) { installed() = r; }

} // namespace eng::render
