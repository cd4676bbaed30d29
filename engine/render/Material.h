// Materials: colour, optional texture with offset and tiling, blending and lighting. A material is shared:
// every renderer naming it sees the same instance, so scrolling its texture offset scrolls all of them.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng::render {

class Texture;

class Material {
public:
  explicit Material(std::string materialName = {});

  std::string name;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  const Texture* texture = nullptr;
  Vec2 textureOffset{0.0f};  // in texture repeats; the shader wraps it
  Vec2 textureTiling{1.0f};
  bool transparent = false;  // alpha blended, drawn after opaque objects, back to front
  bool lit = true;           // one directional light + ambient; unlit shows the colour as it is
  Color bottomColor{1.0f, 1.0f, 1.0f, 1.0f};  // sky materials: the gradient runs from color (top) to this

  std::uint64_t id() const { return id_; }

private:
  std::uint64_t id_;
};

// The shared material of this name: made by code with addMaterial, or read once from
// "Materials/<name>.json" (fields in assets/README.md). Null, with an error line, when neither.
Material* loadMaterial(std::string_view name);
// A new shared material, or the one that already has this name.
Material& addMaterial(std::string_view name);
// What renderers without a (known) material draw with: white, lit, opaque.
Material& defaultMaterial();

} // namespace eng::render
