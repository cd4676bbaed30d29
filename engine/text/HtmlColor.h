// Colours written as HTML text in data and rich text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name.
// Channels are 8 bits in text and 0..1 floats in Color.
#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng::text {

// Hex digits in either case; alpha is opaque when the text has none. Names (any case): red, cyan, blue, darkblue,
// lightblue, purple, yellow, lime, fuchsia, white, silver, grey, gray, black, orange, brown, maroon, green, olive,
// navy, teal, aqua, magenta. Anything else, including hex without "#", is none.
std::optional<Color> parseHtmlColor(std::string_view text);

// Six upper-case hex digits "RRGGBB" of the 8-bit channels (each clamped to 0..1, times 255, rounded); no "#",
// no alpha.
std::string toHexRGB(const Color& color);

} // namespace eng::text
