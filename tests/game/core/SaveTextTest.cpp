/*
 * Checks the text form of a save: Write turns store entries into one line, and Read gives back a
 * verdict, the entries and a version. The line holds a fixed prefix, a version, a body and a
 * checksum, separated by colons. One test sends Sample through both directions, and the other
 * alters the text and expects a refusal with no entries.
 */
#include "game/core/SaveText.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

namespace {

using Entry = eng::KeyValueStore::Entry;
using Verdict = SaveText::Reading::Verdict;

// Entries that a careless format would lose: the lowest 32-bit integer, an empty key, and a text
// with a zero byte, a colon and a line break, whose length of 6 is given because of the zero byte.
// The NaN is held as its bits, since a NaN never compares equal to itself.
std::vector<Entry> Sample() {
  return {
      {"Gold", Entry::Kind::Text, 0, "1.5e+300"},
      {"Level", Entry::Kind::Int, std::numeric_limits<std::int32_t>::min(), {}},
      {"Nan", Entry::Kind::Float, std::bit_cast<std::int32_t>(std::numeric_limits<float>::quiet_NaN()), {}},
      {"Odd bytes \xe5\x86\xb0", Entry::Kind::Text, 0, std::string("a\0b:\n=", 6)},
      {"", Entry::Kind::Text, 0, ""},
  };
}

TEST(SaveText, EveryEntryReadsBackBitForBitAndLineBreaksDoNotMatter) {
  const std::string text = SaveText::Write(Sample());
  EXPECT_TRUE(text.starts_with("scoopworks-save:1:"));
  EXPECT_EQ(text.find_first_of(" \n"), std::string::npos);
  std::string wrapped;
  // Breaks the text up as a mail or chat program might, with a line break and two spaces after
  // each 20 characters.
  for (std::size_t i = 0; i < text.size(); i += 20) wrapped += text.substr(i, 20) + "\r\n  ";
  for (const std::string& pasted : {text, wrapped}) {
    const SaveText::Reading reading = SaveText::Read(pasted);
    EXPECT_EQ(reading.verdict, Verdict::Good);
    EXPECT_EQ(reading.entries, Sample());
  }
  EXPECT_EQ(SaveText::Read(SaveText::Write({})).entries, std::vector<Entry>{});
}

TEST(SaveText, ADamagedNewerOrForeignTextIsRefused) {
  const std::string text = SaveText::Write(Sample());
  // The prefix word has 15 characters, so its colon is at 15, the version at 16 and the next colon
  // at 17. The body starts at 18.
  const std::size_t body = text.find(':', 16) + 1;
  std::string flipped = text;
  // Swaps in a different letter whatever was there, so the text is sure to change.
  flipped[body + 10] = flipped[body + 10] == 'A' ? 'B' : 'A';
  std::string badChecksum = text;
  badChecksum.back() = badChecksum.back() == '0' ? '1' : '0';
  struct Case {
    std::string text;
    Verdict verdict;
  };
  // The version is judged before the rest: a 2 gives Newer although no valid body or checksum
  // follows, while a version that isn't a number counts as Damaged. Without the prefix the text is
  // foreign, not damaged.
  const Case cases[] = {
      {flipped, Verdict::Damaged},
      {badChecksum, Verdict::Damaged},
      {text.substr(0, text.size() / 2), Verdict::Damaged},
      {text.substr(0, text.rfind(':')), Verdict::Damaged},
      {"scoopworks-save:x:AAAA:00000000", Verdict::Damaged},
      {"scoopworks-save:2:anything a later version writes", Verdict::Newer},
      {"", Verdict::NotASaveText},
      {"Dear diary", Verdict::NotASaveText},
  };
  for (const Case& c : cases) {
    const SaveText::Reading reading = SaveText::Read(c.text);
    EXPECT_EQ(reading.verdict, c.verdict) << c.text;
    EXPECT_TRUE(reading.entries.empty()) << c.text;
  }
  EXPECT_EQ(SaveText::Read("scoopworks-save:2:x").version, 2);
}

} // namespace
