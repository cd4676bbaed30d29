/*
 * Turns images, raw images and texts into coloured quads in screen pixels and hands them to the
 * draw list. The way in is appendTo(), which asks drawnAsIs() whether the quads kept from an
 * earlier call still hold and runs the type's draw() only when they do not. Changes are found by
 * comparison: fieldsChanged() checks the fields against a snapshot, and lookChanged() turns a
 * difference into a new look number. A graphic and its shadow keep separate quads but share that
 * number.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTransform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {

std::array<Vec2, 4> cornersOf(const RectF& r) { return {Vec2(r.x, r.y), Vec2(r.x, r.yMax()), Vec2(r.xMax(), r.yMax()), Vec2(r.xMax(), r.y)}; }

Vec2 uvAt(const Vec4& uv, Vec2 fraction) { return {uv.x + (uv.z - uv.x) * fraction.x, uv.y + (uv.w - uv.y) * fraction.y}; }

// Maps part's corners to texture coordinates by their place within whole: the right half of whole
// gets the right half of uv. A side of zero length gives fraction 0 instead of a division by zero.
std::array<Vec2, 4> uvsOf(const Vec4& uv, const RectF& part, const RectF& whole) {
  std::array<Vec2, 4> out;
  const auto c = cornersOf(part);
  for (int i = 0; i < 4; ++i)
    out[i] = uvAt(uv, {whole.w > 0 ? (c[i].x - whole.x) / whole.w : 0.0f, whole.h > 0 ? (c[i].y - whole.y) / whole.h : 0.0f});
  return out;
}

// Where a ray from the rectangle's centre at angle a (radians, 0 = right, counter-clockwise) leaves it.
Vec2 edgePoint(const RectF& r, float a) {
  const Vec2 centre(r.x + r.w / 2, r.y + r.h / 2);
  const Vec2 dir(std::cos(a), std::sin(a));
  // Distances along the ray to the vertical and horizontal sides; the nearer one is where it
  // leaves. A ray parallel to a pair of sides gets infinity, so the other pair decides: at angle 0
  // in a 100 by 50 rectangle, tx is 50 and wins.
  const float tx = std::fabs(dir.x) > 1e-6f ? (r.w / 2) / std::fabs(dir.x) : INFINITY;
  const float ty = std::fabs(dir.y) > 1e-6f ? (r.h / 2) / std::fabs(dir.y) : INFINITY;
  return centre + dir * std::min(tx, ty);
}

TextAlign alignFromName(const std::string& name) {
  // Must stay in the order of TextAlign, because the index is cast straight to the enum.
  static constexpr const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  for (int i = 0; i < 9; ++i)
    if (name == names[i]) return static_cast<TextAlign>(i);
  log::warning("unknown text alignment '" + name + "'");
  return TextAlign::UpperLeft;
}

} // namespace

// ---- Graphic ----------------------------------------------------------------------------------------

Color Graphic::finalColor(const DrawNode& node) const {
  if (node.colorOverride) {
    Color c = *node.colorOverride;
    // An override replaces the hue but not the opacity, so what is drawn with it still fades along
    // with the graphic and its groups.
    c.a *= color_.a * tint_.a * node.alpha;
    return c;
  }
  return Color{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * node.alpha};
}

void Graphic::addQuad(Quads& out, const DrawNode& node, const std::array<Vec2, 4>& local, const std::array<Vec2, 4>& uvs,
                      Color c) {
  for (int i = 0; i < 4; ++i) out.vertices.push_back({node.mapping->map(local[i] + node.offset), uvs[i], c});
}

// Reports a change once, because the snapshots are updated as they are compared. The look number
// lasts longer: the graphic's quads and its shadow's each compare it with their own copy, so both
// notice a change that only one call reported.
bool Graphic::lookChanged() const {
  bool changed = fieldsChanged();
  if (color_ != seenColor_ || tint_ != seenTint_) {
    seenColor_ = color_;
    seenTint_ = tint_;
    changed = true;
  }
  if (changed) ++look_;
  return changed;
}

// Tells whether the kept quads can be used again. Placement 0 never matches, so such a node is
// drawn afresh each time. The clip and the override colour are compared only when in use, as stale
// values there do not affect the result.
bool Graphic::drawnAsIs(const DrawContext& ctx, const DrawNode& node, bool shadow) const {
  lookChanged();
  const Drawn& d = shadow ? drawn_.shadow : drawn_.mine;
  const bool overridden = node.colorOverride != nullptr;
  return d.valid && node.placement != 0 && d.placement == node.placement && d.look == look_ && d.supplies == ctx.supplies &&
         d.alpha == node.alpha && d.clipped == node.clipped && (!node.clipped || d.clip == node.clip) &&
         d.offset == node.offset && d.overridden == overridden && (!overridden || d.overrideColor == *node.colorOverride);
}

void Graphic::appendTo(const DrawContext& ctx, const DrawNode& node, bool shadow) const {
  Drawn& d = shadow ? drawn_.shadow : drawn_.mine;
  if (!drawnAsIs(ctx, node, shadow)) {
    // The state is reset as well as the vertices, since a draw() may return early or leave the
    // material and texture at their defaults. A draw that yields no quads is kept too: an image
    // whose sprite is not found stays empty until one of the compared values changes.
    d.quads.vertices.clear();
    d.quads.state = UiDraw{};
    d.quads.state.clipped = node.clipped;
    d.quads.state.clip = node.clip;
    draw(ctx, node, d.quads);
    d.valid = true;
    d.look = look_;
    d.supplies = ctx.supplies;
    d.placement = node.placement;
    d.alpha = node.alpha;
    d.clipped = node.clipped;
    d.clip = node.clip;
    d.offset = node.offset;
    d.overridden = node.colorOverride != nullptr;
    d.overrideColor = d.overridden ? *node.colorOverride : Color{};
  }
  ctx.out.add(d.quads.state, d.quads.vertices);
}

void Graphic::load(const Json& f) {
  color_ = json::getColor(f, "color", color_);
  raycastTarget = json::getBool(f, "raycastTarget", raycastTarget);
}

// ---- Image ------------------------------------------------------------------------------------------

void Image::setFillAmount(float f) { fillAmount_ = f >= 0.0f ? std::min(f, 1.0f) : 0.0f; }  // NaN reads as empty

void Image::setSprite(std::string atlas, std::string sprite) {
  // Setting the same names again leaves the version alone, so quads already built stay usable.
  if (atlas == atlas_ && sprite == sprite_) return;
  atlas_ = std::move(atlas);
  sprite_ = std::move(sprite);
  ++spriteVersion_;
}

// Leaves the size as it is when there is no sprite name, the sprite is not found or the object has
// no UiTransform.
void Image::setNativeSize() {
  if (sprite_.empty()) return;
  const auto info = sprites().find(atlas_, sprite_);
  UiTransform* rect = gameObject().getComponent<UiTransform>();
  if (!info || !rect) return;
  rect->setSize(info->size);
}

bool Image::fieldsChanged() const {
  const Look now{type, fill, fillOrigin, fillClockwise, fillAmount_, spriteVersion_};
  if (now == seen_) return false;
  seen_ = now;
  return true;
}

void Image::draw(const DrawContext& ctx, const DrawNode& node, Quads& out) const {
  SpriteInfo sprite;
  const bool textured = !sprite_.empty();
  if (textured) {
    const auto found = ctx.sprites.find(atlas_, sprite_);
    if (!found) return;
    sprite = *found;
  }
  const Color c = finalColor(node);
  out.state.material = textured ? UiMaterial::Textured : UiMaterial::Plain;
  out.state.texture = textured ? sprite.texture : 0;
  // Counts as opaque only with full alpha and, when textured, a sprite that is itself opaque.
  out.state.blended = c.a < 1.0f || (textured && !sprite.opaque);
  const RectF& r = node.rect;
  // Cuts one quad out of the image, with uv spread over uvSpace. Empty parts are dropped here, so
  // the callers below need not check for them.
  const auto quad = [&](const RectF& part, const RectF& uvSpace, const Vec4& uv) {
    if (part.w > 0 && part.h > 0) addQuad(out, node, cornersOf(part), uvsOf(uv, part, uvSpace), c);
  };

  if (type == Type::Sliced && textured && sprite.border != Vec4(0.0f)) {
    // borders keep their pixel size; a rectangle too small for them shrinks them evenly
    Vec4 b = sprite.border;
    // Borders are left, bottom, right, top. With 20 on the left and 20 on the right in a width of
    // 30, sx is 30 / 40 = 0.75: each border becomes 15 wide and the middle column vanishes.
    const float sx = b.x + b.z > r.w && b.x + b.z > 0 ? r.w / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > r.h && b.y + b.w > 0 ? r.h / (b.y + b.w) : 1.0f;
    b *= Vec4(sx, sy, sx, sy);
    const float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
    const Vec2 px = sprite.size;
    // Taken from the unshrunk borders, so a squeezed corner still shows its whole piece of the
    // sprite. A border of 20 on a sprite 100 wide gives 0, 0.2, 0.8, 1.
    const float us[4] = {0, sprite.border.x / px.x, 1 - sprite.border.z / px.x, 1};
    const float vs[4] = {0, sprite.border.y / px.y, 1 - sprite.border.w / px.y, 1};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const RectF part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        const Vec4 uv(uvAt(sprite.uv, {us[i], vs[j]}), uvAt(sprite.uv, {us[i + 1], vs[j + 1]}));
        quad(part, part, uv);
      }
    return;
  }
  // Also reached by sliced images without a texture or borders, which are drawn as one plain quad.
  if (type != Type::Filled || fillAmount_ >= 1.0f) {
    quad(r, r, sprite.uv);
    return;
  }
  if (fillAmount_ <= 0.0f) return;
  if (fill == Fill::Horizontal) {
    // The whole rectangle stays the uv space, so the image is uncovered, not squeezed. At a width
    // of 100 and an amount of 0.25, origin 1 shows the rightmost 25 units.
    const float w = r.w * fillAmount_;
    quad({fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.h}, r, sprite.uv);
    return;
  }
  if (fill == Fill::Vertical) {
    const float h = r.h * fillAmount_;
    quad({r.x, fillOrigin == 1 ? r.yMax() - h : r.y, r.w, h}, r, sprite.uv);
    return;
  }
  // Radial: a fan of triangles from the centre, through every corner the swept angle passes.
  const float pi = glm::pi<float>();
  // Origins 0 to 3 start at the bottom, right, top and left; clamping keeps other values inside
  // the array.
  const float startAngles[4] = {-pi / 2, 0.0f, pi / 2, pi};
  const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
  const float sweep = 2 * pi * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
  std::vector<float> angles{start};
  // The corners as seen from the centre: top-right, top-left, bottom-left, bottom-right, each
  // within one turn around 0.
  const float cornerAngles[4] = {std::atan2(r.h, r.w), pi - std::atan2(r.h, r.w), -pi + std::atan2(r.h, r.w), -std::atan2(r.h, r.w)};
  std::vector<float> inside;
  for (float a : cornerAngles)
    for (int turn = -2; turn <= 2; ++turn) {
      // A sweep can run past that turn, so each corner is also tried whole turns away. In a
      // square, a quarter counter-clockwise from the left covers 180° to 270°; the bottom-left
      // corner at -135° is found there as 225°. Corners exactly at either end are left out, as
      // they would only add an empty triangle.
      const float t = a + 2 * pi * static_cast<float>(turn);
      if ((sweep < 0 && t < start && t > start + sweep) || (sweep > 0 && t > start && t < start + sweep)) inside.push_back(t);
    }
  std::sort(inside.begin(), inside.end());
  // The angles must follow the direction of the sweep, or neighbouring entries would not bound
  // neighbouring triangles.
  if (sweep < 0) std::reverse(inside.begin(), inside.end());
  angles.insert(angles.end(), inside.begin(), inside.end());
  angles.push_back(start + sweep);
  const Vec2 centre(r.x + r.w / 2, r.y + r.h / 2);
  const auto uvOf = [&](Vec2 p) { return uvAt(sprite.uv, {(p.x - r.x) / r.w, (p.y - r.y) / r.h}); };
  // Each pair of angles makes one triangle. Without the corners between them its outer edge would
  // cut straight across the rectangle's corner. Half a square, clockwise from the bottom, has
  // angles -90°, -135°, -225° and -270°, hence three triangles.
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    const Vec2 a = edgePoint(r, angles[i]), b = edgePoint(r, angles[i + 1]);
    // The list takes quads only, so the last point is repeated and the second triangle has no
    // area.
    addQuad(out, node, {centre, a, b, b}, {uvOf(centre), uvOf(a), uvOf(b), uvOf(b)}, c);
  }
}

void Image::load(const Json& f) {
  Graphic::load(f);
  atlas_ = json::getString(f, "atlas", atlas_);
  sprite_ = json::getString(f, "sprite", sprite_);
  const std::string t = json::getString(f, "imageType", "simple");
  // A missing or unknown type gives Simple, and a missing or unknown fill method Horizontal,
  // whatever was set before; the other fields keep their present value when absent.
  type = t == "sliced" ? Type::Sliced : t == "filled" ? Type::Filled : Type::Simple;
  const std::string m = json::getString(f, "fillMethod", "horizontal");
  fill = m == "vertical" ? Fill::Vertical : m == "radial" ? Fill::Radial360 : Fill::Horizontal;
  fillOrigin = json::getInt(f, "fillOrigin", fillOrigin);
  fillClockwise = json::getBool(f, "fillClockwise", fillClockwise);
  setFillAmount(json::getFloat(f, "fillAmount", fillAmount_));
}

// ---- RawImage ---------------------------------------------------------------------------------------

bool RawImage::fieldsChanged() const {
  if (texture == seenTexture_ && uvRect == seenUvRect_) return false;
  seenTexture_ = texture;
  seenUvRect_ = uvRect;
  return true;
}

void RawImage::draw(const DrawContext& ctx, const DrawNode& node, Quads& out) const {
  const Color c = finalColor(node);
  if (!texture.empty()) {
    const auto found = ctx.sprites.texture(texture);
    if (!found) return;
    out.state.material = UiMaterial::Textured;
    out.state.texture = found->id;
    out.state.blended = c.a < 1.0f || !found->opaque;
  } else {
    out.state.blended = c.a < 1.0f;
  }
  // uvRect holds a corner and a size, while uvAt() wants two corners: {0.25, 0.5, 0.5, 0.5}
  // becomes (0.25, 0.5) to (0.75, 1).
  const Vec4 uv(uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w);
  addQuad(out, node, cornersOf(node.rect), uvsOf(uv, node.rect, node.rect), c);
}

void RawImage::load(const Json& f) {
  Graphic::load(f);
  texture = json::getString(f, "texture", texture);
  uvRect = json::getVec4(f, "uvRect", uvRect);
}

// ---- Text -------------------------------------------------------------------------------------------

void Text::setText(std::string text) {
  if (text == text_) return;  // views refresh their texts every frame; the same words keep their layout
  text_ = std::move(text);
  ++textVersion_;
}

bool Text::fieldsChanged() const {
  if (seen_.text == textVersion_ && seen_.font == font && seen_.fontSize == fontSize && seen_.align == align &&
      seen_.lineSpacing == lineSpacing && seen_.wrap == wrap && seen_.bestFit == bestFit && seen_.minSize == minSize)
    return false;
  seen_ = Look{textVersion_, font, fontSize, align, lineSpacing, wrap, bestFit, minSize};
  // Counts only changes that affect the layout. A new colour raises the look number but not this
  // one, so the quads are rebuilt from the lines and glyphs already placed.
  ++style_;
  return true;
}

// Breaks the text into lines and places its glyphs, in screen pixels relative to the box's top
// left. The result is kept until the style, the measurer's generation, the supplies, the box or
// the scale differs. The style number is current because appendTo() has run lookChanged() before
// draw().
void Text::layOut(const DrawContext& ctx, Vec2 box, float pixelsPerUnit) const {
  const TextMeasurer& m = ctx.measurer;
  Layout& l = laidOut_;
  if (l.valid && l.style == style_ && l.generation == m.generation() && l.supplies == ctx.supplies && l.box == box &&
      l.pixelsPerUnit == pixelsPerUnit)
    return;
  l.valid = true;
  l.style = style_;
  l.generation = m.generation();
  l.supplies = ctx.supplies;
  l.box = box;
  l.pixelsPerUnit = pixelsPerUnit;

  float size = fontSize * pixelsPerUnit;
  // A minimum above the font size is lowered to it, so best fit only ever shrinks text.
  const float smallest = std::min(minSize, fontSize) * pixelsPerUnit;
  std::vector<std::string> lines;
  while (true) {
    lines = m.breakLines(text_, size, wrap ? box.x : 0.0f);
    if (!bestFit || size <= smallest) break;
    // Both directions are checked, even with wrapping on, because a line may still come out wider
    // than the box.
    bool fits = static_cast<float>(lines.size()) * m.lineHeight(size) * lineSpacing <= box.y;
    for (const std::string& line : lines) fits = fits && m.width(line, size) <= box.x;
    if (fits) break;
    // Goes down one canvas unit at a time: font size 20, minimum 10 and 2 pixels per unit try 40,
    // 38 and so on to 20 pixels. The smallest size is taken even if the text does not fit.
    size = std::max(size - pixelsPerUnit, smallest);
  }
  l.fontSize = size;
  l.ascent = m.ascent(size);
  const float lineHeight = m.lineHeight(size) * lineSpacing;
  // Relies on the enum's order, three columns to a row: MiddleRight is 5, so column 2 and row 1.
  const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // Zero is the box's top and y points up, so lower lines are negative. A block 40 high centred in
  // a box of 100 starts at (40 - 100) / 2 = -30. A block taller than the box sticks out evenly at
  // both ends.
  float top = row == 0 ? 0.0f : row == 1 ? (blockHeight - box.y) / 2 : blockHeight - box.y;
  l.lines.clear();
  l.glyphs.clear();
  for (std::string& text : lines) {
    const float w = m.width(text, size);
    const float left = column == 0 ? 0.0f : column == 1 ? (box.x - w) / 2 : box.x - w;
    // All lines share one glyph array; each remembers its first glyph and count, so the array must
    // only grow while lines are added.
    const std::size_t first = l.glyphs.size();
    m.placeGlyphs(text, size, l.glyphs);
    l.lines.push_back({std::move(text), {left, top}, w, first, l.glyphs.size() - first});
    top -= lineHeight;
  }
}

void Text::draw(const DrawContext& ctx, const DrawNode& node, Quads& out) const {
  if (text_.empty()) return;
  auto corners = cornersOf(node.rect);
  for (Vec2& p : corners) p = node.mapping->map(p + node.offset);
  // Text is set upright within the bounds of the mapped corners, so a rotated rectangle gives a
  // larger box, not rotated glyphs.
  const RectF box = RectF::bounds(corners);
  // Measured along the mapped left edge: a height of 50 units covering 100 pixels gives 2. A
  // rectangle without height falls back to 1.
  const float pixelsPerUnit = node.rect.h > 0 ? glm::length(corners[1] - corners[0]) / node.rect.h : 1.0f;
  layOut(ctx, {box.w, box.h}, pixelsPerUnit);
  const Vec2 topLeft(box.x, box.yMax());
  // A pass with an override colour, such as a shadow's, does not move the position that
  // shownLines() reports.
  if (!node.colorOverride) shownAt_ = topLeft;

  const Color c = finalColor(node);
  out.state.material = UiMaterial::Textured;
  out.state.texture = ctx.measurer.glyphTexture();
  for (const Line& line : laidOut_.lines) {
    // Each glyph lands on whole pixels, so that its texels meet the screen's and stay sharp.
    const Vec2 baseline = topLeft + line.topLeft - Vec2(0.0f, laidOut_.ascent);
    for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      const GlyphBox& g = laidOut_.glyphs[i];
      // Only the lower corner is rounded; adding the unrounded size keeps the glyph from being
      // stretched by a pixel.
      const Vec2 lo = glm::round(baseline + g.offset), hi = lo + g.size;
      const std::array<Vec2, 4> at{lo, Vec2(lo.x, hi.y), hi, Vec2(hi.x, lo.y)};
      const std::array<Vec2, 4> uv{g.uvMin, Vec2(g.uvMin.x, g.uvMax.y), g.uvMax, Vec2(g.uvMax.x, g.uvMin.y)};
      for (int k = 0; k < 4; ++k) out.vertices.push_back({at[k], uv[k], c});
    }
  }
}

std::vector<Text::ShownLine> Text::shownLines() const {
  std::vector<ShownLine> out;
  // Lines are stored relative to the box, so the corner kept by draw() is added to give screen
  // pixels.
  for (const Line& line : laidOut_.lines) out.push_back({line.text, shownAt_ + line.topLeft, line.width});
  return out;
}

void Text::load(const Json& f) {
  Graphic::load(f);
  text_ = json::getString(f, "text", text_);
  // The text is written directly here, bypassing setText(), so the version must be raised by hand
  // for the layout to be redone.
  ++textVersion_;
  font = json::getString(f, "font", font);
  fontSize = json::getFloat(f, "fontSize", fontSize);
  // Looked up only when present, because an empty name would log a warning and reset the alignment
  // to UpperLeft.
  if (f.contains("align")) align = alignFromName(json::getString(f, "align", ""));
  lineSpacing = json::getFloat(f, "lineSpacing", lineSpacing);
  wrap = json::getBool(f, "wrap", wrap);
  bestFit = json::getBool(f, "bestFit", bestFit);
  minSize = json::getFloat(f, "minSize", minSize);
}

void Shadow::load(const Json& f) {
  effectColor = json::getColor(f, "color", effectColor);
  distance = json::getVec2(f, "distance", distance);
}

} // namespace eng::ui
