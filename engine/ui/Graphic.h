// Graphics: what an interface element draws (images, raw textures, text), each a touch target unless
// told otherwise. Colours multiply down: the graphic's colour, its button tint, the opacity groups above.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"

#include <string>

namespace eng::ui {

class Canvas;
class SpriteLookup;
class TextMeasurer;

// From an element's own space to screen pixels.
struct ScreenMapping {
  Mat4 toScreen{1.0f};            // screen canvases
  Mat4 toWorld{1.0f};             // world canvases, projected by the canvas
  const Canvas* world = nullptr;
  Vec2 map(Vec2 local) const;
};

// One graphic as the UI pass hands it over for drawing.
struct DrawNode {
  RectF rect;                 // in the element's own space
  ScreenMapping mapping;
  float alpha = 1.0f;         // opacity groups above
  bool clipped = false;
  RectF clip;
  Vec2 offset{0.0f};          // a shadow's displacement, in the element's units
  const Color* colorOverride = nullptr;
};

struct DrawContext {
  UiDrawList& out;
  const SpriteLookup& sprites;
  const TextMeasurer& measurer;
};

class Graphic : public Component {
public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  void setAlpha(float a) { color_.a = a; }
  void setRgb(Color c) { color_ = Color{c.r, c.g, c.b, color_.a}; }  // keeps the alpha
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }  // set by a button for its pressed and disabled looks

  bool raycastTarget = true;
  int depth() const { return depth_; }  // place in the last drawing order; -1 until drawn

  virtual void draw(const DrawContext& ctx, const DrawNode& node) const = 0;
  void load(const Json& fields) override;

protected:
  Color finalColor(const DrawNode& node) const;
  void emitQuad(const DrawContext& ctx, const DrawNode& node, const std::array<Vec2, 4>& local,
                const std::array<Vec2, 4>& uvs, Color c, const std::string& atlas, const std::string& sprite) const;

private:
  friend class UiPass;
  Color color_;
  Color tint_;
  int depth_ = -1;
};

class Image final : public Graphic {
public:
  enum class Type { Simple, Sliced, Filled };
  enum class Fill { Horizontal, Vertical, Radial360 };
  Type type = Type::Simple;
  Fill fill = Fill::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f);
  // An image with no sprite is a plain coloured rectangle; one whose sprite the atlas lacks shows nothing.
  const std::string& atlas() const { return atlas_; }
  const std::string& spriteName() const { return sprite_; }
  void setSprite(std::string atlas, std::string sprite);
  void clearSprite() { setSprite({}, {}); }
  void setNativeSize();  // the element takes the sprite's size in pixels

  void draw(const DrawContext& ctx, const DrawNode& node) const override;
  void load(const Json& fields) override;

private:
  std::string atlas_;
  std::string sprite_;
  float fillAmount_ = 1.0f;
};

// A whole texture (or part of it) by name.
class RawImage final : public Graphic {
public:
  std::string texture;
  Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height
  void draw(const DrawContext& ctx, const DrawNode& node) const override;
  void load(const Json& fields) override;
};

class Text final : public Graphic {
public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  std::string font;
  float fontSize = 24.0f;
  TextAlign align = TextAlign::UpperLeft;
  float lineSpacing = 1.0f;
  bool wrap = true;
  bool bestFit = false;  // shrinks down to minSize until the text fits its box
  float minSize = 10.0f;

  void draw(const DrawContext& ctx, const DrawNode& node) const override;
  void load(const Json& fields) override;

private:
  std::string text_;
};

// Draws the graphic on the same object once more beneath it, displaced and in its own colour.
class Shadow final : public Component {
public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 distance{1.0f, -1.0f};
  void load(const Json& fields) override;
};

} // namespace eng::ui
