/*
 * Checks composite formatting, where numbered items in braces are replaced by arguments with
 * optional width and pattern. The same parser is reached in two ways: format throws a FormatError,
 * while tryFormat returns nothing and fills in a reason, and the tests hold both to the same
 * outcome. Tables cover good and malformed texts, and a final loop feeds in random ones. The
 * number patterns themselves are tested in NumberFormatTest.cpp.
 */
#include "engine/text/Format.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::text::Arg;
using eng::text::format;
using eng::text::tryFormat;

TEST(Format, ItemsTakeTheirArgumentsDefaultTextsAndFormats) {
  const std::string factoryType = "Candy";  // enumerations are passed by member name
  // Single precision gives slightly more than 30 here, so the "+30" case passes only if the
  // argument stays a float and is cut to 7 digits.
  const float skillPercent = 0.1f * 3.0f * 100.0f;
  struct Case {
    const char* composite;
    std::vector<Arg> args;
    const char* expected;
  };
  // Width counts characters, not bytes: "日本" in width 3 gets one space although it takes six bytes
  // in UTF-8. A width never cuts, so 12345 in width 2 stays whole. Doubled braces are read from
  // the left: in "{{{0}}}" the first two make a literal brace, the third opens the item. Inside an
  // item's pattern they are undone too, so the number formatter sees '{'0'}' and writes {7}.
  const Case cases[] = {
      {"Stage {0} - {1}", {3, "MAX"}, "Stage 3 - MAX"},
      {"{1} before {0}", {"a", "b"}, "b before a"},
      {"{0}_{1}_{2}", {"FLOOR_LEVEL", 3, 2}, "FLOOR_LEVEL_3_2"},
      {"FactoryUnlock:{0:0000}", {12}, "FactoryUnlock:0012"},
      {"PrestigeUp:{0:0000}_{1:000}", {12, 3}, "PrestigeUp:0012_003"},
      {"Profit + {0:0%}", {0.5}, "Profit + 50%"},
      {"{0:#0.00}", {0.285}, "0.29"},
      {"+{0}", {skillPercent}, "+30"},                 // a float argument shows 7 digits
      {"{0}", {1e15}, "1E+15"},                        // a double 15
      {"{0}", {0.1f}, "0.1"},
      {"Reward: {0} profit X{1}", {factoryType, 2.0f}, "Reward: Candy profit X2"},
      {"IsRemoveAD_{0}:InterTime_{1}", {true, false}, "IsRemoveAD_True:InterTime_False"},
      {"[{0}]", {Arg()}, "[]"},
      {"[{0}]", {static_cast<const char*>(nullptr)}, "[]"},
      {"{0:0000}", {"abc"}, "abc"},                    // texts ignore a format
      {"{0:0000}", {true}, "True"},
      {"{0}{0}{0}", {7}, "777"},
      {"{0 }", {7}, "7"},
      {"{0,5}|", {42}, "   42|"},
      {"{0,-5}|", {42}, "42   |"},
      {"{0, 4:0.0}", {1.25}, " 1.3"},
      {"{0,2}", {12345}, "12345"},
      {"{0,3}|", {"日本"}, " 日本|"},
      {"{{0}}", {7}, "{0}"},
      {"{{{0}}}", {7}, "{7}"},
      {"{0:'{{'0'}}'}", {7}, "{7}"},
      {"no items", {}, "no items"},
      {"", {}, ""},
      {"日{0}", {"本"}, "日本"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format(c.composite, c.args), c.expected) << c.composite;
  }
  EXPECT_EQ(format("Get {0} Cash!", {"1.5K"}), "Get 1.5K Cash!");
  EXPECT_EQ(format("a {{b}} c"), "a {b} c");
}

