// The whole save as one text a player can keep in a file, mail or paste:
// "scoopworks-save:<version>:<base64 of the zlib-compressed entries>:<CRC-32 of everything before it>".
// Blanks and line breaks anywhere in it are ignored on reading, so a text wrapped by a mail program still reads.
#pragma once

#include "engine/store/KeyValueStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace SaveText {

inline constexpr int VERSION = 1;

std::string Write(const std::vector<eng::KeyValueStore::Entry>& entries);

struct Reading {
  enum class Verdict { Good, NotASaveText, Newer, Damaged };
  Verdict verdict = Verdict::Damaged;
  std::vector<eng::KeyValueStore::Entry> entries;  // Good only
  int version = 0;                                 // the text's, once it could be read
  std::string why;                                 // Damaged: what does not hold, in a few words (a text of
                                                   // the language table)
};
Reading Read(std::string_view text);

} // namespace SaveText
