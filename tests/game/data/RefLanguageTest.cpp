/*
 * Follows a text from its key to the shown string: the look-up by current language, the fall-back
 * to the key, the line breaks and the numbered placeholders, and then the choice of language at
 * start-up and when switching. The current language and the rows are static state of RefLanguage,
 * and reading rows sets the language again, so tests load first and choose the language
 * afterwards. Counts of log lines tell a silent fall-back from a reported one.
 */
#include "DataFixture.h"

#include "game/core/Send.h"

#include "engine/text/Format.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class RefLanguageTest : public DataTest {
protected:
  // Loads four rows. A doubled backslash before n puts the two characters into the cell, while a
  // plain \n ends the row. Play has an empty Chinese cell and the last row has an unclosed brace
  // on purpose. Call this before setting a language, because each row read sets it back to the
  // device's.
  static void LoadTexts() {
    Load<RefLanguage>(Table("Key\tCN", "Two\\nWords\t两个\\n词\nPlay\t\nReach floor {0} in factory {1}\t"
                                       "在工厂{1}到达第{0}层\nBroken {0\t坏{0\n"));
  }
};

// Counts LangChange messages.
struct LangChangeCounter {
  int count = 0;
  void Handle(MsgArgs& args) {
    EXPECT_TRUE(args.empty());
    ++count;
  }
};

TEST_F(RefLanguageTest, TheEmptyKeyAndKeysWithoutARow) {
  eng::log::Capture log;
  // An empty key is answered with an empty text and no log line, unlike a key without a row, which
  // is logged at Info level and returned as it is.
  EXPECT_EQ(RefLanguage::GetValue(""), "");
  EXPECT_EQ(log.lines().size(), 0u);
  EXPECT_EQ(RefLanguage::GetValue("Collect"), "Collect");
  EXPECT_TRUE(log.contains(eng::log::Level::Info, "error RefLanguage key:Collect"));
  // A key written with the table's line breaks shows them even without its row.
  EXPECT_EQ(RefLanguage::GetValue("Enter\\nNow"), "Enter\nNow");
}

TEST_F(RefLanguageTest, TheRowsTextForTheCurrentLanguage) {
  LoadTexts();
  struct Case {
    SystemLanguage language;
    const char* key;
    const char* expected;
  };
  // English shows the key itself, with its written line break turned into a real one; both Chinese
  // values read the CN cell.
  const Case cases[] = {
      {SystemLanguage::ChineseSimplified, "Two\\nWords", "两个\n词"},
      {SystemLanguage::Chinese, "Two\\nWords", "两个\n词"},
      {SystemLanguage::English, "Two\\nWords", "Two\nWords"},
      {SystemLanguage::ChineseSimplified, "Play", "Play"},  // no Chinese text: the key, without a log line
  };
  for (const Case& c : cases) {
    RefLanguage::CurLang(c.language);
    // The capture starts after the language is set, because setting it writes a log line that
    // would spoil the count of zero.
    eng::log::Capture log;
    EXPECT_EQ(RefLanguage::GetValue(c.key), c.expected) << c.key << " in " << EnumName(c.language);
    EXPECT_EQ(log.lines().size(), 0u);
  }
}

TEST_F(RefLanguageTest, SettingTheLanguageLogsAndSendsLangChange) {
  LangChangeCounter counter;
  // The callback keeps the address of counter, so the unregistering at the end, built from the
  // same object and method, has to run while counter still exists.
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(&counter, &LangChangeCounter::Handle));
  eng::log::Capture log;
  RefLanguage::CurLang(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::ChineseSimplified);
  EXPECT_TRUE(log.contains("Set Language :ChineseSimplified"));
  EXPECT_EQ(counter.count, 1);

  // Each row read sets the language to the device's again.
  RefLanguage::SetDeviceLanguage(SystemLanguage::English);
  LoadTexts();
  EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::English);
  // One message came from the explicit setting and four from the rows of LoadTexts, one for each
  // row; setting the device language adds none.
  EXPECT_EQ(counter.count, 5);
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(&counter, &LangChangeCounter::Handle));
}

TEST_F(RefLanguageTest, GetValueParamFormatsAndSurvivesABadFormat) {
  LoadTexts();
  RefLanguage::CurLang(SystemLanguage::ChineseSimplified);
  eng::log::Capture log;
  // Placeholders go by number and not by position: the Chinese text names {1} first and still gets
  // "2" there, and {0} gets "7".
  EXPECT_EQ(RefLanguage::GetValueParam("Reach floor {0} in factory {1}", {"7", "2"}), "在工厂2到达第7层");
  EXPECT_EQ(log.count(eng::log::Level::Error), 0u);
  // A text that can't be formatted comes back with its braces untouched and an error in the log,
  // so the player still sees something.
  EXPECT_EQ(RefLanguage::GetValueParam("Broken {0", {"1"}), "坏{0");
  EXPECT_TRUE(log.containsPart("GetValueParam bad format"));
  log.clear();
  // With one argument, {1} has nothing to take. The whole text then stays unformatted, {0}
  // included, and the cleared log shows exactly one error.
  EXPECT_EQ(RefLanguage::GetValueParam("Reach floor {0} in factory {1}", {"7"}), "在工厂{1}到达第{0}层");
  EXPECT_EQ(log.count(eng::log::Level::Error), 1u);
}

