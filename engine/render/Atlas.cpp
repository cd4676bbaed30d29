/*
 * Packs a folder of pictures into one texture and hands out its sprites by name. Finding the
 * files, decoding them and assembling the sheet are separate steps: readAtlas runs them in a row,
 * while prefetchAtlas finds the files and leaves the decoding to another thread. loadAtlas then
 * takes a prefetched result if there is one, assembles it on its own thread and keeps the atlas
 * under the current asset root. The prefetch map and the cache have no lock, so prefetchAtlas and
 * loadAtlas must be called from one thread.
 */
#include "engine/render/Atlas.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>
#include <stb_rect_pack.h>

#include <algorithm>
#include <future>
#include <system_error>

namespace eng::render {
namespace {

// Copies src into dst at (x, y) and repeats its outer pixels `extrude` times around it.
void blit(Image& dst, const Image& src, int x, int y, int extrude) {
  // The loops run past the picture's edges and the clamp picks the nearest real pixel: with a
  // width of 2 and extrude 2, columns -2 to 3 read 0, 0, 0, 1, 1, 1. The picture must be at least
  // 1x1, which packRectangles has checked before build gets here.
  for (int sy = -extrude; sy < src.height + extrude; ++sy)
    for (int sx = -extrude; sx < src.width + extrude; ++sx) {
      const int dx = x + sx, dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      const std::uint8_t* from = src.pixel(std::clamp(sx, 0, src.width - 1), std::clamp(sy, 0, src.height - 1));
      std::copy(from, from + 4, dst.pixel(dx, dy));
    }
}

// Looks at the alpha byte of each pixel; an image without pixels does not count as opaque.
bool allOpaque(const Image& image) {
  for (std::size_t i = 3; i < image.rgba.size(); i += 4)
    if (image.rgba[i] != 255) return false;
  return !image.rgba.empty();
}

} // namespace

// The summed area is a lower bound for the first try, since a sheet smaller than that cannot hold
// the rectangles. Two 30x30 pictures with padding 2 need 2 * 34 * 34 = 2312 pixels, so the search
// starts at 64x64. Side by side they need 68 pixels, which does not fit there, so the next try,
// 128x64, is the one returned.
std::optional<Packing> packRectangles(const std::vector<glm::ivec2>& sizes, int padding, int maxSide) {
  if (sizes.empty()) return Packing{1, 1, {}};
  long long area = 0;
  for (const glm::ivec2& s : sizes) {
    if (s.x <= 0 || s.y <= 0) return std::nullopt;
    area += static_cast<long long>(s.x + 2 * padding) * (s.y + 2 * padding);
  }
  // Grow a power-of-two area, wider first, until everything fits.
  int width = 1, height = 1;
  while (static_cast<long long>(width) * height < area) (width <= height ? width : height) *= 2;
  for (; width <= maxSide && height <= maxSide; (width <= height ? width : height) *= 2) {
    std::vector<stbrp_rect> rects(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      rects[i].id = static_cast<int>(i);
      rects[i].w = sizes[i].x + 2 * padding;
      rects[i].h = sizes[i].y + 2 * padding;
    }
    // With at least as many nodes as the target is wide, stb_rect_pack can place rectangles at
    // full pixel precision.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    // Not everything fitted: continue still runs the loop's step, which doubles the shorter side.
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) continue;
    Packing packing{width, height, std::vector<glm::ivec2>(sizes.size())};
    // The id leads back to the caller's index, and adding the padding moves from the padded corner
    // to the picture's own.
    for (const stbrp_rect& r : rects)
      packing.positions[static_cast<std::size_t>(r.id)] = {r.x + padding, r.y + padding};
    return packing;
  }
  return std::nullopt;
}

