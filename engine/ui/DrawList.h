// What the UI hands to the renderer each frame (render::Renderer::drawUi): its quads in drawing order as
// plain numbers, ready for the GPU, which the renderer reads where they lie. Four vertices a quad, in
// screen pixels (origin bottom-left, y up), and runs of neighbouring quads that share a texture, a
// material and a clip. Sliced and filled images arrive cut into plain quads and texts as glyph quads.
// The UI rebuilds the list only when something shown changed; its version moves then.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace eng::ui {

struct RectF {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;  // x, y: bottom-left corner

  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  static RectF intersect(const RectF& a, const RectF& b);
  static RectF bounds(const std::array<Vec2, 4>& corners);
  friend bool operator==(const RectF&, const RectF&) = default;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

// A texture as the renderer numbers it (render::Texture::id()); 0 is none.
using TextureId = std::uint64_t;

// How a run of quads is shaded.
enum class UiMaterial : std::uint8_t {
  Plain,     // the vertex colour alone: no texture is read
  Textured,  // the vertex colour times the texture
};

struct UiVertex {
  Vec2 position{0.0f};
  Vec2 uv{0.0f};  // v up
  Color color{};
};

// The state a run of quads is drawn with, and where its quads lie in the list.
struct UiDraw {
  TextureId texture = 0;
  UiMaterial material = UiMaterial::Plain;
  bool blended = true;  // false: every pixel of the run is opaque, so nothing under it shows
  bool clipped = false;
  RectF clip;           // screen pixels outside which nothing of the run shows
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;

  bool sameState(const UiDraw& o) const {
    return texture == o.texture && material == o.material && blended == o.blended && clipped == o.clipped &&
           (!clipped || clip == o.clip);
  }
};

struct UiDrawList {
  // Four per quad, bottom-left, top-left, top-right, bottom-right (drawn as 0-1-2 and 0-2-3).
  std::vector<UiVertex> vertices;
  std::vector<UiDraw> draws;
  std::uint64_t version = 0;

  std::size_t quadCount() const { return vertices.size() / 4; }
  void clear() {
    vertices.clear();
    draws.clear();
  }
  // Quads (four vertices each) drawn with state's texture, material and clip: they join the last run
  // when it has the same state.
  void add(const UiDraw& state, std::span<const UiVertex> quads);
};

} // namespace eng::ui
