// Where the UI learns a sprite's size, borders, texture and place in it, and a named texture's number.
// The renderer supplies the real tables; headless runs use one where every sprite exists as a whole
// 64 x 64 texture numbered 0.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng::ui {

struct SpriteInfo {
  Vec2 size{64.0f, 64.0f};   // pixels
  Vec4 border{0.0f};         // left, bottom, right, top, in pixels, for sliced drawing
  Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 in the atlas, v up
  TextureId texture = 0;     // the atlas's texture
  bool opaque = false;       // every pixel of the sprite is opaque
};

struct TextureInfo {
  TextureId id = 0;
  bool opaque = false;  // every pixel is opaque
};

class SpriteLookup {
public:
  virtual ~SpriteLookup() = default;
  // Nothing when the atlas has no such sprite.
  virtual std::optional<SpriteInfo> find(std::string_view atlas, std::string_view sprite) const = 0;
  // A whole texture by name (raw images); nothing when it is missing.
  virtual std::optional<TextureInfo> texture(std::string_view name) const = 0;
};

class AnySpriteLookup final : public SpriteLookup {
public:
  std::optional<SpriteInfo> find(std::string_view, std::string_view) const override { return SpriteInfo{}; }
  std::optional<TextureInfo> texture(std::string_view) const override { return TextureInfo{}; }
};

// A fixed table, for tests and tools: sprites keyed "atlas/sprite", textures by name.
class TableSpriteLookup final : public SpriteLookup {
public:
  void add(std::string_view atlas, std::string_view sprite, SpriteInfo info) {
    sprites_[std::string(atlas) + "/" + std::string(sprite)] = info;
  }
  void addTexture(std::string_view name, TextureInfo info) { textures_[std::string(name)] = info; }
  std::optional<SpriteInfo> find(std::string_view atlas, std::string_view sprite) const override {
    const auto it = sprites_.find(std::string(atlas) + "/" + std::string(sprite));
    if (it == sprites_.end()) return std::nullopt;
    return it->second;
  }
  std::optional<TextureInfo> texture(std::string_view name) const override {
    const auto it = textures_.find(name);
    if (it == textures_.end()) return std::nullopt;
    return it->second;
  }

private:
  std::map<std::string, SpriteInfo> sprites_;
  std::map<std::string, TextureInfo, std::less<>> textures_;
};

} // namespace eng::ui
