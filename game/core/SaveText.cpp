/*
 * Turns the entries of the save store into one line of text and back. Write packs them into bytes
 * with Body, compresses and encodes those, then puts the name and version in front and a checksum
 * behind. Read undoes this from the outside in and stops at the first step that does not hold, so
 * entries come back only when the whole text was readable. Body and ReadBody share one byte layout
 * and have to change together.
 */
#include "game/core/SaveText.h"

#include "engine/text/Base64.h"
#include "engine/text/Compression.h"
#include "engine/text/Parse.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace SaveText {
namespace {

using Entry = eng::KeyValueStore::Entry;

// Starts each exported text; with another name here, texts exported earlier would read as
// NotASaveText.
constexpr std::string_view kName = "scoopworks-save";
// No save comes near this; a text that unpacks to more is no save of ours, and must not fill the memory.
constexpr std::size_t kMaxBodyBytes = 64u << 20;

// The entries as bytes: a count, then per entry its kind ('i', 'f' or 't'), its key and its value, every
// length and number as 4 bytes, least significant first.
void PutWord(std::string& out, std::uint32_t word) {
  // The lowest byte goes first: 258 becomes the bytes 2, 1, 0, 0.
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((word >> shift) & 0xff);
}

void PutBytes(std::string& out, std::string_view bytes) {
  PutWord(out, static_cast<std::uint32_t>(bytes.size()));
  out += bytes;
}

char KindLetter(Entry::Kind kind) {
  switch (kind) {
  case Entry::Kind::Int: return 'i';
  case Entry::Kind::Float: return 'f';
  case Entry::Kind::Text: return 't';
  }
  // Reached only by a value outside the enumeration; ReadBody refuses this letter.
  return '?';
}

std::string Body(const std::vector<Entry>& entries) {
  std::string out;
  PutWord(out, static_cast<std::uint32_t>(entries.size()));
  for (const Entry& entry : entries) {
    out += KindLetter(entry.kind);
    PutBytes(out, entry.key);
    if (entry.kind == Entry::Kind::Text) PutBytes(out, entry.text);
    else PutWord(out, static_cast<std::uint32_t>(entry.bits));
  }
  return out;
}

// Takes values off the front of a view, and gives nullopt when too few bytes remain. It copies
// nothing up front, so the bytes must outlive the reader.
class BodyReader {
public:
  explicit BodyReader(std::string_view bytes) : rest_(bytes) {}

  std::optional<std::uint32_t> Word() {
    if (rest_.size() < 4) return std::nullopt;
    std::uint32_t word = 0;
    // Starts at the highest byte, so 2, 1, 0, 0 gives 258 again. The cast to unsigned char keeps
    // bytes above 127 from being sign-extended over the others.
    for (int i = 3; i >= 0; --i) word = (word << 8) | static_cast<unsigned char>(rest_[static_cast<std::size_t>(i)]);
    rest_.remove_prefix(4);
    return word;
  }
  std::optional<std::string> Bytes() {
    const auto size = Word();
    // The length is checked before the copy, so a false one cannot ask for more memory than the
    // text holds.
    if (!size || *size > rest_.size()) return std::nullopt;
    std::string bytes(rest_.substr(0, *size));
    rest_.remove_prefix(*size);
    return bytes;
  }
  std::optional<char> Letter() {
    if (rest_.empty()) return std::nullopt;
    const char letter = rest_.front();
    rest_.remove_prefix(1);
    return letter;
  }
  bool AtEnd() const { return rest_.empty(); }

private:
  std::string_view rest_;
};

std::optional<std::vector<Entry>> ReadBody(std::string_view bytes) {
  BodyReader reader(bytes);
  const auto count = reader.Word();
  if (!count) return std::nullopt;
  std::vector<Entry> entries;
  // The count is not used to reserve memory; one that is too large simply fails at the first entry
  // that is not there.
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto letter = reader.Letter();
    auto key = reader.Bytes();
    if (!letter || !key) return std::nullopt;
    Entry entry{std::move(*key)};
    if (*letter == 't') {
      auto text = reader.Bytes();
      if (!text) return std::nullopt;
      entry.kind = Entry::Kind::Text;
      entry.text = std::move(*text);
    } else if (*letter == 'i' || *letter == 'f') {
      const auto word = reader.Word();
      if (!word) return std::nullopt;
      entry.kind = *letter == 'i' ? Entry::Kind::Int : Entry::Kind::Float;
      // Restores the sign: the word 4294967295 becomes -1.
      entry.bits = static_cast<std::int32_t>(*word);
    } else {
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
  }
  // Bytes left over mean the count and the content disagree.
  if (!reader.AtEnd()) return std::nullopt;
  return entries;
}

std::string Checksum(std::string_view text) {
  // Eight digits, padded with zeros, and the terminating zero.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(eng::text::crc32Of(text)));
  return hex;
}

Reading Damaged(int version, std::string why) {
  Reading reading;
  reading.version = version;
  reading.why = std::move(why);
  return reading;
}

} // namespace

std::string Write(const std::vector<Entry>& entries) {
  const std::string head = std::string(kName) + ":" + std::to_string(VERSION) + ":" +
                           eng::text::toBase64(eng::text::compressBytes(Body(entries)));
  return head + ":" + Checksum(head);
}

Reading Read(std::string_view pasted) {
  std::string text;
  for (char c : pasted)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') text += c;
  const std::string prefix = std::string(kName) + ":";
  if (!std::string_view(text).starts_with(prefix)) return {Reading::Verdict::NotASaveText};
  // In "scoopworks-save:1:AAAA:89abcdef" the prefix is 16 characters, versionEnd is 17 and
  // checksumStart is 22, so the head is the first 22 characters and the base64 begins at 18.
  const std::size_t versionEnd = text.find(':', prefix.size());
  const auto version = versionEnd == std::string::npos
                           ? std::nullopt
                           : eng::text::parseInt32(std::string_view(text).substr(prefix.size(), versionEnd - prefix.size()));
  if (!version || *version < 1) return Damaged(0, "no version");
  // A newer game may have changed everything after its version, the checksum included.
  if (*version > VERSION) return {Reading::Verdict::Newer, {}, *version};
  const std::size_t checksumStart = text.rfind(':');
  // With no colon after the version, rfind lands on the version's own colon.
  if (checksumStart <= versionEnd) return Damaged(*version, "no checksum");
  const std::string_view head = std::string_view(text).substr(0, checksumStart);
  // Compared as text, so the digits must be lower case as Checksum writes them.
  if (Checksum(head) != std::string_view(text).substr(checksumStart + 1)) return Damaged(*version, "the checksum does not match");
  const auto packed = eng::text::fromBase64(head.substr(versionEnd + 1));
  if (!packed) return Damaged(*version, "not base64");
  const auto body = eng::text::uncompressBytes(*packed, kMaxBodyBytes);
  if (!body) return Damaged(*version, "cannot be unpacked");
  auto entries = ReadBody(*body);
  if (!entries) return Damaged(*version, "its entries cannot be read");
  return {Reading::Verdict::Good, std::move(*entries), *version};
}

} // namespace SaveText
