/*
 * Turns characters into layout metrics and into glyph bitmaps packed in one texture, using
 * stb_truetype. Both the layout calls and glyph() go through locate, which picks the face for a
 * character, opens further faces when the open ones lack it and remembers the answer. glyph() then
 * rasterises into shelves: rows filled left to right, each as tall as its tallest glyph. When the
 * shelves run out, the texture grows or starts over and generation_ moves, after which texture
 * coordinates taken earlier must be asked for again.
 */
#include "engine/render/Font.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace eng::render {

// The face file is mapped, not read: only the pages of the glyphs drawn become resident, which keeps a large
// fallback face (the CJK one) from costing its whole size in memory.
struct Font::Face {
  const unsigned char* data = nullptr;
  std::size_t mappedBytes = 0;
  ~Face() {
    if (data) ::munmap(const_cast<unsigned char*>(data), mappedBytes);
  }
  // Holds pointers into the mapping at data, so the two must live and die together.
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  float scale(float size) const { return stbtt_ScaleForPixelHeight(&info, size); }
};

namespace {

// Empty pixels kept around each glyph, so that a filtered sample at its edge takes nothing from a
// neighbour.
constexpr int kGlyphPadding = 1;

std::filesystem::path shippedOrSystem(std::string_view assetName, const char* systemPath) {
  if (const auto shipped = assets::resolve(assetName, "")) return *shipped;
  return systemPath;
}

} // namespace

Font::~Font() = default;

// Each failure (open, size, mapping, font tables) ends at the one warning below, and the Face's
// destructor releases whatever was mapped by then.
std::unique_ptr<Font::Face> Font::openFace(const std::filesystem::path& file) {
  auto face = std::make_unique<Face>();
  if (const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    struct stat status {};
    if (::fstat(fd, &status) == 0 && status.st_size > 0) {
      // The mapping outlives the descriptor, which is closed straight after.
      void* mapped = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (mapped != MAP_FAILED) {
        face->data = static_cast<const unsigned char*>(mapped);
        face->mappedBytes = static_cast<std::size_t>(status.st_size);
      }
    }
    ::close(fd);
  }
  // A collection (.ttc) holds several fonts; index 0 picks the first, and for a plain font file
  // gives offset 0.
  const int offset = face->data ? stbtt_GetFontOffsetForIndex(face->data, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data, offset)) {
    log::warning("font face '" + file.string() + "' cannot be read");
    return nullptr;
  }
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  return face;
}

std::unique_ptr<Font> Font::open(const std::vector<std::filesystem::path>& faces) {
  std::unique_ptr<Font> font(new Font());
  // The first face that opens gives the metrics; those behind it open when a character is missing from
  // the faces before them (the CJK face with the first Chinese text).
  auto next = faces.begin();
  while (font->faces_.empty() && next != faces.end())
    if (auto face = openFace(*next++)) font->faces_.push_back(std::move(face));
  if (font->faces_.empty()) {
    log::error("no font face could be opened");
    return nullptr;
  }
  font->unopened_.assign(next, faces.end());
  font->texture_ = std::make_unique<Texture>(
      "glyphs",
      Image{kAtlasSide, kFirstAtlasHeight, std::vector<std::uint8_t>(std::size_t{kAtlasSide} * kFirstAtlasHeight * 4, 0)});
  return font;
}

