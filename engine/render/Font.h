// TrueType text: faces tried in order for each character (DejaVu Sans first, a CJK face for what it
// lacks, opened only once a character needs it), metrics for layout, and one glyph texture filled as text asks for new glyphs and sizes: it starts
// small and grows taller as it fills, so a language with thousands of glyphs costs only those shown.
#pragma once

#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng::render {

class Font {
public:
  struct Glyph {
    Vec2 uvMin{0.0f}, uvMax{0.0f};
    Vec2 offset{0.0f};  // bottom-left of the bitmap from the pen on the baseline, pixels, y up
    Vec2 size{0.0f};    // pixels; zero for blanks
  };

  static constexpr int kAtlasSide = 1024;        // the texture's width and its greatest height
  static constexpr int kFirstAtlasHeight = 128;

  // The faces that open, in order; null (logged) when none does.
  static std::unique_ptr<Font> open(const std::vector<std::filesystem::path>& faces);
  // DejaVu Sans with WenQuanYi Micro Hei behind it, from assets/fonts or the system; null when neither is.
  static Font* standard();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Sizes are the pixel height from the highest ascender to the lowest descender of the first face.
  float ascent(float size) const;
  float descent(float size) const;  // negative: below the baseline
  float lineHeight(float size) const;
  float advance(char32_t c, float size) const;
  float kerning(char32_t left, char32_t right, float size) const;
  bool hasGlyph(char32_t c) const;

  // The glyph drawn at a whole pixel size, rasterised into the texture on first use.
  const Glyph& glyph(char32_t c, int pixelSize);
  const Texture& texture() const { return *texture_; }
  // Moves each time the glyph texture grows (glyphs placed before have new texture coordinates) or, full
  // at its greatest height, starts over (glyphs placed before are gone).
  std::uint64_t generation() const { return generation_; }

private:
  struct Face;
  Font() = default;
  static std::unique_ptr<Face> openFace(const std::filesystem::path& file);  // null (logged) when unreadable
  // The face that draws c and its glyph index there (the first face's missing-glyph box otherwise).
  std::pair<const Face*, int> locate(char32_t c) const;
  void startAtlasOver();
  // Twice as tall, the glyphs kept where they are; false at the greatest height.
  bool growAtlas();
  void setUvs(Glyph& g, int x, int y) const;

  // Grows as locate opens the faces not needed yet, in their order.
  mutable std::vector<std::unique_ptr<Face>> faces_;
  mutable std::vector<std::filesystem::path> unopened_;
  // What text layout asks for again and again, remembered: the face and glyph of a character, and the
  // kerning of a pair of glyphs of one face in its own units.
  mutable std::unordered_map<char32_t, std::pair<const Face*, int>> located_;
  mutable std::unordered_map<std::uint64_t, int> kerns_;
  std::unique_ptr<Texture> texture_;
  struct Placed {
    Glyph glyph;
    int x = 0, y = 0;  // top-left pixel in the texture, rows from the top
  };
  std::map<std::pair<char32_t, int>, Placed> glyphs_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  std::uint64_t generation_ = 0;
};

} // namespace eng::render
