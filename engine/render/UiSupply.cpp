/*
 * Answers the UI toolkit's questions about text and pictures from the engine's fonts, atlases and
 * textures. FontMeasurer decodes UTF-8 and uses one font for widths, glyph places and the glyph
 * texture, so they agree. AtlasSpriteLookup turns names into texture ids, sizes and uv places, and
 * returns nullopt for what cannot be found.
 */
#include "engine/render/UiSupply.h"

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

float FontMeasurer::width(std::string_view utf8, float fontSize) const {
  return lineWidth(font_, decodeUtf8(utf8), fontSize);
}

float FontMeasurer::lineHeight(float fontSize) const { return font_.lineHeight(fontSize); }

float FontMeasurer::ascent(float fontSize) const { return font_.ascent(fontSize); }

// Boxes are appended to out, which is not cleared, and are relative to a pen starting at (0, 0).
void FontMeasurer::placeGlyphs(std::string_view utf8, float fontSize, std::vector<ui::GlyphBox>& out) const {
  TextLayout line;
  appendLine(font_, decodeUtf8(utf8), fontSize, Vec2(0.0f), line);
  // The layout takes fontSize as it is, the glyph lookup a whole size: 15.6 looks up 16, while 0.3
  // rounds to 0 and is raised to 1.
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize)));
  for (const PlacedGlyph& pg : line.glyphs) {
    const Font::Glyph& g = font_.glyph(pg.codepoint, pixels);
    // A glyph without width, such as a space, has had its advance in the layout and needs no box.
    if (g.size.x <= 0.0f) continue;
    out.push_back({pg.pen + g.offset, g.size, g.uvMin, g.uvMax});
  }
}

ui::TextureId FontMeasurer::glyphTexture() const { return font_.texture().id(); }

std::uint64_t FontMeasurer::generation() const { return font_.generation(); }

std::optional<ui::SpriteInfo> AtlasSpriteLookup::find(std::string_view atlas, std::string_view sprite) const {
  const Atlas* a = loadAtlas(atlas);  // logs a missing atlas once itself
  const Sprite* s = a ? a->find(sprite) : nullptr;
  if (!s) {
    const std::string key = std::string(atlas) + "/" + std::string(sprite);
    // Every image asks again each frame; one line says it.
    if (a && reported_.insert(key).second)
      log::error("sprite '" + std::string(sprite) + "' is not in atlas '" + std::string(atlas) + "'");
    return std::nullopt;
  }
  ui::SpriteInfo info;
  info.size = s->size;
  info.border = s->border;
  // Packed as left, bottom, right, top.
  info.uv = Vec4(s->uvMin, s->uvMax);
  info.texture = a->texture().id();
  info.opaque = s->opaque;
  return info;
}

std::optional<ui::TextureInfo> AtlasSpriteLookup::texture(std::string_view name) const {
  const Texture* t = loadTexture(name);  // logs a missing texture once itself
  if (!t) return std::nullopt;
  return ui::TextureInfo{t->id(), t->opaque()};
}

} // namespace eng::render