// Sizes, positions and images share one index throughout, so their order must not change between
// packing and copying. A single picture with a zero side makes packRectangles give up, and with it
// the whole atlas.
std::unique_ptr<Atlas> Atlas::build(std::string name, std::vector<std::pair<std::string, Image>> images) {
  std::vector<glm::ivec2> sizes;
  for (const auto& [spriteName, image] : images) sizes.emplace_back(image.width, image.height);
  const auto packing = packRectangles(sizes, kPadding, kMaxSide);
  if (!packing) {
    log::error("atlas '" + name + "' does not fit in one texture");
    return nullptr;
  }
  Image sheet{packing->width, packing->height,
              std::vector<std::uint8_t>(static_cast<std::size_t>(packing->width) * packing->height * 4, 0)};
  auto atlas = std::make_unique<Atlas>();
  atlas->name_ = name;
  const Vec2 sheetSize(static_cast<float>(sheet.width), static_cast<float>(sheet.height));
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto& [spriteName, image] = images[i];
    const glm::ivec2 at = packing->positions[i];
    // The extrusion equals the packing padding, so the repeated pixels fill the free border
    // exactly without reaching a neighbour.
    blit(sheet, image, at.x, at.y, kPadding);
    Sprite sprite;
    sprite.name = spriteName;
    sprite.size = Vec2(static_cast<float>(image.width), static_cast<float>(image.height));
    sprite.opaque = allOpaque(image);
    // Image rows run from the top; uv v runs up.
    sprite.uvMin = Vec2(static_cast<float>(at.x), sheetSize.y - static_cast<float>(at.y + image.height)) / sheetSize;
    // For example, a picture 10 pixels high placed at row 2 of a sheet 64 high covers v from 52/64
    // to 62/64.
    sprite.uvMax = Vec2(static_cast<float>(at.x + image.width), sheetSize.y - static_cast<float>(at.y)) / sheetSize;
    // emplace keeps the first sprite when two images share a name.
    atlas->sprites_.emplace(spriteName, sprite);
  }
  atlas->texture_ = std::make_unique<Texture>("Atlas/" + name, std::move(sheet));
  // Done last because the texture exists only once the finished sheet has been moved into it. The
  // texture sits on the heap, so these pointers hold for as long as the atlas lives.
  for (auto& [spriteName, sprite] : atlas->sprites_) sprite.texture = atlas->texture_.get();
  return atlas;
}

const Sprite* Atlas::find(std::string_view sprite) const {
  const auto it = sprites_.find(sprite);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> Atlas::spriteNames() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  return names;
}

// The border is ordered left, bottom, right, top, so x and z share the width, y and w the height.
// Borders may meet but not cross: a sprite 20 wide takes left 8 with right 12, but not with 13.
bool Atlas::setBorder(std::string_view sprite, Vec4 border) {
  const auto it = sprites_.find(sprite);
  if (it == sprites_.end()) return false;
  const Vec2 size = it->second.size;
  const bool fits = glm::all(glm::greaterThanEqual(border, Vec4(0.0f))) && border.x + border.z <= size.x &&
                    border.y + border.w <= size.y;
  if (!fits) return false;
  it->second.border = border;
  return true;
}

void Atlas::readBorders(std::string_view jsonText) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so ends in the error below.
  const auto borders = nlohmann::json::parse(jsonText, nullptr, false);
  if (!borders.is_object()) {
    log::error("atlas '" + name_ + "': borders.json is not an object of sprite borders");
    return;
  }
  for (const auto& [sprite, value] : borders.items()) {
    bool ok = value.is_array() && value.size() == 4;
    Vec4 border(0.0f);
    for (std::size_t i = 0; ok && i < 4; ++i) {
      ok = value[i].is_number();
      if (ok) border[static_cast<int>(i)] = value[i].get<float>();
    }
    if (!ok || !setBorder(sprite, border))
      log::error("atlas '" + name_ + "': the borders of '" + sprite +
                 "' are not four pixel counts [left, bottom, right, top] inside the sprite");
  }
}

