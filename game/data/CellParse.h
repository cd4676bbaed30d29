// Reading table cells as numbers and flags: the one place that decides what a cell means.
// Culture-invariant ("." decimal point, no grouping); surrounding blanks are allowed; nothing else is.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace cell {

// White space at both ends removed (blank, tab, CR, LF, vertical tab, form feed).
std::string_view Trim(std::string_view text);

// Optional sign, decimal digits only: "2.5", "1e3" and "0x10" are not integers (the engine's strict parse).
std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
// The engine's strict float parse ("." decimal point, "," groups, exponent); infinities and NaN are refused.
std::optional<float> ParseFloat(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace cell