Font* Font::standard() {
  // Opened once, on the first call. A null result is kept as well, so later calls do not try the
  // files again.
  static const std::unique_ptr<Font> font = open({
      shippedOrSystem("fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
      shippedOrSystem("fonts/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"),
  });
  return font.get();
}

// faces_[0] can be used unchecked here and below: open() hands out no font without at least one
// face.
float Font::ascent(float size) const { return static_cast<float>(faces_[0]->ascent) * faces_[0]->scale(size); }
float Font::descent(float size) const { return static_cast<float>(faces_[0]->descent) * faces_[0]->scale(size); }
float Font::lineHeight(float size) const {
  const Face& f = *faces_[0];
  // Descent is negative, so subtracting it adds. With ascent 800, descent -200 and line gap 90,
  // size 20 has a scale of 20 / 1000 and gives 1090 * 0.02 = 21.8 pixels.
  return static_cast<float>(f.ascent - f.descent + f.lineGap) * f.scale(size);
}

// Index 0 means "not in this face", so the search goes on until an index is non-zero or no file is
// left to open. A miss can be remembered for good, since by then all faces have been tried. The
// stored pointers survive growth of faces_, which moves the owning pointers and not the faces.
std::pair<const Font::Face*, int> Font::locate(char32_t c) const {
  if (const auto it = located_.find(c); it != located_.end()) return it->second;
  std::pair<const Face*, int> found{faces_[0].get(), 0};
  for (std::size_t i = 0; found.second == 0; ++i) {
    // A file leaves the list before it is opened, so one that fails is passed over and not tried
    // again.
    while (i == faces_.size() && !unopened_.empty()) {
      const std::filesystem::path file = unopened_.front();
      unopened_.erase(unopened_.begin());
      if (auto face = openFace(file)) faces_.push_back(std::move(face));
    }
    if (i == faces_.size()) break;
    if (const int index = stbtt_FindGlyphIndex(&faces_[i]->info, static_cast<int>(c)); index != 0)
      found = {faces_[i].get(), index};
  }
  return located_.emplace(c, found).first->second;
}

bool Font::hasGlyph(char32_t c) const { return locate(c).second != 0; }

float Font::advance(char32_t c, float size) const {
  const auto [face, index] = locate(c);
  int advanceWidth = 0, leftBearing = 0;
  stbtt_GetGlyphHMetrics(&face->info, index, &advanceWidth, &leftBearing);
  return static_cast<float>(advanceWidth) * face->scale(size);
}

float Font::kerning(char32_t left, char32_t right, float size) const {
  const auto [faceA, a] = locate(left);
  const auto [faceB, b] = locate(right);
  if (faceA != faceB) return 0.0f;
  const std::size_t faceIndex = static_cast<std::size_t>(
      std::find_if(faces_.begin(), faces_.end(), [face = faceA](const auto& f) { return f.get() == face; }) -
      faces_.begin());
  // Face index from bit 48, left glyph from bit 24, right glyph below; glyph indices in such fonts
  // have 16 bits and cannot run into each other. The value is kept in font units, so one entry
  // serves all sizes.
  const std::uint64_t key = (static_cast<std::uint64_t>(faceIndex) << 48) | (static_cast<std::uint64_t>(a) << 24) |
                            static_cast<std::uint64_t>(b);
  auto it = kerns_.find(key);
  if (it == kerns_.end()) it = kerns_.emplace(key, stbtt_GetGlyphKernAdvance(&faceA->info, a, b)).first;
  return static_cast<float>(it->second) * faceA->scale(size);
}

// Needs g.size set. Pixel rows count from the top but v from the bottom: a glyph 10 high at y = 1
// in a texture 128 high spans v from 117/128 to 127/128.
void Font::setUvs(Glyph& g, int x, int y) const {
  const float width = static_cast<float>(texture_->width()), height = static_cast<float>(texture_->height());
  g.uvMin = Vec2(static_cast<float>(x) / width, (height - (static_cast<float>(y) + g.size.y)) / height);
  g.uvMax = Vec2((static_cast<float>(x) + g.size.x) / width, (height - static_cast<float>(y)) / height);
}

bool Font::growAtlas() {
  const Image& old = texture_->image();
  if (old.height >= kAtlasSide) return false;
  Image taller{old.width, std::min(old.height * 2, kAtlasSide), {}};
  taller.rgba.assign(std::size_t{4} * static_cast<std::size_t>(taller.width) * static_cast<std::size_t>(taller.height), 0);
  // The width never changes, so the old rows are a prefix of the new pixels and each glyph keeps
  // its x and y. Only v shifts with the height, hence the new coordinates below.
  std::copy(old.rgba.begin(), old.rgba.end(), taller.rgba.begin());
  texture_->replacePixels(std::move(taller));
  for (auto& [key, placed] : glyphs_)
    if (placed.glyph.size.x > 0.0f) setUvs(placed.glyph, placed.x, placed.y);
  ++generation_;
  return true;
}

// Destroys the stored glyphs, so references that glyph() returned earlier dangle from here on. The
// texture keeps its height.
void Font::startAtlasOver() {
  log::warning("glyph texture is full; starting it over");
  glyphs_.clear();
  ++generation_;
  Image& image = texture_->editPixels();
  std::fill(image.rgba.begin(), image.rgba.end(), std::uint8_t{0});
  shelfX_ = shelfY_ = kGlyphPadding;
  shelfHeight_ = 0;
}

const Font::Glyph& Font::glyph(char32_t c, int pixelSize) {
  // The clamped size is also the key: a request for 400 pixels shares the glyph of 256.
  pixelSize = std::clamp(pixelSize, 1, kAtlasSide / 4);
  if (const auto it = glyphs_.find({c, pixelSize}); it != glyphs_.end()) return it->second.glyph;
  const auto [face, index] = locate(c);
  const float scale = face->scale(static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face->info, index, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  Glyph g;
  if (w > 0 && h > 0) {
    // No room left in this row: the next shelf begins below the tallest glyph of this one.
    if (shelfX_ + w + kGlyphPadding > kAtlasSide) {
      shelfX_ = kGlyphPadding;
      shelfY_ += shelfHeight_ + kGlyphPadding;
      shelfHeight_ = 0;
    }
    while (shelfY_ + h + kGlyphPadding > texture_->height())
      if (!growAtlas()) {
        // The shelf position is back at the top left with the full height free, so there is
        // nothing more to grow.
        startAtlasOver();
        break;
      }
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
    stbtt_MakeGlyphBitmap(&face->info, coverage.data(), w, h, w, scale, scale, index);
    Image& image = texture_->editPixels(shelfY_, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = image.pixel(shelfX_ + x, shelfY_ + y);
        // White with the coverage as alpha, so multiplying by a vertex colour tints the text.
        p[0] = p[1] = p[2] = 255;
        p[3] = coverage[static_cast<std::size_t>(y) * w + x];
      }
    // The box counts y downwards, so its lower edge y1 is negated: a descender reaching 4 pixels
    // below the baseline gives -4.
    g.offset = Vec2(static_cast<float>(x0), static_cast<float>(-y1));
    g.size = Vec2(static_cast<float>(w), static_cast<float>(h));
    setUvs(g, shelfX_, shelfY_);
    const Placed placed{g, shelfX_, shelfY_};
    shelfX_ += w + kGlyphPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return glyphs_.emplace(std::pair{c, pixelSize}, placed).first->second.glyph;
  }
  // Blanks such as the space are stored too, with zero size and no place in the texture, so they
  // are not measured again.
  return glyphs_.emplace(std::pair{c, pixelSize}, Placed{g}).first->second.glyph;
}

} // namespace eng::render
