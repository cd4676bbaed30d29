// Sprite atlases: every PNG of "Atlas/<atlas>/" packed into one texture when the atlas is first asked for,
// so that the sprites of one atlas draw in one batch. An optional "Atlas/<atlas>/borders.json" gives the
// borders of sprites that UI images draw sliced: {"<sprite>": [left, bottom, right, top]} in pixels.
#pragma once

#include "engine/render/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::render {

struct Packing {
  int width = 0;
  int height = 0;
  std::vector<glm::ivec2> positions;  // top-left corner of each rectangle (rows from the top), in the order given
};

// Places the rectangles without overlap, each with padding pixels free around it, in the smallest
// power-of-two square-ish area up to maxSide. Nothing when they do not fit.
std::optional<Packing> packRectangles(const std::vector<glm::ivec2>& sizes, int padding, int maxSide);

class Atlas {
public:
  static constexpr int kPadding = 2;  // the edge pixels are repeated into it, so filtering does not bleed
  static constexpr int kMaxSide = 4096;

  // Builds an atlas from named images; null (logged) when they do not fit.
  static std::unique_ptr<Atlas> build(std::string name, std::vector<std::pair<std::string, Image>> images);

  const std::string& name() const { return name_; }
  const Texture& texture() const { return *texture_; }
  const Sprite* find(std::string_view sprite) const;
  std::vector<std::string> spriteNames() const;
  // False (and nothing changed) when the atlas lacks the sprite or the borders are negative or overlap.
  bool setBorder(std::string_view sprite, Vec4 border);
  // Every entry of a borders.json text; each bad entry is logged and skipped.
  void readBorders(std::string_view jsonText);
  // The sheet's pixels go from the CPU side once a renderer holds them; remake packs them again.
  void givePixelsUpOnceCopied(std::function<Image()> remake);

private:
  std::string name_;
  std::unique_ptr<Texture> texture_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

// The atlas "Atlas/<name>/" under the asset root, read and packed afresh; null (logged) when missing or empty.
std::unique_ptr<Atlas> readAtlas(std::string_view name);
// The same, read once per asset root and kept for the rest of the run.
const Atlas* loadAtlas(std::string_view name);
// Starts decoding the atlas's pictures on a thread of its own (while the window opens, say); the first
// loadAtlas of the name under the same asset root then waits for them instead of reading them itself.
void prefetchAtlas(std::string_view name);
// A sprite of an atlas; null with an error line when the atlas or the sprite is missing.
const Sprite* findSprite(std::string_view atlas, std::string_view sprite);

} // namespace eng::render
