// Pictures: decoded images, textures (kept on the CPU side too, so the GL copy can follow changes, unless
// they are made to be given up once copied) and sprites, which are rectangles of a texture with a size in
// pixels and a pivot.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top
  std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

std::optional<Image> readImage(const std::filesystem::path& file);  // PNG and the other formats stb reads
bool writePng(const std::filesystem::path& file, const Image& image);

class Texture {
public:
  enum class Wrap { Clamp, Repeat };
  enum class Filter { Linear, Nearest };

  Texture(std::string name, Image image, Wrap wrap = Wrap::Clamp, Filter filter = Filter::Linear);
  ~Texture();  // its GPU copy goes with it
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The live texture with this id, or null once it has gone.
  static const Texture* find(std::uint64_t id);

  const std::string& name() const { return name_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  // The pixels; made again first when they were given up.
  const Image& image() const;
  Wrap wrap() const { return wrap_; }
  Filter filter() const { return filter_; }
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }  // bumped on every change of the pixels
  bool opaque() const;  // every pixel's alpha is full, so blending it changes nothing

  // Pixels to change; rows [firstRow, firstRow + rowCount) only, or all of them when rowCount is negative.
  // A GPU copy then needs to take only the rows that changed.
  Image& editPixels(int firstRow = 0, int rowCount = -1);
  struct RowSpan {
    int first = 0, count = 0;
  };
  // The rows changed since the GPU copy last took them (all rows after a whole change), then none.
  RowSpan takeChangedRows() const;
  // New pixels, of any size: the GPU copy is made again from all of them.
  void replacePixels(Image image);

  // For pictures that never change: once a GPU copy holds the pixels (pixelsCopied), the CPU side gives
  // them up, and remake gives them back whenever they are asked for again (a later renderer's copy).
  // The CPU copy of an atlas is as large as the renderer's own.
  void givePixelsUpOnceCopied(std::function<Image()> remake);
  void pixelsCopied() const;  // told by a renderer whose copy now holds every pixel
  bool holdsPixels() const { return !image_.rgba.empty(); }

private:
  std::string name_;
  mutable Image image_;
  std::function<Image()> remake_;  // set when the pixels are given up once copied
  Wrap wrap_;
  Filter filter_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  mutable int changedFirst_ = 0, changedEnd_ = 0;
  mutable std::uint64_t opaqueVersion_ = 0;  // the version opaque_ was found at
  mutable bool opaque_ = false;
};

// A plain white pixel: what untextured quads sample.
const Texture& whiteTexture();

// "Textures/<name>.png" under the asset root, loaded once; null (logged) when missing.
const Texture* loadTexture(std::string_view name);

struct Sprite {
  std::string name;
  const Texture* texture = nullptr;
  Vec2 uvMin{0.0f}, uvMax{1.0f};  // uv y up: uvMin is the bottom-left corner
  Vec2 size{0.0f};                // pixels
  Vec2 pivot{0.5f};
  float pixelsPerUnit = 100.0f;   // world size of a sprite renderer = size / pixelsPerUnit
  Vec4 border{0.0f};              // left, bottom, right, top pixels that sliced UI images keep unscaled
  bool opaque = false;            // every pixel of the sprite's rectangle is opaque
};

} // namespace eng::render
