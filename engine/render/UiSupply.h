// What the renderer tells the UI toolkit in a window: text widths, line heights and glyphs from a
// TrueType font (advances, kerning, the CJK face for what the first face lacks, places in the glyph
// texture), and sprite sizes, borders, textures and atlas places from the sprite atlases. Headless runs
// keep the toolkit's own fixed-advance stand-ins.
#pragma once

#include "engine/ui/Sprites.h"
#include "engine/ui/TextMeasure.h"

#include <set>
#include <string>

namespace eng::render {

class Font;

class FontMeasurer final : public ui::TextMeasurer {
public:
  explicit FontMeasurer(Font& font) : font_(font) {}
  float width(std::string_view utf8, float fontSize) const override;
  float lineHeight(float fontSize) const override;
  float ascent(float fontSize) const override;
  // Glyphs are drawn at the whole pixel size nearest fontSize, placed with its advances and kerning.
  void placeGlyphs(std::string_view utf8, float fontSize, std::vector<ui::GlyphBox>& out) const override;
  ui::TextureId glyphTexture() const override;
  std::uint64_t generation() const override;

private:
  Font& font_;
};

// Sprites of "Atlas/<atlas>/"; a missing atlas or sprite is logged once and reads as absent.
// Named textures are "Textures/<name>.png" (loadTexture).
class AtlasSpriteLookup final : public ui::SpriteLookup {
public:
  std::optional<ui::SpriteInfo> find(std::string_view atlas, std::string_view sprite) const override;
  std::optional<ui::TextureInfo> texture(std::string_view name) const override;

private:
  mutable std::set<std::string, std::less<>> reported_;
};

} // namespace eng::render
