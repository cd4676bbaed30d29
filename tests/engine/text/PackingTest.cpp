/*
 * Checks Base64, byte compression and the checksum against known values and round trips, then
 * checks that damaged input gives an empty optional.
 */
#include "engine/text/Base64.h"
#include "engine/text/Compression.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Packing, Base64MatchesTheStandardAndRefusesAnythingElse) {
  const std::pair<std::string, std::string> known[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& [bytes, text] : known) {
    EXPECT_EQ(eng::text::toBase64(bytes), text);
    EXPECT_EQ(eng::text::fromBase64(text), bytes) << text;
  }
  // These are a short group, data after padding, too much padding, a foreign character, leading
  // padding, padding before the last group and a line break.
  for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v!AAA", "=Zg=", "Zm==Zm9v", "Zm9v\n"})
    EXPECT_FALSE(eng::text::fromBase64(bad)) << bad;
}

TEST(Packing, CompressedBytesUnpackWholeAndWithinTheirLimit) {
  // The explicit length 2 keeps the zero byte, at which a plain literal would end.
  const std::string bytes = std::string(100000, 'a') + std::string("\0\x01", 2);
  const std::string packed = eng::text::compressBytes(bytes);
  EXPECT_LT(packed.size(), 1000u);
  EXPECT_EQ(eng::text::uncompressBytes(packed, bytes.size()), bytes);
  EXPECT_FALSE(eng::text::uncompressBytes(packed, bytes.size() - 1));  // more than allowed: no memory is filled
  EXPECT_FALSE(eng::text::uncompressBytes(packed.substr(0, packed.size() - 1), bytes.size()));
  EXPECT_FALSE(eng::text::uncompressBytes(packed + "x", bytes.size()));
  EXPECT_EQ(eng::text::crc32Of("123456789"), 0xcbf43926u);  // the standard check value
}

} // namespace
