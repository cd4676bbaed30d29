// The row classes of the game's data tables: one class per table, its key column, its columns in the order
// they are read (kColumns, key first) and the fields they fill. Rows are read-only once loaded.
#pragma once

#include "game/data/Enums.h"
#include "game/data/RefBase.h"

#include <array>
#include <string>
#include <string_view>

// A row of the floor table, found by FloorID. Passing the class itself to RefTable gives each row
// class a cacheMap of its own. No key type is named here, whereas RefLanguage asks for
// std::string.
class RefFloor : public RefTable<RefFloor> {
public:
  // The count has to be kept in step with the list: a name too many does not compile, but a name
  // too few compiles and leaves an empty column name at the end.
  static constexpr std::array<std::string_view, 8> kColumns{"FloorID", "Factory", "GrindRate", "UnlockTime",
                                                            "FactoryType", "ProductID", "ProductType", "TipModel"};
  // Has to name the same column as the first entry of kColumns.
  std::string GetFirstKeyName() const override { return "FloorID"; }
  void LoadByLine(const TableRow& row, int _line) override;

  // The zeros, and the {} of the enum fields, hold until LoadByLine fills the row; without them a
  // new row would start with indeterminate values.
  int FloorID = 0;
  int Factory = 0;
  int GrindRate = 0;
  float UnlockTime = 0.0f;  // whole minutes: the cell is read as an integer
  ::FactoryType FactoryType{};
  // The enum fields around this one need their leading ::, because each field takes the name of
  // its own type and would hide it inside the class.
  int ProductID = 0;
  ::ProductType ProductType{};
  int TipModel = 0;
};

// Found by Lv, with Speed as the one value beside it. The row carries no product id, so it cannot
// tell products apart.
class RefProduct : public RefTable<RefProduct> {
public:
  static constexpr std::array<std::string_view, 2> kColumns{"Lv", "Speed"};
  std::string GetFirstKeyName() const override { return "Lv"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Lv = 0;
  float Speed = 0.0f;
};

class RefUnits : public RefTable<RefUnits> {
public:
  static constexpr std::array<std::string_view, 2> kColumns{"UnitsID", "Part"};
  std::string GetFirstKeyName() const override { return "UnitsID"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int UnitsID = 0;  // 0 for thousands, 1 for millions, …
  // The text that belongs to the unit; it is kept as a string and has no default but the empty
  // one.
  std::string Part;
};

// The key is Index, not WorldID. A look-up in cacheMap with a world id would compare it with
// Index, so finding a world by its id takes a pass over the rows.
class RefWorld : public RefTable<RefWorld> {
public:
  static constexpr std::array<std::string_view, 5> kColumns{"Index", "WorldID", "MapName", "StartFactory",
                                                            "EndFactory"};
  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Index = 0;
  int WorldID = 0;
  std::string WorldName;  // from the column MapName
  int StartFactory = 0;
  int EndFactory = 0;
};

// Has a MapName column as RefWorld's table does, but the two are separate tables, and here the
// field keeps the column's name.
class RefMap : public RefTable<RefMap> {
public:
  static constexpr std::array<std::string_view, 4> kColumns{"Index", "MapName", "ShowZoo", "FactoryType"};
  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Index = 0;
  std::string MapName;
  bool ShowZoo = false;
  ::FactoryType FactoryType{};
};

// Refers to the skill table through the Skills text alone; nothing in the class ties the two
// tables together, so the indexes in it have to be kept right in the data.
class RefCEO : public RefTable<RefCEO> {
public:
  static constexpr std::array<std::string_view, 9> kColumns{"Index", "Name", "Skills",     "Probability", "Cost",
                                                            "Icon",  "Desc", "BuildingID", "BuildingName"};
  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Index = 0;
  std::string Name;
  std::string Skills;  // comma-separated RefCEOSkill indexes, such as "3,7"
  int Probability = 0;
  int Cost = 0;
  std::string Icon;
  std::string Desc;
  int BuildingID = 0;
  std::string BuildingName;
};

// The rows that RefCEO::Skills points to: a Skills text of "3,7" means the rows with Index 3 and
// 7. Renumbering Index here therefore changes which skills those texts name.
class RefCEOSkill : public RefTable<RefCEOSkill> {
public:
  static constexpr std::array<std::string_view, 4> kColumns{"Index", "CEOSkillType", "Desc", "Add"};
  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Index = 0;
  ::CEOSkillType CEOSkillType{};
  std::string Desc;
  // A float, so a fractional amount in the table survives the read.
  float Add = 0.0f;
};

// Multiple is a float and Time an integer, so a fraction is meant for the first and has no place
// in the second.
class RefBoost : public RefTable<RefBoost> {
public:
  static constexpr std::array<std::string_view, 5> kColumns{"Index", "BoostType", "Multiple", "Time", "IconStr"};
  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Index = 0;
  ::BoostType BoostType{};
  float Multiple = 0.0f;
  int Time = 0;
  std::string IconStr;
};

// Found by ItemId; this table has no Index column. Two enum columns classify the item, and Param
// and Value are plain integers beside them.
class RefShop : public RefTable<RefShop> {
public:
  static constexpr std::array<std::string_view, 6> kColumns{"ItemId", "UnLockType", "ItemType",
                                                            "Param",  "Value",      "Desc"};
  std::string GetFirstKeyName() const override { return "ItemId"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int ItemId = 0;
  ::UnLockType UnLockType{};
  ::ItemType ItemType{};
  int Param = 0;
  int Value = 0;
  std::string Desc;
};

// Found by MissionId. The reward is a pair, RewardType with RewardValue, and the two have to be
// read together.
class RefMission : public RefTable<RefMission> {
public:
  static constexpr std::array<std::string_view, 8> kColumns{"MissionId", "MissionType", "MissionMethod", "FactorId",
                                                            "Condition", "Desc",        "RewardType",    "RewardValue"};
  std::string GetFirstKeyName() const override { return "MissionId"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int MissionId = 0;
  ::MissionType MissionType{};
  ::MissionMethod MissionMethod{};
  int FactorId = 0;
  int Condition = 0;
  std::string Desc;
  ::RewardType RewardType{};
  int RewardValue = 0;
};

// The reward is the pair of RewardType and Value; Probability is an integer, as in RefCEO.
class RefSpin : public RefTable<RefSpin> {
public:
  static constexpr std::array<std::string_view, 4> kColumns{"Index", "RewardType", "Value", "Probability"};
  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Index = 0;
  ::RewardType RewardType{};
  int Value = 0;
  int Probability = 0;
};

// Index is the key and WorldID an ordinary column, so several rows can belong to one world and
// gathering them takes a pass over the table.
class RefUpgrade : public RefTable<RefUpgrade> {
public:
  // The eleven names stand in the order LoadByLine reads them, GrindRate last.
  static constexpr std::array<std::string_view, 11> kColumns{"Index",    "WorldID",    "UpgradeType", "Name",
                                                             "Icon",     "Desc",       "BaseCost",    "Profit",
                                                             "ProfitType", "Max",      "GrindRate"};
  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Index = 0;
  int WorldID = 0;
  ::UpgradeType UpgradeType{};
  std::string Name;
  std::string Icon;
  std::string Desc;
  int BaseCost = 0;
  float Profit = 0.0f;
  ::ProfitType ProfitType{};
  int Max = 0;
  float GrindRate = 0.0f;
};

// The definition behind one AchievementData, which keeps a pointer to this row. The table
// therefore has to stay loaded, and its rows in place, for as long as the achievement data is in
// use.
class RefAchievement : public RefTable<RefAchievement> {
public:
  static constexpr std::array<std::string_view, 8> kColumns{"Index",     "WorldID", "AchievementType", "Desc",
                                                            "ProductID", "Condition", "Profit",        "Difficulty"};
  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& row, int _line) override;

