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
  const float tx = std::fabs(dir.x) > 1e-6f ? (r.w / 2) / std::fabs(dir.x) : INFINITY;
  const float ty = std::fabs(dir.y) > 1e-6f ? (r.h / 2) / std::fabs(dir.y) : INFINITY;
  return centre + dir * std::min(tx, ty);
}

TextAlign alignFromName(const std::string& name) {
  static constexpr const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  for (int i = 0; i < 9; ++i)
    if (name == names[i]) return static_cast<TextAlign>(i);
  log::warning("unknown text alignment '" + name + "'");
  return TextAlign::UpperLeft;
}

} // namespace

Vec2 ScreenMapping::map(Vec2 local) const {
  if (world) return world->project(Vec3(toWorld * Vec4(local, 0.0f, 1.0f)));
  return Vec2(toScreen * Vec4(local, 0.0f, 1.0f));
}

// ---- Graphic ----------------------------------------------------------------------------------------

Color Graphic::finalColor(const DrawNode& node) const {
  if (node.colorOverride) {
    Color c = *node.colorOverride;
    c.a *= color_.a * tint_.a * node.alpha;
    return c;
  }
  return Color{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * node.alpha};
}

void Graphic::emitQuad(const DrawContext& ctx, const DrawNode& node, const std::array<Vec2, 4>& local,
                       const std::array<Vec2, 4>& uvs, Color c, const std::string& atlas, const std::string& sprite) const {
  UiQuad q;
  for (int i = 0; i < 4; ++i) q.corners[i] = node.mapping.map(local[i] + node.offset);
  q.uvs = uvs;
  q.color = c;
  q.atlas = atlas;
  q.sprite = sprite;
  q.clipped = node.clipped;
  q.clip = node.clip;
  ctx.out.items.emplace_back(std::move(q));
}

void Graphic::load(const Json& f) {
  color_ = json::getColor(f, "color", color_);
  raycastTarget = json::getBool(f, "raycastTarget", raycastTarget);
}

// ---- Image ------------------------------------------------------------------------------------------

void Image::setFillAmount(float f) { fillAmount_ = f >= 0.0f ? std::min(f, 1.0f) : 0.0f; }  // NaN reads as empty

void Image::setSprite(std::string atlas, std::string sprite) {
  atlas_ = std::move(atlas);
  sprite_ = std::move(sprite);
}

void Image::setNativeSize() {
  if (sprite_.empty()) return;
  const auto info = sprites().find(atlas_, sprite_);
  UiTransform* rect = gameObject().getComponent<UiTransform>();
  if (!info || !rect) return;
  rect->setSize(info->size);
}

