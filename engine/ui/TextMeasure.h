// How text is measured and drawn. The renderer supplies a measurer built from its font, which also
// places each line's glyphs in its glyph texture; headless runs use one with a fixed advance per code
// point and no glyphs, so that layout and line breaking are testable without a font.
#pragma once

#include "engine/ui/DrawList.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {

// One glyph of a line: its bitmap's box from the line's start on the baseline, in pixels (y up), and
// where it lies in the glyph texture.
struct GlyphBox {
  Vec2 offset{0.0f};
  Vec2 size{0.0f};
  Vec2 uvMin{0.0f}, uvMax{0.0f};
};

class TextMeasurer {
public:
  virtual ~TextMeasurer() = default;
  virtual float width(std::string_view utf8, float fontSize) const = 0;  // pixels, one line
  virtual float lineHeight(float fontSize) const = 0;
  virtual float ascent(float fontSize) const = 0;  // from a line's top down to its baseline

  // The visible glyphs of one line, appended to out; blanks have none.
  virtual void placeGlyphs(std::string_view /*utf8*/, float /*fontSize*/, std::vector<GlyphBox>& /*out*/) const {}
  virtual TextureId glyphTexture() const { return 0; }
  // Moves when glyphs placed before no longer stand where they were (the glyph texture started over).
  virtual std::uint64_t generation() const { return 0; }

  // Lines of text: breaks at "\n" and, with a maxWidth above zero, at spaces (or inside a word too long
  // for a line).
  std::vector<std::string> breakLines(std::string_view utf8, float fontSize, float maxWidth) const;
};

class FixedAdvanceMeasurer final : public TextMeasurer {
public:
  explicit FixedAdvanceMeasurer(float advancePerSize = 0.5f, float lineHeightPerSize = 1.2f)
      : advance_(advancePerSize), line_(lineHeightPerSize) {}
  float width(std::string_view utf8, float fontSize) const override;
  float lineHeight(float fontSize) const override { return fontSize * line_; }
  float ascent(float fontSize) const override { return fontSize; }

private:
  float advance_;
  float line_;
};

std::size_t codePointCount(std::string_view utf8);

} // namespace eng::ui
