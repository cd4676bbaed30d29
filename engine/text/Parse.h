// Strict, culture-invariant parsing of the numbers our own texts hold (saves, data cells).
// Every text NumberFormat.h writes reads back, at the same magnitude.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng::text {

// Integers: blanks (space, tab, line ends) around, an optional "+" or "-", then decimal digits only.
// No decimal point, no group commas; a value beyond the type's range fails.
// On failure the result is none and failure (when given) holds the reason, for a log line such as
// text + " Error:" + failure.
std::optional<std::int32_t> parseInt32(std::string_view text, std::string* failure = nullptr);
std::optional<std::int64_t> parseInt64(std::string_view text, std::string* failure = nullptr);

// Floating point: blanks around, an optional sign, digits with optional "," group separators after the first
// digit, an optional "." fraction, an optional exponent ("1.5E+40", "1e-5"); at least one digit. Also "NaN",
// "Infinity", "+Infinity" and "-Infinity". A finite text beyond the type's range fails, except the 15-digit
// (7 for float) text of the largest value, which reads as that value; one too small to hold reads as zero.
std::optional<double> parseDouble(std::string_view text, std::string* failure = nullptr);
std::optional<float> parseFloat(std::string_view text, std::string* failure = nullptr);

} // namespace eng::text
