/*
 * Keeps textures as four-byte RGBA pixels, each listed under an id that find looks up while the
 * texture lives. A texture with a remake function may have its pixels emptied by pixelsCopied, and
 * image() brings them back on demand, so readers must go through image() and not image_. Editing
 * drops the remake function, raises the version that opaque() caches against, and widens a span of
 * changed rows until takeChangedRows collects it.
 */
#include "engine/render/Texture.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/GpuCopies.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <unordered_map>

namespace eng::render {
namespace {

// Ids start at 1 and are not reused, so an old id finds nothing rather than a newer texture.
std::uint64_t nextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Never destroyed: textures held by other statics go after it would.
std::unordered_map<std::uint64_t, const Texture*>& liveTextures() {
  static auto* live = new std::unordered_map<std::uint64_t, const Texture*>();
  return *live;
}

} // namespace

std::optional<Image> readImage(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  // The 4 asks for RGBA whatever the file holds, which the copy below relies on for its size.
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  Image image{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
  stbi_image_free(data);
  return image;
}

bool writePng(const std::filesystem::path& file, const Image& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  // The last argument is the bytes per row: rows lie without padding, and rgba must hold width *
  // height * 4 bytes.
  return stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

Texture::Texture(std::string name, Image image, Wrap wrap, Filter filter)
    : name_(std::move(name)), image_(std::move(image)), wrap_(wrap), filter_(filter), id_(nextTextureId()) {
  // The map keeps this address, so the texture must stay where it was constructed.
  liveTextures()[id_] = this;
}

Texture::~Texture() {
  // Unlisted first, so find(id) already gives null while textureGone runs.
  liveTextures().erase(id_);
  detail::textureGone(id_);
}

const Texture* Texture::find(std::uint64_t id) {
  const auto& live = liveTextures();
  const auto it = live.find(id);
  return it == live.end() ? nullptr : it->second;
}

const Image& Texture::image() const {
  if (remake_ && image_.rgba.empty()) {
    Image made = remake_();
    // Only pixels of the same size stand in: the GPU copies and the sprites were placed on those.
    if (made.width == image_.width && made.height == image_.height &&
        made.rgba.size() == static_cast<std::size_t>(made.width) * made.height * 4) {
      image_.rgba = std::move(made.rgba);
    } else {
      log::error("texture '" + name_ + "' cannot be made again as it was; it shows blank");
      // Filled to full size, so readers can index every pixel and the failed remake is not run
      // again on each call.
      image_.rgba.assign(static_cast<std::size_t>(image_.width) * image_.height * 4, 0);
    }
  }
  return image_;
}

void Texture::givePixelsUpOnceCopied(std::function<Image()> remake) { remake_ = std::move(remake); }

void Texture::pixelsCopied() const {
  // Without a remake function the pixels stay, as nothing could bring them back.
  if (!remake_ || image_.rgba.empty()) return;
  opaque();  // known before the pixels go
  image_.rgba = {};
}

bool Texture::opaque() const {
  if (opaqueVersion_ != version_) {
    opaqueVersion_ = version_;
    opaque_ = true;
    const Image& pixels = image();
    // Starts at the first alpha byte, steps a pixel at a time and stops at the first that is not
    // 255.
    for (std::size_t i = 3; opaque_ && i < pixels.rgba.size(); i += 4) opaque_ = pixels.rgba[i] == 255;
  }
  return opaque_;
}

Image& Texture::editPixels(int firstRow, int rowCount) {
  // Brings back emptied pixels while remake_ is still there to make them.
  image();
  remake_ = {};  // an edited picture is no longer the one remake gives
  // Raised before the caller writes, so finish writing before asking opaque(), which would
  // otherwise cache the answer for the old pixels.
  ++version_;
  // A negative rowCount means the whole picture; other ranges are cut to the image.
  const int first = rowCount < 0 ? 0 : std::clamp(firstRow, 0, image_.height);
  const int end = rowCount < 0 ? image_.height : std::clamp(firstRow + rowCount, first, image_.height);
  if (changedEnd_ <= changedFirst_) {
    changedFirst_ = first;
    changedEnd_ = end;
  } else {
    // One span covers all pending edits: rows 2 to 4, then 10 and 11, give 2 up to but not
    // including 12, untouched rows between included.
    changedFirst_ = std::min(changedFirst_, first);
    changedEnd_ = std::max(changedEnd_, end);
  }
  return image_;
}

// Reading empties the span, so a second call without an edit between gives a count of 0.
Texture::RowSpan Texture::takeChangedRows() const {
  const RowSpan span{changedFirst_, std::max(changedEnd_ - changedFirst_, 0)};
  changedFirst_ = changedEnd_ = 0;
  return span;
}

void Texture::replacePixels(Image image) {
  remake_ = {};  // pixels set by hand cannot be made again
  image_ = std::move(image);
  // Comes after the swap so that the changed rows are measured against the new height.
  editPixels();
}

const Texture& whiteTexture() {
  static const Texture white("white", Image{1, 1, {255, 255, 255, 255}}, Texture::Wrap::Repeat,
                             Texture::Filter::Nearest);
  return white;
}

// The map owns the textures until the program ends, so callers may keep the pointer; it is null
// for a missing file.
const Texture* loadTexture(std::string_view name) {
  static std::map<std::string, std::unique_ptr<Texture>, std::less<>> loaded;
  if (const auto it = loaded.find(name); it != loaded.end()) return it->second.get();
  const std::string assetName = "Textures/" + std::string(name);
  const auto file = assets::resolve(assetName, ".png");
  std::optional<Image> image = file ? readImage(*file) : std::nullopt;
  std::unique_ptr<Texture> texture;
  if (image) {
    texture = std::make_unique<Texture>(std::string(name), std::move(*image), Texture::Wrap::Repeat);
    // The path is copied because the function outlives this call. If the file can no longer be
    // read, the empty Image fails the size check in image(), which logs it and shows blank.
    texture->givePixelsUpOnceCopied([path = *file] { return readImage(path).value_or(Image{}); });
  } else {
    log::error("texture '" + std::string(name) + "' is missing");
  }
  // A missing texture is remembered too: the UI asks for it every frame, and its error is written once.
  return loaded.emplace(std::string(name), std::move(texture)).first->second.get();
}

} // namespace eng::render
