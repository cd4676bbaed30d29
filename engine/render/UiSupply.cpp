#include "engine/render/UiSupply.h"

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace eng::render {

float FontMeasurer::width(std::string_view utf8, float fontSize) const {
  return lineWidth(font_, decodeUtf8(utf8), fontSize);
}

float FontMeasurer::lineHeight(float fontSize) const { return font_.lineHeight(fontSize); }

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
  info.uv = Vec4(s->uvMin, s->uvMax);
  return info;
}

} // namespace eng::render