void Image::draw(const DrawContext& ctx, const DrawNode& node) const {
  SpriteInfo sprite;
  if (!sprite_.empty()) {
    const auto found = ctx.sprites.find(atlas_, sprite_);
    if (!found) return;
    sprite = *found;
  }
  const Color c = finalColor(node);
  const RectF& r = node.rect;
  const auto quad = [&](const RectF& part, const RectF& uvSpace, const Vec4& uv) {
    if (part.w > 0 && part.h > 0) emitQuad(ctx, node, cornersOf(part), uvsOf(uv, part, uvSpace), c, atlas_, sprite_);
  };

  if (type == Type::Sliced && !sprite_.empty() && sprite.border != Vec4(0.0f)) {
    // borders keep their pixel size; a rectangle too small for them shrinks them evenly
    Vec4 b = sprite.border;
    const float sx = b.x + b.z > r.w && b.x + b.z > 0 ? r.w / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > r.h && b.y + b.w > 0 ? r.h / (b.y + b.w) : 1.0f;
    b *= Vec4(sx, sy, sx, sy);
    const float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
    const Vec2 px = sprite.size;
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
  if (type != Type::Filled || fillAmount_ >= 1.0f) {
    quad(r, r, sprite.uv);
    return;
  }
  if (fillAmount_ <= 0.0f) return;
  if (fill == Fill::Horizontal) {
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
  const float startAngles[4] = {-pi / 2, 0.0f, pi / 2, pi};
  const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
  const float sweep = 2 * pi * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
  std::vector<float> angles{start};
  const float cornerAngles[4] = {std::atan2(r.h, r.w), pi - std::atan2(r.h, r.w), -pi + std::atan2(r.h, r.w), -std::atan2(r.h, r.w)};
  std::vector<float> inside;
  for (float a : cornerAngles)
    for (int turn = -2; turn <= 2; ++turn) {
      const float t = a + 2 * pi * static_cast<float>(turn);
      if ((sweep < 0 && t < start && t > start + sweep) || (sweep > 0 && t > start && t < start + sweep)) inside.push_back(t);
    }
  std::sort(inside.begin(), inside.end());
  if (sweep < 0) std::reverse(inside.begin(), inside.end());
  angles.insert(angles.end(), inside.begin(), inside.end());
  angles.push_back(start + sweep);
  const Vec2 centre(r.x + r.w / 2, r.y + r.h / 2);
  const auto uvOf = [&](Vec2 p) { return uvAt(sprite.uv, {(p.x - r.x) / r.w, (p.y - r.y) / r.h}); };
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    const Vec2 a = edgePoint(r, angles[i]), b = edgePoint(r, angles[i + 1]);
    emitQuad(ctx, node, {centre, a, b, b}, {uvOf(centre), uvOf(a), uvOf(b), uvOf(b)}, c, atlas_, sprite_);
  }
}

void Image::load(const Json& f) {
  Graphic::load(f);
  atlas_ = json::getString(f, "atlas", atlas_);
  sprite_ = json::getString(f, "sprite", sprite_);
  const std::string t = json::getString(f, "imageType", "simple");
  type = t == "sliced" ? Type::Sliced : t == "filled" ? Type::Filled : Type::Simple;
  const std::string m = json::getString(f, "fillMethod", "horizontal");
  fill = m == "vertical" ? Fill::Vertical : m == "radial" ? Fill::Radial360 : Fill::Horizontal;
  fillOrigin = json::getInt(f, "fillOrigin", fillOrigin);
  fillClockwise = json::getBool(f, "fillClockwise", fillClockwise);
  setFillAmount(json::getFloat(f, "fillAmount", fillAmount_));
}

// ---- RawImage ---------------------------------------------------------------------------------------

void RawImage::draw(const DrawContext& ctx, const DrawNode& node) const {
  const Vec4 uv(uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w);
  emitQuad(ctx, node, cornersOf(node.rect), uvsOf(uv, node.rect, node.rect), finalColor(node), std::string(), texture);
}

void RawImage::load(const Json& f) {
  Graphic::load(f);
  texture = json::getString(f, "texture", texture);
  uvRect = json::getVec4(f, "uvRect", uvRect);
}

// ---- Text -------------------------------------------------------------------------------------------

void Text::draw(const DrawContext& ctx, const DrawNode& node) const {
  if (text_.empty()) return;
  auto corners = cornersOf(node.rect);
  for (Vec2& p : corners) p = node.mapping.map(p + node.offset);
  UiTextRun run;
  run.box = RectF::bounds(corners);
  const float pixelsPerUnit = node.rect.h > 0 ? glm::length(corners[1] - corners[0]) / node.rect.h : 1.0f;
  const TextMeasurer& m = ctx.measurer;

  float size = fontSize * pixelsPerUnit;
  const float smallest = std::min(minSize, fontSize) * pixelsPerUnit;
  std::vector<std::string> lines;
  while (true) {
    lines = m.breakLines(text_, size, wrap ? run.box.w : 0.0f);
    if (!bestFit || size <= smallest) break;
    bool fits = static_cast<float>(lines.size()) * m.lineHeight(size) * lineSpacing <= run.box.h;
    for (const std::string& l : lines) fits = fits && m.width(l, size) <= run.box.w;
    if (fits) break;
    size = std::max(size - pixelsPerUnit, smallest);
  }
  run.fontSize = size;
  run.lineHeight = m.lineHeight(size) * lineSpacing;
  run.color = finalColor(node);
  run.align = align;
  run.font = font;
  run.clipped = node.clipped;
  run.clip = node.clip;

  const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
  const float blockHeight = run.lineHeight * static_cast<float>(lines.size());
  float top = row == 0 ? run.box.yMax() : row == 1 ? run.box.y + (run.box.h + blockHeight) / 2 : run.box.y + blockHeight;
  for (std::string& l : lines) {
    const float w = m.width(l, size);
    const float left = column == 0 ? run.box.x : column == 1 ? run.box.x + (run.box.w - w) / 2 : run.box.xMax() - w;
    run.lines.push_back({std::move(l), {left, top}, w});
    top -= run.lineHeight;
  }
  ctx.out.items.emplace_back(std::move(run));
}

void Text::load(const Json& f) {
  Graphic::load(f);
  text_ = json::getString(f, "text", text_);
  font = json::getString(f, "font", font);
  fontSize = json::getFloat(f, "fontSize", fontSize);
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
