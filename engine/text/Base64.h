// Base64 (RFC 4648, "+" and "/", "=" padding): bytes as plain text that survives being pasted anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng::text {

std::string toBase64(std::string_view bytes);
// Nothing for a text that is not exactly such an encoding (a stray character, wrong padding or length).
std::optional<std::string> fromBase64(std::string_view text);

} // namespace eng::text