namespace {

// An atlas's pictures, found on the calling thread and decoded wherever decode runs: it touches nothing
// shared (its problems are logged later, by the thread that takes the pictures).
struct AtlasFiles {
  std::string name;
  std::vector<std::pair<std::string, std::filesystem::path>> files;  // by sprite name, in name order
};
// What the decoding thread hands back. Names that failed travel with the images so that assemble
// can log them on the thread that takes the result.
struct DecodedPictures {
  std::vector<std::pair<std::string, Image>> images;
  std::vector<std::string> unreadable;
};

// An unsafe name or a folder that cannot be opened gives an empty file list, which assemble later
// reports as a missing atlas.
AtlasFiles findAtlasFiles(std::string_view name) {
  AtlasFiles found{std::string(name), {}};
  const std::string folder = "Atlas/" + std::string(name);
  if (!assets::isSafeName(folder)) return found;
  std::error_code ec;
  std::vector<std::string> stems;
  for (const auto& entry : std::filesystem::directory_iterator(assets::root() / folder, ec))
    if (entry.path().extension() == ".png") stems.push_back(entry.path().stem().string());
  std::sort(stems.begin(), stems.end());  // the same packing on every machine
  // A file that does not resolve keeps its name with an empty path, so that decode lists it as
  // unreadable instead of dropping it silently.
  for (const std::string& stem : stems)
    found.files.emplace_back(stem, assets::resolve(folder + "/" + stem, ".png").value_or(std::filesystem::path()));
  return found;
}

DecodedPictures decode(const AtlasFiles& atlas) {
  DecodedPictures decoded;
  for (const auto& [stem, file] : atlas.files) {
    auto image = file.empty() ? std::nullopt : readImage(file);
    if (image) decoded.images.emplace_back(stem, std::move(*image));
    else decoded.unreadable.push_back(stem);
  }
  return decoded;
}

// Unreadable pictures are logged and left out; the atlas is built from the rest, and is null when
// none are left or they do not fit.
std::unique_ptr<Atlas> assemble(const AtlasFiles& files, DecodedPictures pictures) {
  for (const std::string& stem : pictures.unreadable)
    log::error("atlas '" + files.name + "': picture '" + stem + "' cannot be read");
  std::unique_ptr<Atlas> atlas;
  if (pictures.images.empty()) log::error("atlas '" + files.name + "' is missing");
  else atlas = Atlas::build(files.name, std::move(pictures.images));
  if (!atlas) return atlas;
  if (const auto borders = assets::readText("Atlas/" + files.name + "/borders", ".json")) atlas->readBorders(*borders);
  // The sheet is never drawn into: once the renderer holds it, it is packed again only if asked for.
  atlas->givePixelsUpOnceCopied([files] {
    // files is captured by value, so the remake outlives this call. It decodes the same sorted
    // list again; with unchanged files the packing comes out the same, and the sprites' uv values
    // still match.
    const auto again = Atlas::build(files.name, decode(files).images);
    return again ? again->texture().image() : Image{};
  });
  return atlas;
}

// The atlases being decoded on threads of their own, by asset root and name.
std::map<std::pair<std::string, std::string>, std::pair<AtlasFiles, std::future<DecodedPictures>>>& prefetched() {
  // Destroying a future from std::async waits for its thread, so decodes that nobody took are
  // waited for when the program ends.
  static std::map<std::pair<std::string, std::string>, std::pair<AtlasFiles, std::future<DecodedPictures>>> started;
  return started;
}

} // namespace

void Atlas::givePixelsUpOnceCopied(std::function<Image()> remake) { texture_->givePixelsUpOnceCopied(std::move(remake)); }

std::unique_ptr<Atlas> readAtlas(std::string_view name) {
  const AtlasFiles files = findAtlasFiles(name);
  return assemble(files, decode(files));
}

void prefetchAtlas(std::string_view name) {
  auto& started = prefetched();
  const auto key = std::make_pair(assets::root().native(), std::string(name));
  // An atlas already started and not yet taken is not decoded twice.
  if (started.contains(key)) return;
  AtlasFiles files = findAtlasFiles(name);
  // launch::async forces a real thread; the default policy could put the work off until get(). The
  // thread works on its own copy of files, as the other one moves into the map.
  auto decoding = std::async(std::launch::async, [files] { return decode(files); });
  started.emplace(key, std::make_pair(std::move(files), std::move(decoding)));
}

const Atlas* loadAtlas(std::string_view name) {
  // Kept per asset root: after the root changes, a name reads the new root's atlas, not the old one's.
  using Loaded = std::map<std::string, std::unique_ptr<Atlas>, std::less<>>;
  static std::map<std::string, Loaded> byRoot;
  static const std::string* root = nullptr;
  static Loaded* loaded = nullptr;
  // root and loaded remember the last asset root used, so a repeated call costs one string
  // comparison instead of a map search. Both point into byRoot, whose entries do not move when
  // others are added.
  if (!loaded || *root != assets::root().native()) {
    const auto it = byRoot.try_emplace(assets::root().native()).first;
    root = &it->first;
    loaded = &it->second;
  }
  if (const auto it = loaded->find(name); it != loaded->end()) return it->second.get();
  std::unique_ptr<Atlas> atlas;
  auto& started = prefetched();
  if (const auto it = started.find(std::make_pair(*root, std::string(name))); it != started.end()) {
    // get() blocks until the decoding is done, then the packing and logging happen here. A future
    // gives its result once, hence the erase.
    atlas = assemble(it->second.first, it->second.second.get());
    started.erase(it);
  } else {
    atlas = readAtlas(name);
  }
  // A missing atlas is remembered too, so that its error is written once.
  return loaded->emplace(std::string(name), std::move(atlas)).first->second.get();
}

const Sprite* findSprite(std::string_view atlas, std::string_view sprite) {
  const Atlas* a = loadAtlas(atlas);
  // No message here, since loading the atlas has already logged why it is null.
  if (!a) return nullptr;
  const Sprite* s = a->find(sprite);
  if (!s) log::error("sprite '" + std::string(sprite) + "' is not in atlas '" + std::string(atlas) + "'");
  return s;
}

} // namespace eng::render
