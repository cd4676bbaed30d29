// zlib's compression and its CRC-32, for bytes the game packs into texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng::text {

std::string compressBytes(std::string_view bytes);  // a zlib stream, best compression
// Nothing when packed is not one whole zlib stream, or unpacks to more than maxBytes.
std::optional<std::string> uncompressBytes(std::string_view packed, std::size_t maxBytes);
std::uint32_t crc32Of(std::string_view bytes);

} // namespace eng::text
