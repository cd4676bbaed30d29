/*
 * Turns bytes into Base64 and back, three bytes to four characters, through a 24-bit group that
 * both directions fill from the top. decodingTable inverts the encoder's own alphabet, so the two
 * cannot drift apart. Decoding refuses the whole text at the first fault instead of returning part
 * of it.
 */
#include "engine/text/Base64.h"

#include <array>
#include <cstdint>

namespace eng::text {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> decodingTable() {
  std::array<int, 256> table{};
  // -1 marks every byte outside the alphabet, "=" included, so a "=" that is not counted as
  // padding fails the lookup.
  table.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}

} // namespace

std::string toBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (left > 1) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    // Bytes missing from the last group count as zero bits: "Ma" gives 19, 22 and 4, so "TWE=".
    out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    out += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::optional<std::string> fromBase64(std::string_view text) {
  static constexpr std::array<int, 256> kTable = decodingTable();
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Only the last four characters may hold padding. "ab=c" also counts 1 here, which the next
    // check turns away.
    const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    if (padding == 1 && text[i + 2] == '=') return std::nullopt;  // "x=y=" is no padding
    std::uint32_t group = 0;
    for (int k = 0; k < 4 - padding; ++k) {
      const int value = kTable[static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)])];
      if (value < 0) return std::nullopt;
      group |= static_cast<std::uint32_t>(value) << (18 - 6 * k);
    }
    out += static_cast<char>((group >> 16) & 0xff);
    if (padding < 2) out += static_cast<char>((group >> 8) & 0xff);
    if (padding < 1) out += static_cast<char>(group & 0xff);
  }
  return out;
}

} // namespace eng::text
