// The enumerations that table cells name, with the numbers the tables and saves use, and their member
// names for reading cells ("boost_x10" or "3") and for showing a value ("IceCreamMachine").
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/CellParse.h"

// Numbering starts at 1, so an empty cell, which RefBase::GetEnum turns into E{}, gives the value
// 0 that names no member here. The text "0" is refused by ParseEnum instead. ProductType behaves
// the same way.
enum class FactoryType : std::int32_t { IceCreamMachine = 1 };
enum class ProductType : std::int32_t { IceCream = 1 };
// The member numbered 0 doubles as the empty-cell default: RefBase::GetEnum returns E{} without
// consulting the names, so a blank CEOSkillType cell reads as AwayTime and raises no error.
enum class CEOSkillType : std::int32_t {
  AwayTime = 0, AwayProfit = 1, UpgradePrice1 = 2, UpgradePrice2 = 3, Profits = 4, FactorTime = 5, FloorTime = 6
};
// The number is a position, not the factor in the name: the cell "3" reads as Boost_x10, while
// "10" matches no member and is refused.
enum class BoostType : std::int32_t {
  Boost_x2 = 0, Boost_x4 = 1, Boost_x5 = 2, Boost_x10 = 3, Boost_x20 = 4, Boost_x50 = 5, Boost_x100 = 6,
  Boost_x500 = 7, Boost_x1000 = 8
};
enum class UnLockType : std::int32_t { None = 0, Gold = 1, Task = 2, AD = 3, Diamond = 4 };
enum class ItemType : std::int32_t { TimeWarp = 0, Boost = 1 };
// The numbers have gaps, so they cannot serve as indexes into the member list or be checked by
// range alone: 4 to 99, for example, name nothing, and ParseEnum rejects them.
enum class MissionType : std::int32_t {
  Null = 0, UnlockFactory = 1, ReachFloor = 2, ReachFloorAny = 3, PlayTime = 100, Earn = 200, Spend = 300
};
enum class MissionMethod : std::int32_t { Global = 0, Single = 1 };
enum class RewardType : std::int32_t { Coin = 0, Item = 1, Diamond = 2 };
enum class UpgradeType : std::int32_t { Common = 0, Epic = 1 };
enum class ProfitType : std::int32_t {
  ConveyorSpeed = 0, ProductPrice = 1, Efficiency = 2, Revenue = 3, AutoCollectTime = 4, BoostTime = 5,
  ResearchCost = 6, GoldProduct = 7, FreeCash = 8
};
enum class AchievementType : std::int32_t { Product = 0 };
enum class TipGiftType : std::int32_t { None = 0, Cash = 1, GoldProduct = 2 };
enum class TipGuideType : std::int32_t {
  Upgrade = 0, Research = 1, Achievement = 2, Mission = 3, Farm = 4, Shop = 5, GoldItem = 6, Spin = 7
};
enum class TipGuildShowType : std::int32_t { Sigle = 0, Random = 1 };
enum class TaskType : std::int32_t {
  Nothing = 0, SignInDay = 1, GradeNum = 2, BestScore = 3, GameTimes = 4, ReliveTimes = 5
};
// The device's language, as far as the texts care.
enum class SystemLanguage : std::int32_t { English = 0, Chinese = 1, ChineseSimplified = 2 };

// One name and value pair. The name is a view that owns no text, so it must point at something
// that outlives the program's use of it; the string literals below do.
template <class E>
struct EnumMember {
  std::string_view name;
  E value;
};

// Specialised for every enumeration above: its name and its members in declaration order.
template <class E>
struct EnumInfo;

// The list is variadic because the preprocessor splits arguments at commas even inside braces;
// __VA_ARGS__ joins the pairs again. std::to_array takes the array's length from the list, so a
// longer list needs no count changed. The text made by #E is the name RefBase puts into its
// conversion errors.
#define SCOOPWORKS_ENUM_INFO(E, ...)                                 \
  template <>                                                        \
  struct EnumInfo<E> {                                               \
    using M = EnumMember<E>;                                         \
    static constexpr std::string_view name = #E;                     \
    static constexpr auto members = std::to_array<M>({__VA_ARGS__}); \
  }

// Nothing ties these lists to the enumerations at compile time. A member added above but not here
// still compiles, yet ParseEnum refuses both its name and its number, and EnumName shows it as
// digits.
SCOOPWORKS_ENUM_INFO(FactoryType, {"IceCreamMachine", FactoryType::IceCreamMachine});
SCOOPWORKS_ENUM_INFO(ProductType, {"IceCream", ProductType::IceCream});
SCOOPWORKS_ENUM_INFO(CEOSkillType, {"AwayTime", CEOSkillType::AwayTime}, {"AwayProfit", CEOSkillType::AwayProfit},
                     {"UpgradePrice1", CEOSkillType::UpgradePrice1}, {"UpgradePrice2", CEOSkillType::UpgradePrice2},
                     {"Profits", CEOSkillType::Profits}, {"FactorTime", CEOSkillType::FactorTime},
                     {"FloorTime", CEOSkillType::FloorTime});
SCOOPWORKS_ENUM_INFO(BoostType, {"Boost_x2", BoostType::Boost_x2}, {"Boost_x4", BoostType::Boost_x4},
                     {"Boost_x5", BoostType::Boost_x5}, {"Boost_x10", BoostType::Boost_x10},
                     {"Boost_x20", BoostType::Boost_x20}, {"Boost_x50", BoostType::Boost_x50},
                     {"Boost_x100", BoostType::Boost_x100}, {"Boost_x500", BoostType::Boost_x500},
                     {"Boost_x1000", BoostType::Boost_x1000});
