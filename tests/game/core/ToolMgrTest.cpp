/*
 * Fixes the results of ToolMgr's helpers for amounts, times, random picks, interpolation, rotation
 * and colours, largely as tables of inputs and expected texts. ToolMgr is one shared instance
 * whose suffix rows and notation last from test to test, so the tests that change them put them
 * back. Random tests seed the generator first to make their draws repeatable. The delayed callback
 * is driven by scene frames of a given length.
 */
#include "game/core/ToolMgr.h"

#include "../../engine/scene/SceneFixture.h"

#include <limits>
#include <set>

namespace {

// Four suffix rows: K, M and B can be shown; T, the row with the largest key, never is.
class ShortNumberTest : public ::testing::Test {
protected:
  // Key n belongs to n + 1 divisions by 1000: 1500000 is divided twice to 1.5 and takes key 1,
  // "M".
  void SetUp() override { tools.SetUnits({{0, "K"}, {1, "M"}, {2, "B"}, {3, "T"}}); }
  void TearDown() override { tools.SetUnits({}); }
  ToolMgr& tools = ToolMgr::Instance();
};

TEST_F(ShortNumberTest, ACNumTable) {
  struct Case {
    double num;
    const char* text;
  };
  // The suffix is chosen before rounding, so 999999 becomes 999.999 and then "1000K", not "1M".
  // Decimals shrink as the number grows (1.234 gives 1.23, 123.456 gives 123.5) and trailing zeros
  // are dropped. Negative amounts stay unscaled.
  const Case cases[] = {
      {0, "0"},          {999, "999"},        {999.6, "1000"},     {-5000, "-5000"},  {1000, "1K"},
      {1200, "1.2K"},    {1234, "1.23K"},     {1006, "1.01K"},     {1001, "1K"},      {123456, "123.5K"},
      {123040, "123K"},  {999999, "1000K"},   {1500000, "1.5M"},   {10500, "10.5K"},  {2.5e9, "2.5B"},
      // Thousands beyond the shown suffixes: scaled, without a unit.
      {7e12, "7"},       {7e15, "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(tools.ACNum(c.num, false, 3), c.text) << c.num;
  EXPECT_EQ(tools.ACNum(12, true, 3), "12.0");
}

// The same amounts in the three notations; below a thousand every notation writes the plain number.
TEST_F(ShortNumberTest, NotationTable) {
  struct Case {
    double num;
    const char* suffix;
    const char* scientific;
    const char* engineering;
  };
  // Engineering exponents are multiples of three, so 1e40 is written 10e39. For 9.996e15 the
  // mantissa rounds to 10, which scientific carries on to 1e16, while engineering keeps 10e15
  // because its mantissa may go up to a thousand.
  const Case cases[] = {
      {0, "0", "0", "0"},
      {999, "999", "999", "999"},
      {1000, "1K", "1e3", "1e3"},
      {1.5e6, "1.5M", "1.5e6", "1.5e6"},
      {1e15, "1", "1e15", "1e15"},
      {1e40, "10", "1e40", "10e39"},
      // A hundred divisions by 1000 leave 999.99…: the suffix form shows what it always has.
      {1e300, "1000", "1e300", "1e300"},
      {1.234e14, "123.4", "1.23e14", "123.4e12"},
      // A mantissa that rounds up to the next step moves to it.
      {999999, "1000K", "1e6", "1e6"},
      {9.996e15, "10", "1e16", "10e15"},
      {-5000, "-5000", "-5000", "-5000"},
  };
  for (const Case& c : cases) {
    const std::pair<Notation, const char*> expected[] = {
        {Notation::Suffix, c.suffix}, {Notation::Scientific, c.scientific}, {Notation::Engineering, c.engineering}};
    for (const auto& [notation, text] : expected) {
      tools.SetNotation(notation);
      EXPECT_EQ(tools.ACNum(c.num, false, 3), text) << c.num << " " << NotationName(notation);
      // The suffix form is left out because there the two methods differ: 1500 is "1.5K" from
      // ACNum but "2K" from ACNumToRound.
      if (notation != Notation::Suffix) {
        EXPECT_EQ(tools.ACNumToRound(c.num, 3), text) << c.num;
      }
    }
  }
  tools.SetNotation(Notation::Suffix);
  EXPECT_EQ(NotationFromName("engineering"), Notation::Engineering);
  // Names are matched with their case, so the capital letter makes this one unknown.
  EXPECT_EQ(NotationFromName("Scientific"), std::nullopt);
}

TEST_F(ShortNumberTest, NonFiniteAmountsTakeTheShortPathInsteadOfLoopingForever) {
  // Infinity divided by 1000 is still infinity, so a loop that divides until the amount is small
  // enough would not end.
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(tools.ACNum(inf, false, 3), "Infinity");
  EXPECT_EQ(tools.ACNum(-inf, false, 3), "-Infinity");
  EXPECT_EQ(tools.ACNum(std::nan(""), false, 3), "NaN");
  EXPECT_EQ(tools.ACNumToRound(inf, 3), "Infinity");
  EXPECT_EQ(tools.GetNumToUnit(inf), "");
}

TEST_F(ShortNumberTest, RoundedAndSuffixOnlyVariants) {
  EXPECT_EQ(tools.ACNumToRound(1500, 3), "2K");
  EXPECT_EQ(tools.ACNumToRound(999, 3), "999");
  // 2.5 becomes 3, so halves round up and not to the even number.
  EXPECT_EQ(tools.ACNumToRound(2500000, 3), "3M");
  // The suffix alone starts above 1000, whereas ACNum already writes "1K" at exactly 1000.
  EXPECT_EQ(tools.GetNumToUnit(1000), "");
  EXPECT_EQ(tools.GetNumToUnit(1001), "K");
  EXPECT_EQ(tools.GetNumToUnit(2e6), "M");
}

TEST_F(ShortNumberTest, AGapInTheUnitKeysShowsNoSuffixInsteadOfFailing) {
  tools.SetUnits({{0, "K"}, {2, "B"}, {3, "T"}});
  eng::log::Capture capture;
  // The amount is still divided down to 1.5; just the suffix is lost, and the missing key is
  // logged.
  EXPECT_EQ(tools.ACNum(1.5e6, false, 3), "1.5");
  EXPECT_TRUE(capture.containsPart("key:1"));
  EXPECT_EQ(tools.ACNum(1.5e3, false, 3), "1.5K");
}

TEST(ToolMgrTest, TimeDescTable) {
  struct Case {
    float seconds;
    bool containZero;
    const char* text;
  };
  // Seconds are cut, not rounded (65.9 gives 01:05), and minutes run on past an hour: 3725 is 62
  // minutes and 5 seconds. The flag matters for zero, which is shown as dashes without it.
  const Case cases[] = {
      {0.0f, false, "--:--"}, {0.0f, true, "00:00"},   {65.9f, true, "01:05"},  {600.0f, true, "10:00"},
      {3725.0f, true, "62:05"}, {9.0f, false, "00:09"}, {599.0f, true, "09:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolMgr::Instance().GetTimeDesc(c.seconds, c.containZero), c.text) << c.seconds;
}

TEST(ToolMgrTest, RandomHelpersKeepTheirBoundsAndLogOnEmptyLists) {
  ToolMgr& tools = ToolMgr::Instance();
  eng::seedRandom(7);
  // A single value is returned as it is; two values are bounds, both included.
  EXPECT_EQ(tools.RandomRange({5}), 5);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(tools.RandomRange({2, 4}));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));

  std::vector<int> bag{1, 2, 3};
  std::set<int> drawn;
  for (int i = 0; i < 3; ++i) drawn.insert(tools.RandomAndRemove(bag));
  EXPECT_TRUE(bag.empty());
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));

  eng::log::Capture capture;
  // With nothing to pick from, each helper logs one error and returns the type's default, here 0.
  EXPECT_EQ(tools.RandomRange({}), 0);
  EXPECT_EQ(tools.RandomAndRemove(bag), 0);
  EXPECT_EQ(tools.RandomWithWeight<int>({}, {}), 0);
  EXPECT_EQ(capture.count(eng::log::Level::Error), 3u);
  // Two items with one weight are logged as a mismatch, and the first item is returned.
  EXPECT_EQ(tools.RandomWithWeight<int>({7, 8}, {1}), 7);
  EXPECT_TRUE(capture.contains(eng::log::Level::Error, "list and weight count is unique"));
}

TEST(ToolMgrTest, WeightedPickFollowsTheWeights) {
  eng::seedRandom(3);
  int heavy = 0;
  for (int i = 0; i < 1000; ++i) heavy += ToolMgr::Instance().RandomWithWeight<int>({1, 2}, {1, 9}) == 2;
  // Weight 9 out of 10 gives about 900 picks, so 850 leaves room for chance.
  EXPECT_GT(heavy, 850);
  EXPECT_EQ(ToolMgr::Instance().RandomWithWeight<int>({1, 2}, {0, 5}), 2);
}

TEST(ToolMgrTest, LerpClampsAndCutsTowardsZero) {
  EXPECT_EQ(ToolMgr::Lerp(10, 20, -1.0f), 10);
  EXPECT_EQ(ToolMgr::Lerp(10, 20, 2.0f), 20);
  // 15.5 is cut to 15, and below it -5.5 becomes -5 and not -6. The last case goes beyond the
  // 32-bit range.
  EXPECT_EQ(ToolMgr::Lerp(10, 20, 0.55f), 15);
  EXPECT_EQ(ToolMgr::Lerp(0, -10, 0.55f), -5);
  EXPECT_EQ(ToolMgr::Lerp(std::int64_t{0}, std::int64_t{3000000000}, 0.5f), 1500000000);
}

TEST(ToolMgrTest, RotationAboutACentreTakesTheFixedAxisFromTheCentre) {
  // With false the turn is in the x-y plane: the offset (1, 0) from the centre becomes (0, 1),
  // giving (1, 1), and z is the centre's 5, not the point's 9. With true the turn is in the x-z
  // plane and y comes from the centre.
  const eng::Vec3 p = ToolMgr::GetRotPos({2, 0, 9}, {1, 0, 5}, 90.0f, false);
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 1.0f, 1e-5f);
  EXPECT_EQ(p.z, 5.0f);
  const eng::Vec3 q = ToolMgr::GetRotPos({2, 7, 0}, {1, 3, 0}, 90.0f, true);
  EXPECT_NEAR(q.x, 1.0f, 1e-5f);
  EXPECT_EQ(q.y, 3.0f);
  EXPECT_NEAR(q.z, 1.0f, 1e-5f);
  // Matches a quadratic Bézier curve at its middle: a quarter of each end plus half the control
  // point gives (1, 1, 0).
  EXPECT_EQ(ToolMgr::GetPoint({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), eng::Vec3(1, 1, 0));
}

TEST(ToolMgrTest, ColourTextsConvertBothWaysAndBadTextIsTransparentBlack) {
  // 0.5 of 255 is 127.5, which rounds to 128, hex 80. Alpha is not written.
  EXPECT_EQ(ToolMgr::ColorToHex({1.0f, 0.5f, 0.0f, 0.2f}), "FF8000");
  EXPECT_EQ(ToolMgr::HexToColor("#FF0000"), (eng::Color{1, 0, 0, 1}));
  eng::log::Capture capture;
  // The leading # is required; without it the conversion fails and logs.
  EXPECT_EQ(ToolMgr::HexToColor("FF0000"), (eng::Color{0, 0, 0, 0}));
  EXPECT_TRUE(capture.contains(eng::log::Level::Error, "Hex FF0000 To Color Failed!"));
}

class DelayCallBackTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Resets the singletons once the scene exists, so that no delayed call from an earlier test is
    // carried in.
    ISingleton::ResetAll();
  }
};

TEST_F(DelayCallBackTest, CallsAfterTheDelayOfGameTime) {
  int calls = 0;
  ToolMgr::Instance().DelayCallBack([&] { ++calls; }, 0.25f);
  // Two frames make 0.2, still short of 0.25; the third passes it.
  frame(0.1f);
  frame(0.1f);
  EXPECT_EQ(calls, 0);
  frame(0.1f);
  EXPECT_EQ(calls, 1);
  // An empty callback must do no harm when its time comes, and the count also shows that the first
  // callback does not repeat.
  ToolMgr::Instance().DelayCallBack(nullptr, 0.0f);
  frame(0.1f);
  EXPECT_EQ(calls, 1);
}

} // namespace
