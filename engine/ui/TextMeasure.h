// How text is measured. The renderer supplies a measurer built from its font; headless runs use one
// with a fixed advance per code point, so that layout and line breaking are testable without a font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {

class TextMeasurer {
public:
  virtual ~TextMeasurer() = default;
  virtual float width(std::string_view utf8, float fontSize) const = 0;  // pixels, one line
  virtual float lineHeight(float fontSize) const = 0;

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

private:
  float advance_;
  float line_;
};

std::size_t codePointCount(std::string_view utf8);

} // namespace eng::ui