SCOOPWORKS_ENUM_INFO(UnLockType, {"None", UnLockType::None}, {"Gold", UnLockType::Gold}, {"Task", UnLockType::Task},
                     {"AD", UnLockType::AD}, {"Diamond", UnLockType::Diamond});
SCOOPWORKS_ENUM_INFO(ItemType, {"TimeWarp", ItemType::TimeWarp}, {"Boost", ItemType::Boost});
SCOOPWORKS_ENUM_INFO(MissionType, {"Null", MissionType::Null}, {"UnlockFactory", MissionType::UnlockFactory},
                     {"ReachFloor", MissionType::ReachFloor}, {"ReachFloorAny", MissionType::ReachFloorAny},
                     {"PlayTime", MissionType::PlayTime}, {"Earn", MissionType::Earn},
                     {"Spend", MissionType::Spend});
SCOOPWORKS_ENUM_INFO(MissionMethod, {"Global", MissionMethod::Global}, {"Single", MissionMethod::Single});
SCOOPWORKS_ENUM_INFO(RewardType, {"Coin", RewardType::Coin}, {"Item", RewardType::Item},
                     {"Diamond", RewardType::Diamond});
SCOOPWORKS_ENUM_INFO(UpgradeType, {"Common", UpgradeType::Common}, {"Epic", UpgradeType::Epic});
SCOOPWORKS_ENUM_INFO(ProfitType, {"ConveyorSpeed", ProfitType::ConveyorSpeed},
                     {"ProductPrice", ProfitType::ProductPrice}, {"Efficiency", ProfitType::Efficiency},
                     {"Revenue", ProfitType::Revenue}, {"AutoCollectTime", ProfitType::AutoCollectTime},
                     {"BoostTime", ProfitType::BoostTime}, {"ResearchCost", ProfitType::ResearchCost},
                     {"GoldProduct", ProfitType::GoldProduct}, {"FreeCash", ProfitType::FreeCash});
SCOOPWORKS_ENUM_INFO(AchievementType, {"Product", AchievementType::Product});
SCOOPWORKS_ENUM_INFO(TipGiftType, {"None", TipGiftType::None}, {"Cash", TipGiftType::Cash},
                     {"GoldProduct", TipGiftType::GoldProduct});
SCOOPWORKS_ENUM_INFO(TipGuideType, {"Upgrade", TipGuideType::Upgrade}, {"Research", TipGuideType::Research},
                     {"Achievement", TipGuideType::Achievement}, {"Mission", TipGuideType::Mission},
                     {"Farm", TipGuideType::Farm}, {"Shop", TipGuideType::Shop},
                     {"GoldItem", TipGuideType::GoldItem}, {"Spin", TipGuideType::Spin});
// The quoted word is what a cell has to hold, apart from case, and it is independent of the
// enumerator's identifier: renaming the enumerator alone leaves existing cells readable, while
// changing the quoted text makes them fail.
SCOOPWORKS_ENUM_INFO(TipGuildShowType, {"Sigle", TipGuildShowType::Sigle}, {"Random", TipGuildShowType::Random});
SCOOPWORKS_ENUM_INFO(TaskType, {"Nothing", TaskType::Nothing}, {"SignInDay", TaskType::SignInDay},
                     {"GradeNum", TaskType::GradeNum}, {"BestScore", TaskType::BestScore},
                     {"GameTimes", TaskType::GameTimes}, {"ReliveTimes", TaskType::ReliveTimes});
SCOOPWORKS_ENUM_INFO(SystemLanguage, {"English", SystemLanguage::English}, {"Chinese", SystemLanguage::Chinese},
                     {"ChineseSimplified", SystemLanguage::ChineseSimplified});

#undef SCOOPWORKS_ENUM_INFO

// Satisfied only by types with an EnumInfo specialisation. The primary template is declared but
// not defined, so for other types the member lookup fails quietly and the constraint is false,
// which lets RefBase::ParseValue test it inside a static_assert.
template <class E>
concept TableEnum = requires { EnumInfo<E>::members; };

// The member's name; a number that names no member (0 in FactoryType) shows as its digits.
// ParseEnum: a member name in any case, or a member's number, blanks around it allowed; nothing otherwise.

template <TableEnum E>
std::string EnumName(E value) {
  for (const auto& m : EnumInfo<E>::members)
    if (m.value == value) return std::string(m.name);
  // This fallback cannot be read back: a MissionType of 50 shows as "50", which ParseEnum then
  // rejects.
  return std::to_string(static_cast<std::int32_t>(value));
}

// Tries the text as a number first and as a name only if that fails. Both forms meet in the same
// member list, so a number is accepted only when a member carries it, and no unlisted value is
// ever cast to E.
template <TableEnum E>
std::optional<E> ParseEnum(std::string_view text) {
  const std::string_view word = cell::Trim(text);
  const std::optional<std::int32_t> number = cell::ParseInt(word);
  for (const auto& m : EnumInfo<E>::members) {
    // For BoostType, "3" compares 3 with each value and stops at Boost_x10; "boost_x10" is no
    // number, so it is compared with the names and ends at the same member.
    if (number ? static_cast<std::int32_t>(m.value) == *number : cell::EqualsIgnoreCase(m.name, word)) return m.value;
  }
  // Callers treat this differently: RefBase::GetEnum throws RowFailure, which costs the whole row,
  // while RefBase::GetList drops just the one piece.
  return std::nullopt;
}