// Data texts (item texts, tips) are used as format strings: a bad one must be a failure the caller can log
// and show unformatted, never a crash.
TEST(Format, MalformedTextsAndMissingArgumentsFailWithAReason) {
  const std::string badFormat = "Input string was not in a correct format.";
  const std::string badIndex =
      "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
  struct Case {
    const char* composite;
    std::string reason;
  };
  // "{0:0}0}" fails because the first closing brace ends the item and leaves a lone one behind. A
  // space may follow the index but not precede it. An index too large to read, such as
  // 99999999999, is a malformed text, whereas a readable one without an argument, such as 5, is an
  // index error. The last reason is passed up from the number formatter.
  const Case cases[] = {
      {"Reach {0} with {1}", badIndex},  // a mission text using {1} with one argument
      {"{5}", badIndex},
      {"{", badFormat},
      {"}", badFormat},
      {"a } b", badFormat},
      {"{0", badFormat},
      {"{0,", badFormat},
      {"{0,-}", badFormat},
      {"{0:00", badFormat},
      {"{0:0}0}", badFormat},
      {"{ 0}", badFormat},
      {"{a}", badFormat},
      {"{-1}", badFormat},
      {"{0 x}", badFormat},
      {"{99999999999}", badFormat},
      {"{0,99999999999}", badFormat},
      {"{0:X}", "Format specifier was invalid."},
  };
  // One argument makes {0} valid, so apart from the two index cases each failure comes from the
  // text itself.
  const std::vector<Arg> oneArg{7};
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_EQ(tryFormat(c.composite, oneArg, &reason), std::nullopt) << c.composite;
    EXPECT_EQ(reason, c.reason) << c.composite;
    EXPECT_THROW(format(c.composite, oneArg), eng::text::FormatError) << c.composite;
  }
}

TEST(Format, ATextShownWithNoArgumentsFailsOnAnItem) {
  // A text without arguments is still parsed, not returned as it stands, so its {0} has nothing to
  // take.
  EXPECT_THROW(format("Tap {0} to collect"), eng::text::FormatError);
  EXPECT_EQ(tryFormat("Tap {0} to collect", {}), std::nullopt);
  EXPECT_EQ(tryFormat("Tap to collect", {}), "Tap to collect");
}

TEST(Format, TheFailureTextIsTheReasonAFormatErrorCarries) {
  try {
    format("{1}", {0});
    // Reached only if format didn't throw; without it the test would pass with nothing compared.
    FAIL() << "no FormatError";
  } catch (const eng::text::FormatError& error) {
    std::string reason;
    EXPECT_EQ(tryFormat("{1}", {0}, &reason), std::nullopt);
    EXPECT_EQ(error.what(), reason);
  }
}

// Texts from data can hold anything: scrambled composites and patterns either format or fail, never crash.
TEST(Format, ScrambledTextsFormatOrFailButNeverCrash) {
  constexpr std::string_view kAlphabet = "{}{}0123#.,;%:'\"\\- abEG";
  // A fixed start value gives the same 5000 texts on each run, so a failure can be repeated.
  eng::Random random(3);
  // One argument of each kind, so an index of 0 to 5 finds a value and larger ones exercise the
  // missing-argument path.
  const std::vector<Arg> args{-1234.5678, 0.285f, std::int64_t{-42}, "text", true, Arg()};
  for (int i = 0; i < 5000; ++i) {
    std::string composite;
    const int length = random.range(0, 16);
    for (int j = 0; j < length; ++j) {
      // The upper end of range must be exclusive, as the alphabet's size would index one past its
      // last character.
      composite += kAlphabet[static_cast<std::size_t>(random.range(0, static_cast<int>(kAlphabet.size())))];
    }
    std::string reason;
    const std::optional<std::string> text = tryFormat(composite, args, &reason);
    EXPECT_TRUE(text || !reason.empty()) << composite;
    // Uses the scrambled text directly as a pattern, bypassing the brace parser. The
    // three-character prefix makes short patterns such as a letter with digits more likely; on an
    // empty text substr(0, 3) is simply empty.
    for (const std::string& pattern : {composite, composite.substr(0, 3)}) {
      for (const Arg& arg : args) {
        std::string out, failure;
        const bool ok = arg.appendTo(out, pattern, failure);
        EXPECT_TRUE(ok || !failure.empty()) << pattern;
      }
    }
  }
}

} // namespace
