// What the UI hands the renderer each frame: canvases of quads and texts in screen pixels (origin
// bottom-left, y up). Canvases draw by sorting layer, then sorting order (ties: in the order given);
// inside a canvas, elements draw in list order.
#pragma once

#include "engine/render/TextLayout.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng::render {

class Font;
class Texture;
struct Sprite;

struct ScreenRect {
  Vec2 min{0.0f}, max{0.0f};
  Vec2 size() const { return max - min; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct UiQuad {
  std::array<Vec2, 4> corners{};  // bottom-left, bottom-right, top-right, top-left
  Vec2 uvMin{0.0f}, uvMax{1.0f};
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  const Texture* texture = nullptr;  // null: plain colour
  std::optional<ScreenRect> clip;    // drawn only inside this rectangle

  // An upright rectangle, plain or showing a sprite.
  static UiQuad rect(ScreenRect area, Color color, const Sprite* sprite = nullptr);
};

struct UiText {
  std::string text;  // UTF-8
  ScreenRect box;
  TextStyle style;
  Font* font = nullptr;  // null: the standard font
  std::optional<ScreenRect> clip;
};

using UiElement = std::variant<UiQuad, UiText>;

struct UiCanvas {
  int sortingLayer = 0;
  int sortingOrder = 0;
  std::vector<UiElement> elements;
};

} // namespace eng::render
