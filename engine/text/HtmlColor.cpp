/*
 * Converts between colour text and Color's float channels, going through 8-bit values in both
 * directions. parseHtmlColor lets a leading "#" decide the path: such text is read as hex digits
 * and never tried as a name, while other text is looked up in the table. toHexRGB goes the other
 * way and drops alpha.
 */
#include "engine/text/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace eng::text {
namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// Colours are packed as 0xRRGGBB. Names must be lower case and unique by convention; the search
// takes the first match, so order matters just for duplicates.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0}, {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500}, {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},  {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float channel(int byte) { return static_cast<float>(byte) / 255.0f; }

// Folds ASCII letters alone, whatever the locale. Sizes are compared first because std::equal
// reads as many characters of b as a has.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

std::optional<Color> fromHex(std::string_view hex) {
  // This also bounds the writes into nibbles; a bare "#" arrives here empty and is refused.
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
  std::array<int, 8> nibbles{};
  for (std::size_t i = 0; i < hex.size(); ++i) {
    nibbles[i] = hexValue(hex[i]);
    if (nibbles[i] < 0) return std::nullopt;
  }
  // Alpha starts at 255 and is overwritten when the text has a fourth channel.
  std::array<int, 4> bytes{0, 0, 0, 255};
  const bool oneDigitPerChannel = hex.size() <= 4;  // "F80" is "FF8800"
  const std::size_t channels = oneDigitPerChannel ? hex.size() : hex.size() / 2;
  for (std::size_t i = 0; i < channels; ++i) {
    // Times 17 repeats the digit: 8 becomes 136, or 0x88. A pair such as "A5" gives 10 * 16 + 5 =
    // 165.
    bytes[i] = oneDigitPerChannel ? nibbles[i] * 17 : nibbles[2 * i] * 16 + nibbles[2 * i + 1];
  }
  return Color{channel(bytes[0]), channel(bytes[1]), channel(bytes[2]), channel(bytes[3])};
}

// A channel that is not a number shows as 0 rather than as an arbitrary byte.
int toByte(float value) {
  // Must come before the clamp, which would pass a NaN on to lround, whose result is then
  // unspecified.
  if (std::isnan(value)) return 0;
  // Halves round away from zero: 0.5 gives 127.5, then 128, written "80".
  return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::optional<Color> parseHtmlColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') return fromHex(text.substr(1));
  for (const NamedColor& named : kNamedColors) {
    if (!equalsIgnoringCase(text, named.name)) continue;
    // For orange, 0xFFA500, the shifts give 255, 165 and 0.
    return Color{channel(static_cast<int>(named.rgb >> 16)), channel(static_cast<int>((named.rgb >> 8) & 0xFF)),
                 channel(static_cast<int>(named.rgb & 0xFF)), 1.0f};
  }
  return std::nullopt;
}

std::string toHexRGB(const Color& color) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  for (const float value : {color.r, color.g, color.b}) {
    const int byte = toByte(value);
    hex += kDigits[static_cast<std::size_t>(byte >> 4)];
    hex += kDigits[static_cast<std::size_t>(byte & 0xF)];
  }
  return hex;
}

} // namespace eng::text
