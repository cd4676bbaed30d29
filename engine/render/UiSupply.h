// What the renderer tells the UI toolkit in a window: text widths and line heights from a TrueType font
// (advances, kerning, the CJK face for what the first face lacks), and sprite sizes, borders and atlas
// places from the sprite atlases. Headless runs keep the toolkit's own fixed-advance stand-ins.
#pragma once

#include "engine/ui/Sprites.h"
#include "engine/ui/TextMeasure.h"

#include <set>
#include <string>

namespace eng::render {

class Font;

class FontMeasurer final : public ui::TextMeasurer {
public:
  explicit FontMeasurer(const Font& font) : font_(font) {}
  float width(std::string_view utf8, float fontSize) const override;
  float lineHeight(float fontSize) const override;

private:
  const Font& font_;
};

// Sprites of "Atlas/<atlas>/"; a missing atlas or sprite is logged once and reads as absent.
class AtlasSpriteLookup final : public ui::SpriteLookup {
public:
  std::optional<ui::SpriteInfo> find(std::string_view atlas, std::string_view sprite) const override;

private:
  mutable std::set<std::string, std::less<>> reported_;
};

} // namespace eng::render
