// Where the UI learns a sprite's size, borders and place in its atlas. The renderer supplies the real
// table; headless runs use one where every sprite exists as a whole 64 x 64 texture.
#pragma once

#include "engine/core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng::ui {

struct SpriteInfo {
  Vec2 size{64.0f, 64.0f};   // pixels
  Vec4 border{0.0f};         // left, bottom, right, top, in pixels, for sliced drawing
  Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 in the atlas, v up
};

class SpriteLookup {
public:
  virtual ~SpriteLookup() = default;
  // Nothing when the atlas has no such sprite.
  virtual std::optional<SpriteInfo> find(std::string_view atlas, std::string_view sprite) const = 0;
};

class AnySpriteLookup final : public SpriteLookup {
public:
  std::optional<SpriteInfo> find(std::string_view, std::string_view) const override { return SpriteInfo{}; }
};

// A fixed table, for tests and tools: key "atlas/sprite".
class TableSpriteLookup final : public SpriteLookup {
public:
  void add(std::string_view atlas, std::string_view sprite, SpriteInfo info) {
    table_[std::string(atlas) + "/" + std::string(sprite)] = info;
  }
  std::optional<SpriteInfo> find(std::string_view atlas, std::string_view sprite) const override {
    const auto it = table_.find(std::string(atlas) + "/" + std::string(sprite));
    if (it == table_.end()) return std::nullopt;
    return it->second;
  }

private:
  std::map<std::string, SpriteInfo> table_;
};

} // namespace eng::ui
