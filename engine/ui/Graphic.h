// Graphics: what an interface element draws (images, raw textures, text), each a touch target unless
// told otherwise. Colours multiply down: the graphic's colour, its button tint, the opacity groups above.
// A graphic keeps the quads it drew last and hands them over again while neither it nor its place on
// screen changed; a text keeps its lines and glyphs until its text, style or box changes.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/UiTransform.h"

#include <string>
#include <vector>

namespace eng::ui {

class SpriteLookup;

// One graphic as the UI pass hands it over for drawing.
struct DrawNode {
  RectF rect;                 // in the element's own space
  const ScreenMapping* mapping = nullptr;
  float alpha = 1.0f;         // opacity groups above
  bool clipped = false;
  RectF clip;
  Vec2 offset{0.0f};          // a shadow's displacement, in the element's units
  const Color* colorOverride = nullptr;
  // Names the rectangle and mapping above: the same number means the same place on screen; 0 is a
  // place never seen before.
  std::uint64_t placement = 0;
};

struct DrawContext {
  UiDrawList& out;
  const SpriteLookup& sprites;
  const TextMeasurer& measurer;
  std::uint64_t supplies = 0;  // moves when the sprite lookup or the measurer is replaced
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

  // Whether the quads drawn last for this node still stand: neither the graphic nor the node changed.
  // shadow: the copy a Shadow draws beneath the graphic.
  bool drawnAsIs(const DrawContext& ctx, const DrawNode& node, bool shadow) const;
  // Adds the graphic's quads to the draw list, made afresh unless they are drawn as is.
  void appendTo(const DrawContext& ctx, const DrawNode& node, bool shadow) const;
  void load(const Json& fields) override;

protected:
  // The quads of one graphic and the state they are drawn with.
  struct Quads {
    std::vector<UiVertex> vertices;
    UiDraw state;
  };
  virtual void draw(const DrawContext& ctx, const DrawNode& node, Quads& out) const = 0;
  // Whether what the graphic shows changed since the last call, judged by its own fields.
  virtual bool fieldsChanged() const = 0;

  Color finalColor(const DrawNode& node) const;
  static void addQuad(Quads& out, const DrawNode& node, const std::array<Vec2, 4>& local, const std::array<Vec2, 4>& uvs,
                      Color c);

private:
  friend class UiPass;
  struct Drawn {
    bool valid = false;
    std::uint64_t look = 0, supplies = 0, placement = 0;
    float alpha = 1.0f;
    bool clipped = false;
    RectF clip;
    Vec2 offset{0.0f};
    bool overridden = false;
    Color overrideColor;
    Quads quads;
  };
  // What was drawn, for the graphic itself and for its shadow; a copied graphic draws afresh.
  struct DrawnPair {
    DrawnPair() = default;
    DrawnPair(const DrawnPair&) {}
    DrawnPair& operator=(const DrawnPair&) = delete;
    Drawn mine, shadow;
  };
  bool lookChanged() const;

  Color color_;
  Color tint_;
  int depth_ = -1;
  mutable Color seenColor_, seenTint_;
  mutable std::uint64_t look_ = 1;
  mutable DrawnPair drawn_;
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

  void load(const Json& fields) override;

protected:
  void draw(const DrawContext& ctx, const DrawNode& node, Quads& out) const override;
  bool fieldsChanged() const override;

private:
  struct Look {
    Type type;
    Fill fill;
    int fillOrigin;
    bool fillClockwise;
    float fillAmount;
    std::uint64_t sprite;
    friend bool operator==(const Look&, const Look&) = default;
  };
  std::string atlas_;
  std::string sprite_;
  std::uint64_t spriteVersion_ = 0;
  float fillAmount_ = 1.0f;
  mutable Look seen_{};
};

// A whole texture (or part of it) by name.
class RawImage final : public Graphic {
public:
  std::string texture;
  Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height
  void load(const Json& fields) override;

protected:
  void draw(const DrawContext& ctx, const DrawNode& node, Quads& out) const override;
  bool fieldsChanged() const override;

private:
  mutable std::string seenTexture_;
  mutable Vec4 seenUvRect_{-1.0f};
};

class Text final : public Graphic {
public:
  const std::string& text() const { return text_; }
  void setText(std::string text);
  std::string font;
  float fontSize = 24.0f;
  TextAlign align = TextAlign::UpperLeft;
  float lineSpacing = 1.0f;
  bool wrap = true;
  bool bestFit = false;  // shrinks down to minSize until the text fits its box
  float minSize = 10.0f;

  // The lines as last drawn, placed on the screen: their top-left corners (the baseline is a font
  // ascent below) and widths in pixels, and the font size in pixels after best fit.
  struct ShownLine {
    std::string text;
    Vec2 topLeft{0.0f};
    float width = 0.0f;
  };
  std::vector<ShownLine> shownLines() const;
  float shownFontSize() const { return laidOut_.fontSize; }

  void load(const Json& fields) override;

protected:
  void draw(const DrawContext& ctx, const DrawNode& node, Quads& out) const override;
  bool fieldsChanged() const override;

private:
  struct Look {
    std::uint64_t text;
    std::string font;
    float fontSize;
    TextAlign align;
    float lineSpacing;
    bool wrap, bestFit;
    float minSize;
  };
  // Lines broken, aligned and turned into glyphs for a box of a given size in pixels; kept until the
  // text, its look, the box's size or the glyph texture changes.
  struct Line {
    std::string text;
    Vec2 topLeft{0.0f};  // from the box's top-left corner
    float width = 0.0f;
    std::size_t firstGlyph = 0, glyphCount = 0;
  };
  struct Layout {
    bool valid = false;
    std::uint64_t style = 0, generation = 0, supplies = 0;
    Vec2 box{0.0f};
    float pixelsPerUnit = 0.0f;
    float fontSize = 0.0f;
    float ascent = 0.0f;
    std::vector<Line> lines;
    std::vector<GlyphBox> glyphs;
  };
  struct LayoutCache : Layout {
    LayoutCache() = default;
    LayoutCache(const LayoutCache&) : Layout() {}
    LayoutCache& operator=(const LayoutCache&) = delete;
  };
  void layOut(const DrawContext& ctx, Vec2 box, float pixelsPerUnit) const;

  std::string text_;
  std::uint64_t textVersion_ = 0;
  mutable Look seen_{};
  mutable std::uint64_t style_ = 1;  // moves with every change of seen_
  mutable LayoutCache laidOut_;
  mutable Vec2 shownAt_{0.0f};  // the box's top-left corner on screen when last drawn
};

// Draws the graphic on the same object once more beneath it, displaced and in its own colour.
class Shadow final : public Component {
public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 distance{1.0f, -1.0f};
  void load(const Json& fields) override;
};

} // namespace eng::ui