  // Goes into the save keys of the achievement's count and state, so renumbering rows would hand a
  // player's saved progress to other achievements.
  int Index = 0;
  // Groups the rows: AchievementMgr builds one AchievementInfo for each distinct value.
  int WorldID = 0;
  ::AchievementType AchievementType{};
  std::string Desc;
  // 0 lets any product count; another value has to equal the product id of the message.
  int ProductID = 0;
  int Condition = 0;
  // Added to the world's total once the achievement is collected; open and abandoned ones add
  // nothing.
  float Profit = 0.0f;
  // Multiplies Condition: 100 with a difficulty of 1.5 makes a target of 150. At 0 the target is
  // 0, which a count of 0 already meets.
  float Difficulty = 0.0f;
};

class RefTipGift : public RefTable<RefTipGift> {
public:
  static constexpr std::array<std::string_view, 3> kColumns{"Index", "TipGiftType", "Desc"};
  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Index = 0;
  ::TipGiftType TipGiftType{};
  std::string Desc;
};

// Has two enum columns of different types whose names differ by more than the ending: TipGuideType
// and TipGuildShowType.
class RefTipGuide : public RefTable<RefTipGuide> {
public:
  static constexpr std::array<std::string_view, 6> kColumns{"Index", "TipGuideType",     "IconStr",
                                                            "Desc",  "TipGuildShowType", "Time"};
  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Index = 0;
  ::TipGuideType TipGuideType{};
  std::string IconStr;
  std::string Desc;
  ::TipGuildShowType TipGuildShowType{};
  float Time = 0.0f;
};

class RefTipNews : public RefTable<RefTipNews> {
public:
  static constexpr std::array<std::string_view, 3> kColumns{"Index", "Title", "Desc"};
  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Index = 0;
  std::string Title;
  std::string Desc;
};

// Daily sign-in and tasks: the game never starts them, so their tables are not loaded at start-up.
class RefSign : public RefTable<RefSign> {
public:
  // Day comes first because it is the key.
  static constexpr std::array<std::string_view, 3> kColumns{"Day", "RewardType", "RewardNum"};
  std::string GetFirstKeyName() const override { return "Day"; }
  void LoadByLine(const TableRow& row, int _line) override;

  int Day = 0;
  ::RewardType RewardType{};
  int RewardNum = 0;
};

class RefTask : public RefTable<RefTask> {
public:
  static constexpr std::array<std::string_view, 3> kColumns{"TaskId", "TaskType", "Condition"};
  std::string GetFirstKeyName() const override { return "TaskId"; }
  void LoadByLine(const TableRow& row, int _line) override;

  // The key; the row holds a type and a condition but no reward column.
  int TaskId = 0;
  ::TaskType TaskType{};
  int Condition = 0;
};
