/*
 * Pins down which cell texts the parsers in cell and the enumeration helpers accept, and what
 * value they give. Refusal shows as an empty optional, so a bad cell can be told from a real 0 or
 * false. Blanks around a value are tolerated, while trailing letters and values out of range are
 * refused.
 */
#include "game/data/CellParse.h"
#include "game/data/Enums.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct IntCase {
  std::string_view text;
  std::optional<int> value;
};

TEST(CellParse, IntegersTakeASignAndBlanksButNothingElse) {
  // The limits are tested from both sides: 2147483647 passes, 2147483648 is refused rather than
  // wrapped. The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not
  // fit an int.
  const IntCase cases[] = {
      {"12", 12},       {" -3 ", -3},          {"+4", 4},           {"0", 0},        {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},        {"2147483648", {}},  {"2.5", {}},     {"1e3", {}},
      {"0x10", {}},     {"", {}},              {"+", {}},           {"+-5", {}},     {"--5", {}},
      {"1 2", {}},      {"١٢", {}},            {"12abc", {}},
  };
  for (const IntCase& c : cases) EXPECT_EQ(cell::ParseInt(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(cell::ParseInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(cell::ParseInt64("9223372036854775808"), std::nullopt);
}

struct FloatCase {
  std::string_view text;
  std::optional<float> value;
};

TEST(CellParse, FloatsUseAPointAndRefuseWhatIsNotAFiniteNumber) {
  // A comma is passed over, not read as a decimal point, so "1,5" gives 15. "1e39" is well formed
  // but lies beyond the largest float, about 3.4e38, and is refused.
  const FloatCase cases[] = {
      {"0.55", 0.55f}, {" 90 ", 90.0f}, {"-.5", -0.5f}, {"+1.25", 1.25f}, {"1e2", 100.0f}, {"5.", 5.0f},
      {"1,5", 15.0f},  {"", {}},        {"nan", {}},    {"inf", {}},      {"1e39", {}},   {"-+1", {}},
      {"0x1p3", {}},   {"1.5f", {}},  {"NaN", {}},    {"Infinity", {}},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(cell::ParseFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(CellParse, BoolsAreTrueOrFalseInAnyCase) {
  EXPECT_EQ(cell::ParseBool("TRUE"), true);
  EXPECT_EQ(cell::ParseBool(" False "), false);
  EXPECT_EQ(cell::ParseBool("1"), std::nullopt);
  EXPECT_EQ(cell::ParseBool("yes"), std::nullopt);
}

TEST(CellParse, EnumerationsByNameInAnyCaseOrByAMembersNumber) {
  EXPECT_EQ(ParseEnum<BoostType>("boost_x10"), BoostType::Boost_x10);
  EXPECT_EQ(ParseEnum<BoostType>("3"), BoostType::Boost_x10);
  EXPECT_EQ(ParseEnum<BoostType>(" BOOST_X1000 "), BoostType::Boost_x1000);
  // A number must belong to a member: 3 does, 9 does not.
  EXPECT_EQ(ParseEnum<BoostType>("9"), std::nullopt);
  EXPECT_EQ(ParseEnum<BoostType>("Boost_x3"), std::nullopt);
  EXPECT_EQ(ParseEnum<MissionType>("300"), MissionType::Spend);
  EXPECT_EQ(ParseEnum<FactoryType>("0"), std::nullopt);
  EXPECT_EQ(EnumName(FactoryType::IceCreamMachine), "IceCreamMachine");
  // No member has the value 0, so the name falls back to the number as text.
  EXPECT_EQ(EnumName(FactoryType{}), "0");
}

} // namespace
