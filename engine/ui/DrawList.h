// What the UI hands to the renderer each frame (render::Renderer::drawUi): screen-space quads and text
// runs in drawing order. Screen space is in pixels, origin bottom-left, y up. Sliced and filled images
// arrive already cut into plain quads, so the renderer only maps textures; texts arrive already broken
// into lines and placed, so the renderer only draws their glyphs.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <string>
#include <variant>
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

// Corners in the order bottom-left, top-left, top-right, bottom-right.
struct UiQuad {
  std::array<Vec2, 4> corners;
  std::array<Vec2, 4> uvs;        // texture coordinates, v up, of the same corners
  Color color;
  std::string atlas;               // empty with an empty sprite: a plain coloured quad
  std::string sprite;              // atlas sprite name, or a raw texture name when atlas is empty
  bool clipped = false;
  RectF clip;                      // screen rectangle outside which nothing shows
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

struct UiTextLine {
  std::string text;   // UTF-8
  Vec2 topLeft;       // the top-left corner of the line's box; the baseline is a font ascent below
  float width = 0.0f;
};

// Text already broken into lines and placed; fontSize is in pixels after best fit.
struct UiTextRun {
  RectF box;
  std::vector<UiTextLine> lines;
  float fontSize = 0.0f;
  float lineHeight = 0.0f;
  Color color;
  TextAlign align = TextAlign::UpperLeft;
  std::string font;    // for a game with more than one face; the renderer has the standard font only
  bool clipped = false;
  RectF clip;
};

using UiDrawItem = std::variant<UiQuad, UiTextRun>;

struct UiDrawList {
  std::vector<UiDrawItem> items;
  void clear() { items.clear(); }
};

} // namespace eng::ui
