/*
 * Pins down the text and numbers that LocalSave keeps under its keys, and what a read gives when
 * the stored value is absent, damaged or out of range. Most tests write with one typed method and
 * read with another, such as SetMoney and then GetString, to see the stored form itself. An absent
 * key gives the default silently, while a damaged value gives the default and logs an error. The
 * fixture deletes the saved values before and after each of its tests; the durability test opens a
 * store file of its own instead.
 */
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/TimeMgr.h"

#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <unistd.h>

namespace {

enum class Sample { BestScore = 1 };
// The text returned here is the key itself, so a value set through Sample::BestScore is also found
// under the plain string "BestScore".
std::string EnumName(Sample) { return "BestScore"; }

class LocalSaveTest : public ::testing::Test {
protected:
  void SetUp() override { LocalSave::DeleteAll(); }
  void TearDown() override { LocalSave::DeleteAll(); }
};

TEST_F(LocalSaveTest, BooleansAreTheIntegersOneAndZero) {
  LocalSave::SetBool("k", true);
  EXPECT_EQ(LocalSave::GetInt("k", 0), 1);
  EXPECT_TRUE(LocalSave::GetBool("k", false));
  LocalSave::SetInt("k", 2);
  // Only 1 reads as true. The stored 2 gives false although the default is true, since the default
  // is for an absent key.
  EXPECT_FALSE(LocalSave::GetBool("k", true));
  EXPECT_TRUE(LocalSave::GetBool("absent", true));
  EXPECT_FALSE(LocalSave::GetBool("absent", false));
}

TEST_F(LocalSaveTest, EnumerationKeysUseTheMemberName) {
  LocalSave::SetInt(Sample::BestScore, 42);
  EXPECT_EQ(LocalSave::GetInt("BestScore", 0), 42);
  EXPECT_EQ(LocalSave::GetInt(Sample::BestScore, 0), 42);
}

TEST_F(LocalSaveTest, MoneyIsAWholeNumberInPlainDigitsAndReadsBackAtTheSameMagnitude) {
  struct Case {
    double value;
    const char* text;
  };
  // Halves round away from zero, so 2.5 becomes 3 and not the even 2. 1e20 is above the largest
  // 64-bit integer, about 9.2e18, so the digits can't come from a cast to one.
  const Case cases[] = {{1234.6, "1235"}, {0.4, "0"}, {2.5, "3"}, {-7.0, "-7"}, {1e20, "100000000000000000000"}};
  for (const Case& c : cases) {
    LocalSave::SetMoney("Gold", c.value);
    EXPECT_EQ(LocalSave::GetString("Gold", ""), c.text);
  }
  LocalSave::SetMoney("Gold", 1.5e40);
  const std::string text = LocalSave::GetString("Gold", "");
  // No exponent, sign or decimal point may appear, even for a number of 41 digits.
  EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
  // Compared as a ratio, because an absolute tolerance would mean nothing at this size.
  EXPECT_NEAR(LocalSave::GetMoney("Gold") / 1.5e40, 1.0, 1e-14);
}

TEST_F(LocalSaveTest, DamagedMoneyAndTimesReadAsTheirDefaultWithAnErrorLine) {
  eng::log::Capture capture;
  LocalSave::SetString("Gold", "12abc");
  EXPECT_EQ(LocalSave::GetMoney("Gold"), 0.0);
  EXPECT_TRUE(capture.containsPart("12abc Error:"));
  LocalSave::SetString("BoostLastTime_Normal", "x17");
  EXPECT_EQ(LocalSave::GetTime("BoostLastTime_Normal"), 0);
  EXPECT_TRUE(capture.containsPart("\"BoostLastTime_Normal\" holds a damaged value \"x17\""));
  EXPECT_EQ(capture.count(eng::log::Level::Error), 2u);
  EXPECT_EQ(LocalSave::GetMoney("absent"), 0.0);
  EXPECT_EQ(LocalSave::GetTime("absent"), 0);
  // Still two, so the absent keys added no error.
  EXPECT_EQ(capture.count(eng::log::Level::Error), 2u);
  EXPECT_EQ(LocalSave::GetString("Gold", ""), "12abc");  // reading never writes
}

TEST_F(LocalSaveTest, IntegersOutsideTheirRangeAreDamaged) {
  eng::log::Capture capture;
  // SetInt takes the 26 as it is; the range is given to GetInt and judged on reading.
  LocalSave::SetInt("FLOOR_LEVEL_1_1", 26);
  EXPECT_EQ(LocalSave::GetInt("FLOOR_LEVEL_1_1", 0, 0, 25), 0);
  EXPECT_TRUE(capture.containsPart("\"FLOOR_LEVEL_1_1\" holds a damaged value \"26\" (outside 0 to 25)"));
  for (const int edge : {0, 25}) {
    LocalSave::SetInt("FLOOR_LEVEL_1_1", edge);
    // Both ends belong to the range. The default of 7 differs from either edge, so a wrongly
    // refused edge would show.
    EXPECT_EQ(LocalSave::GetInt("FLOOR_LEVEL_1_1", 7, 0, 25), edge);
  }
  EXPECT_EQ(LocalSave::GetInt("absent", 7, 0, 25), 7);
  EXPECT_EQ(capture.count(eng::log::Level::Error), 1u);
}

TEST_F(LocalSaveTest, GeneralFormCountersAndTimesRoundTrip) {
  LocalSave::SetGeneral("Earn", 1.5e40);
  EXPECT_EQ(LocalSave::GetString("Earn", ""), "1.5E+40");
  EXPECT_EQ(LocalSave::GetMoney("Earn"), 1.5e40);
  LocalSave::SetGeneral("Earn", 12.25);
  EXPECT_EQ(LocalSave::GetString("Earn", ""), "12.25");
  // Read once and kept, so that a second passing during the test can't change the expected value.
  const std::int64_t now = TimeMgr::GetTimeStamp(true);
  LocalSave::SetTime("OfflineDate", now);
  EXPECT_EQ(LocalSave::GetString("OfflineDate", ""), std::to_string(now));
  EXPECT_EQ(LocalSave::GetTime("OfflineDate"), now);
}

TEST_F(LocalSaveTest, ListsAreStoredAsATargetObject) {
  LocalSave::SetList<int>("L", {1, 2, 3});
  EXPECT_EQ(LocalSave::GetString("L", ""), R"({"target":[1,2,3]})");
  EXPECT_EQ(LocalSave::GetList<int>("L"), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(LocalSave::GetList<int>("absent").empty());
  eng::log::Capture capture;
  // In turn: a bare array, a target that isn't an array, an element of the wrong type, and text
  // that isn't JSON. Each one gives an empty list and one error, hence the count of 4.
  for (const char* bad : {"[1,2]", "{\"target\":3}", "{\"target\":[\"a\"]}", "not json"}) {
    LocalSave::SetString("L", bad);
    EXPECT_TRUE(LocalSave::GetList<int>("L").empty()) << bad;
  }
  EXPECT_EQ(capture.count(eng::log::Level::Error), 4u);
  EXPECT_EQ(Serialization<int>({4, 5}).ToList(), (std::vector<int>{4, 5}));
}

TEST(SaveKeysTest, BuiltKeysFollowTheirPatterns) {
  // These strings are what a save is looked up by. If a pattern changes, values stored under the
  // old key read as absent.
  EXPECT_EQ(SaveKeys::FloorKey(SaveKeys::FloorLevel, 3, 2), "FLOOR_LEVEL_3_2");
  EXPECT_EQ(SaveKeys::FactoryCoinKey(2), "Factory_FACTORY_COIN_KEY2");
  EXPECT_EQ(SaveKeys::TipKey(SaveKeys::TipGuide, 4), "TIP_GUIDE_KEY_4");
  EXPECT_EQ(SaveKeys::WithId(SaveKeys::CEOLevelPrefix, 3), "CEOLv_3");
  EXPECT_EQ(SaveKeys::FromFormat(SaveKeys::UpgradeLevelFormat, 7), "7_UpgradeLv");
}

TEST(LocalSaveDurabilityTest, ValuesSurviveAReopenOfTheFile) {
  // The process id keeps test runs going on at the same time apart, and the removal below clears
  // what an earlier process with the same id may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("scoopworks-save-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  eng::openStore(dir / "save.db");
  LocalSave::SetMoney(SaveKeys::Gold, 98765.0);
  LocalSave::SetBool(SaveKeys::OpenMusic, false);
  eng::store().commit();
  // Opening the same file again makes the reads below depend on what the commit wrote. The music
  // default is true, so a lost value couldn't pass for the stored false.
  eng::openStore(dir / "save.db");
  EXPECT_EQ(LocalSave::GetMoney(SaveKeys::Gold), 98765.0);
  EXPECT_FALSE(LocalSave::GetBool(SaveKeys::OpenMusic, true));
  // The store is closed before its directory is removed.
  eng::closeStore();
  std::filesystem::remove_all(dir);
}

} // namespace
