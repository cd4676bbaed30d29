// A save whose values are impossible for what they mean, loaded by the whole game: each damaged key reads
// as its default, the keys around it load as stored, and what the game writes afterwards is sound.
#include "game/core/LocalSave.h"
#include "game/core/TimeMgr.h"
#include "game/features/AchievementMgr.h"
#include "game/features/MissionMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/GradeMgr.h"
#include "game/model/UpgradeMgr.h"

#include "engine/text/Parse.h"

#include "../app/GameFixture.h"

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace {

// The ways a stored value can be damaged. PrintTo uses these values as indexes into its table of
// names, so both must keep the same order.
enum class Bad { NaN, PlusInfinity, MinusInfinity, Negative, TooBig, NotANumber, Before2000, YearsAhead };

// What a damaged key holds: an integer, or a text (which an integer key holds only when damaged).
using Stored = std::variant<int, std::string>;

// The kind decides which text or number stands for each sort of damage, and which LocalSave getter
// reads the key back.
enum class Kind { Money, Integer, Time };

// One row of the table of keys: how to damage the key, what the game should then hold, and what
// should be left in the save afterwards.
struct Key {
  std::string name;
  Kind kind;
  std::function<double()> loaded;  // what the game took from the key
  double fallback;
  std::optional<int> tooBig;  // integers: the first value beyond the key's meaning (none for counters)
  bool rewrittenOnSave;       // the game writes its own value when it saves
};

// Gives the damaged value for a key, or nothing where that damage has no meaning for its kind,
// such as a date before 2000 in a money key. The test leaves such keys out of the save.
std::optional<Stored> Form(const Key& key, Bad bad) {
  const std::int64_t now = TimeMgr::GetTimeStamp(true);
  switch (bad) {
  case Bad::NaN: return Stored("NaN");
  case Bad::PlusInfinity: return Stored("Infinity");
  case Bad::MinusInfinity: return Stored("-Infinity");
  // Both texts begin with digits, so a reader that stops at the first bad character would take
  // them for 12.
  case Bad::NotANumber: return Stored(key.kind == Kind::Time ? "12:00" : "12abc");
  case Bad::Negative: return key.kind == Kind::Integer ? Stored(-3) : Stored("-5");
  case Bad::TooBig:
    // A double ends near 1.8e308, so this number cannot be held.
    if (key.kind == Kind::Money) return Stored("1e400");
    // Twenty digits are more than a signed 64-bit integer can hold; its limit is about 9.2e18.
    if (key.kind == Kind::Time) return Stored("99999999999999999999");
    if (key.tooBig) return Stored(*key.tooBig);
    return std::nullopt;
  case Bad::Before2000:
    // One below the earliest accepted time, which tests the very edge of the range.
    if (key.kind == Kind::Time) return Stored(std::to_string(TimeMgr::EARLIEST_TIME - 1));
    return std::nullopt;
  case Bad::YearsAhead:
    if (key.kind == Kind::Time) return Stored(std::to_string(now + 2 * TimeMgr::ONE_YEAR));
    return std::nullopt;
  }
  return std::nullopt;
}

void Store(const std::string& key, const Stored& value) {
  if (const int* number = std::get_if<int>(&value)) LocalSave::SetInt(key, *number);
  else LocalSave::SetString(key, std::get<std::string>(value));
}

// Tells whether the save still has exactly the value that Store put there, read as the same type.
bool StillHolds(const std::string& key, const Stored& value) {
  // The default is the bitwise complement, which always differs from the number itself (~-3 is 2),
  // so a key that is missing can never pass for one that still holds its value.
  if (const int* number = std::get_if<int>(&value)) return LocalSave::GetInt(key, ~*number) == *number;
  return LocalSave::GetString(key, "") == std::get<std::string>(value);
}

// What the game writes for itself must read back without a damage line.
bool ReadsBackSound(const Key& key) {
  // The capture must be in place before the read, because the values returned are ignored and only
  // the log tells whether the getter complained.
  eng::log::Capture capture;
  switch (key.kind) {
  case Kind::Money: LocalSave::GetMoney(key.name); break;
  case Kind::Integer: LocalSave::GetInt(key.name, 0, 0, std::numeric_limits<int>::max()); break;
  case Kind::Time: LocalSave::GetTime(key.name); break;
  }
  return capture.count(eng::log::Level::Error) == 0 && capture.count(eng::log::Level::Warning) == 0;
}

class DamagedSaveTest : public GameTest, public ::testing::WithParamInterface<Bad> {
protected:
  // Follows the pointers without checking them, so it may be called only once the game has started
  // and factory 1 has its floors.
  static FloorInfo& Floor(int floorId) {
    return *FactoryMgr::Instance().GetFacotryInfoFromID(1)->GetFloorInfoFromID(floorId);
  }
  static BoostTimer& Timer() { return *BoostMgr::Instance().GetTimer(BoostType::Boost_x2); }
  // Searches the common research by its table index, since the position in the list need not match
  // it. An unknown index throws, which fails the test with a message instead of returning a bad
  // reference.
  static UpgradeInfo& Research(int index) {
    for (UpgradeInfo* info : UpgradeMgr::Instance().GetTypeList(UpgradeType::Common))
      if (info->refUpgrade.Index == index) return *info;
    throw std::runtime_error("no research " + std::to_string(index));
  }

  // The lambdas are only stored here and are called after the game has loaded. The fallback is not
  // always 0: the grade, the current factory and the achievement state start at 1, the world at
  // 100. A tooBig of 26 means that 25 is still a valid level.
  const std::vector<Key> keys{
      {"Gold", Kind::Money, [] { return CurrencyMgr::Instance().Gold(); }, 0, {}, false},
      {"Diamond", Kind::Money, [] { return CurrencyMgr::Instance().Diamond(); }, 0, {}, false},
      {"Factory_FACTORY_COIN_KEY1", Kind::Money,
       [] { return FactoryMgr::Instance().GetFacotryInfoFromID(1)->Coin(); }, 0, {}, true},
      {"UnlockFactory", Kind::Money, [] { return MissionMgr::CounterValue(MissionType::UnlockFactory, 0); }, 0, {},
       false},
      {"FLOOR_LEVEL_1_1", Kind::Integer, [] { return Floor(1).Level(); }, 0, 26, false},
      {"FLOOR_PRESTIGE_LEVEL_1_1", Kind::Integer, [] { return Floor(1).PrestigeLv(); }, 0, 2, false},
      {"1_UpgradeLv", Kind::Integer, [] { return Research(1).Lv(); }, 0, 26, false},
      {"CEOLv_1", Kind::Integer, [] { return CEOMgr::Instance().GetInfo(1)->Lv(); }, 0, 6, false},
      {"BoostBackpack_1", Kind::Integer, [] { return BoostMgr::Instance().GetInfo(1)->BoostBackpack(); }, 0, {},
       false},
      {"HireCEOCount", Kind::Integer, [] { return CEOMgr::Instance().HireCount(); }, 0, {}, false},
      {"Grade", Kind::Integer, [] { return GradeMgr::Instance().CurGrade(); }, 1, GradeMgr::MaxGrade + 1, false},
      {"CUR_WORLD_ID_KEY", Kind::Integer, [] { return FactoryMgr::Instance().CurWorldID(); }, 100,
       std::numeric_limits<int>::max(), false},
      {"CURRENT_FACTORY_ID_KEY", Kind::Integer, [] { return FactoryMgr::Instance().CurFactoryID(); }, 1,
       std::numeric_limits<int>::max(), false},
      {"AchievementState_101", Kind::Integer,
       [] { return static_cast<int>(AchievementMgr::Instance().GetInfo(100)->dataList[0]->State()); }, 1, 4, false},
      {"AchievementCurValue_101", Kind::Integer,
       [] { return AchievementMgr::Instance().GetInfo(100)->dataList[0]->CurValue(); }, 0, {}, true},
      {"FLOOR_UNLOCK_TIME_3_1", Kind::Time, [] { return static_cast<double>(Floor(3).UnlockTime()); }, 0, {}, false},
      {"BoostTotalTime_Boost_x2", Kind::Time, [] { return static_cast<double>(Timer().TotalTime()); }, 0, {}, false},
      {"BoostLastTime_Boost_x2", Kind::Time, [] { return static_cast<double>(Timer().LastTime()); }, 0, {}, true},
  };
};

TEST_P(DamagedSaveTest, EachDamagedKeyReadsAsItsDefaultAndTheRestLoads) {
  // The pointers refer to the fixture's own table, which outlives them and does not change during
  // the test.
  std::vector<std::pair<const Key*, Stored>> damaged;
  for (const Key& key : keys)
    if (const auto form = Form(key, GetParam())) damaged.emplace_back(&key, *form);
  // All the damage has to be in the save before StartGame, because the game reads its values while
  // starting.
  for (const auto& [key, form] : damaged) Store(key->name, form);
  // Sound keys beside them, of every kind.
  LocalSave::SetInt("FLOOR_LEVEL_2_1", 4);
  LocalSave::SetInt("CEOLv_2", 3);
  LocalSave::SetInt("2_UpgradeLv", 7);
  LocalSave::SetString("Factory_FACTORY_COIN_KEY2", "777");
  const std::int64_t minuteAgo = TimeMgr::GetTimeStamp(true) - 60;
  LocalSave::SetTime("BoostLastTime_Boost_x4", minuteAgo);
  // A damaged date of leaving pays nothing for the time away.
  const auto leftAt = Form({"OfflineDate", Kind::Time, {}, 0, {}, true}, GetParam());
  // Each kind of damage has a form for a time key, so this date is damaged in every run and the
  // log line about zero time away is expected each time.
  if (leftAt) Store("OfflineDate", *leftAt);

  // Capturing starts before the game does, so the lines logged while it loads are included.
  eng::log::Capture capture;
  StartGame();
  RunUntilMain();
  ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);

  // The values are compared before anything is saved, so they show what loading alone made of the
  // damage.
  for (const auto& [key, form] : damaged) EXPECT_EQ(key->loaded(), key->fallback) << key->name;
  EXPECT_EQ(Floor(2).Level(), 4);
  EXPECT_EQ(CEOMgr::Instance().GetInfo(2)->Lv(), 3);
  EXPECT_EQ(Research(2).Lv(), 7);
  EXPECT_EQ(FactoryMgr::Instance().GetFacotryInfoFromID(2)->Coin(), 777.0);
  EXPECT_EQ(BoostMgr::Instance().GetTimer(BoostType::Boost_x4)->LastTime(), minuteAgo);
  EXPECT_EQ(capture.contains(eng::log::Level::Info, "OffTime :0"), leftAt.has_value());

  app.setFocus(false);  // the game saves
  app.setFocus(true);
  // After the save there are two outcomes. Keys the game rewrites must now read without a
  // complaint; the others must still hold the damaged value unchanged.
  for (const auto& [key, form] : damaged) {
    if (key->rewrittenOnSave) {
      EXPECT_TRUE(ReadsBackSound(*key)) << key->name;
    } else {
      EXPECT_TRUE(StillHolds(key->name, form)) << key->name;  // left for the next change to replace
    }
  }
  // A change replaces the damaged text: the balance counted as 0, so adding 10 stores "10", not a
  // sum built on the old value.
  CurrencyMgr::Instance().AddCoin(10);
  CurrencyMgr::Instance().AddDiamond(2);
  EXPECT_EQ(LocalSave::GetString("Gold", ""), "10");
  EXPECT_EQ(LocalSave::GetString("Diamond", ""), "2");
}

// GoogleTest finds this by the type of its argument, so it must stay in the same namespace as Bad.
// Without it a parameter would be printed as raw data.
void PrintTo(Bad bad, std::ostream* out) {
  constexpr const char* names[] = {"NaN",    "PlusInfinity", "MinusInfinity", "Negative",
                                   "TooBig", "NotANumber",   "Before2000",    "YearsAhead"};
  *out << names[static_cast<int>(bad)];
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
std::string BadName(const ::testing::TestParamInfo<Bad>& param) { return ::testing::PrintToString(param.param); }

// A value added to Bad is tested only if it is also listed here.
INSTANTIATE_TEST_SUITE_P(Values, DamagedSaveTest,
                         ::testing::Values(Bad::NaN, Bad::PlusInfinity, Bad::MinusInfinity, Bad::Negative,
                                           Bad::TooBig, Bad::NotANumber, Bad::Before2000, Bad::YearsAhead),
                         BadName);

} // namespace
