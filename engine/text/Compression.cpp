/*
 * Packs bytes into a zlib stream, unpacks them under a size limit and computes a CRC-32, all
 * through zlib.
 */
#include "engine/text/Compression.h"

#include <zlib.h>

namespace eng::text {

std::string compressBytes(std::string_view bytes) {
  // size goes in as the room available, enough for the worst case, and comes back as the length
  // used, to which out is then cut.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

std::optional<std::string> uncompressBytes(std::string_view packed, std::size_t maxBytes) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  // zlib reads the input without writing it; its interface only lacks the const.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::string out;
  char buffer[1 << 14];
  int result = Z_OK;
  // The limit is tested between 16 KiB chunks, so out overshoots it by at most one chunk before
  // the loop stops.
  while (result == Z_OK && out.size() <= maxBytes) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
  }
  // Cut-off input never reaches Z_STREAM_END, and bytes left over after the stream's end are
  // refused too.
  const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && out.size() <= maxBytes;
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return out;
}

std::uint32_t crc32Of(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

} // namespace eng::text