// Table texts go through the engine's composite format: these are the shapes they take.
TEST(TableTextFormat, ItemsBracesAndMalformedFormats) {
  const std::vector<eng::text::Arg> args = {"a", "b"};
  struct Case {
    const char* format;
    std::optional<std::string> expected;
  };
  // An empty optional means the format was refused. Doubled braces give single ones, so "{{x}}
  // {1}" becomes "{x} b". With two arguments {2} is out of range, as are a negative index and one
  // too large for a 32-bit int. A format suffix such as :N2 has no effect on a text argument.
  const Case cases[] = {
      {"{0}{1}{0}", "aba"}, {"{{x}} {1}", "{x} b"}, {"100%", "100%"}, {"", ""},
      {"{2}", {}},          {"{", {}},              {"}", {}},        {"{x}", {}},
      {"{0:N2}", "a"},      {"{}", {}},             {"{-1}", {}},     {"{99999999999}", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::text::tryFormat(c.format, args), c.expected) << c.format;
}

TEST(StartupLanguage, OptionFirstThenLangAndOnlyAnUnknownOptionSaysSo) {
  struct Case {
    const char* option;
    const char* environment;
    SystemLanguage expected;
    bool warned;
  };
  // A filled option decides alone: "fr" gives English with a warning even though the environment
  // is Chinese. An unknown environment gives English silently. "zh" may be followed by a
  // separator, as in "zh-Hans" or "zh_CN.UTF-8", but "zhx" is unknown.
  const Case cases[] = {
      {"zh", "", SystemLanguage::ChineseSimplified, false},
      {"", "zh_CN.UTF-8", SystemLanguage::ChineseSimplified, false},
      {"en", "zh_CN.UTF-8", SystemLanguage::English, false},
      {"", "en_US.UTF-8", SystemLanguage::English, false},
      {"", "", SystemLanguage::English, false},
      {"", "C", SystemLanguage::English, false},
      {"", "fr_FR.UTF-8", SystemLanguage::English, false},
      {"zh-Hans", "en_GB", SystemLanguage::ChineseSimplified, false},
      {"fr", "zh_CN.UTF-8", SystemLanguage::English, true},
      {"zhx", "", SystemLanguage::English, true},
  };
  for (const Case& c : cases) {
    eng::log::Capture log;
    EXPECT_EQ(StartupLanguage(c.option, c.environment), c.expected) << c.option << " / " << c.environment;
    EXPECT_EQ(log.count(eng::log::Level::Warning), c.warned ? 1u : 0u) << c.option << " / " << c.environment;
  }
}

TEST_F(RefLanguageTest, LoadLanguageAtStartupLoadsTheTableInEitherLanguage) {
  TempAssets assets;
  assets.WriteTable("language", "texts\nKey\tCN\nHello\t你好\n");
  {
    eng::log::Capture log;
    // The option outranks the language chosen in the settings; the English look-up finds its row.
    EXPECT_EQ(LoadLanguageAtStartup("en", "zh"), SystemLanguage::English);
    EXPECT_EQ(RefLanguage::GetValue("Hello"), "Hello");
    EXPECT_FALSE(log.contains("error RefLanguage key:"));
  }
  // The second start-up begins from a reset class, so its results can't be left over from the
  // first.
  RefLanguage::Reset();
  eng::log::Capture log;
  EXPECT_EQ(LoadLanguageAtStartup("", "zh"), SystemLanguage::ChineseSimplified);
  EXPECT_TRUE(log.contains("LoadTable:<language> end !!! cnt:1"));
  // Reading rows sets the language to the device's, so the choice has to hold after the load and
  // not just before it.
  EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::ChineseSimplified);
  EXPECT_EQ(RefLanguage::GetValue("Hello"), "你好");
}

TEST_F(RefLanguageTest, SwitchingLanguageLoadsTheTableOnceAndTurnsTheTexts) {
  TempAssets assets;
  assets.WriteTable("language", "texts\nKey\tCN\nHello\t你好\n");
  SwitchLanguage(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(RefLanguage::GetValue("Hello"), "你好");
  SwitchLanguage(SystemLanguage::English);
  EXPECT_EQ(RefLanguage::GetValue("Hello"), "Hello");
  EXPECT_EQ(RefLanguage::cacheMap.size(), 1u) << "the rows stay for the next switch";
  EXPECT_EQ(LanguageCode(SystemLanguage::ChineseSimplified), "zh");
  // Going from a language to its code and back has to return the same language.
  EXPECT_EQ(LanguageOfCode(LanguageCode(SystemLanguage::English)), SystemLanguage::English);
}

} // namespace
