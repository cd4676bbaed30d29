/*
 * Turns one row of a data table into the fields of its row object, with one LoadByLine per table.
 * They share one pattern: the base takes the row and its line first, then typed getters fetch the
 * cells by column name. The getters are given no row themselves, so the base call has to stay
 * first. The names passed are the strings of kColumns in the header, so a renamed column has to
 * change in both places. Values go into the fields without any range check here.
 */
#include "game/data/RefTables.h"

void RefFloor::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  FloorID = GetInt("FloorID");
  Factory = GetInt("Factory");
  GrindRate = GetInt("GrindRate");
  UnlockTime = static_cast<float>(GetInt("UnlockTime"));
  // The leading :: picks the enum; inside the class the plain name FactoryType means the field.
  FactoryType = GetEnum<::FactoryType>("FactoryType");
  ProductID = GetInt("ProductID");
  ProductType = GetEnum<::ProductType>("ProductType");
  TipModel = GetInt("TipModel");
}

void RefProduct::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Lv = GetInt("Lv");
  Speed = GetFloat("Speed");
}

void RefUnits::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  UnitsID = GetInt("UnitsID");
  Part = GetString("Part");
}

void RefWorld::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Index = GetInt("Index");
  WorldID = GetInt("WorldID");
  // The column and the field differ in name here: asking for "WorldName" would name a column that
  // kColumns does not list.
  WorldName = GetString("MapName");
  StartFactory = GetInt("StartFactory");
  EndFactory = GetInt("EndFactory");
}

void RefMap::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Index = GetInt("Index");
  MapName = GetString("MapName");
  ShowZoo = GetBool("ShowZoo");
  FactoryType = GetEnum<::FactoryType>("FactoryType");
}

void RefCEO::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Index = GetInt("Index");
  Name = GetString("Name");
  // Kept as one string; the list is neither split nor checked against the skill table here.
  Skills = GetString("Skills");
  Probability = GetInt("Probability");
  Cost = GetInt("Cost");
  Icon = GetString("Icon");
  Desc = GetString("Desc");
  BuildingID = GetInt("BuildingID");
  BuildingName = GetString("BuildingName");
}

void RefCEOSkill::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Index = GetInt("Index");
  CEOSkillType = GetEnum<::CEOSkillType>("CEOSkillType");
  Desc = GetString("Desc");
  Add = GetFloat("Add");
}

void RefBoost::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Index = GetInt("Index");
  BoostType = GetEnum<::BoostType>("BoostType");
  Multiple = GetFloat("Multiple");
  // A whole number here, while RefTipGuide reads its own Time column as a float.
  Time = GetInt("Time");
  IconStr = GetString("IconStr");
}

void RefShop::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  ItemId = GetInt("ItemId");
  UnLockType = GetEnum<::UnLockType>("UnLockType");
  ItemType = GetEnum<::ItemType>("ItemType");
  Param = GetInt("Param");
  Value = GetInt("Value");
  Desc = GetString("Desc");
}

void RefMission::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  MissionId = GetInt("MissionId");
  // The template argument decides which enum the cell is read as; the column name alone does not,
  // so the two have to be changed together.
  MissionType = GetEnum<::MissionType>("MissionType");
  MissionMethod = GetEnum<::MissionMethod>("MissionMethod");
  FactorId = GetInt("FactorId");
  Condition = GetInt("Condition");
  Desc = GetString("Desc");
  RewardType = GetEnum<::RewardType>("RewardType");
  RewardValue = GetInt("RewardValue");
}

void RefSpin::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Index = GetInt("Index");
  // RefMission and RefSign read the same enum, so a change to its values touches all three tables.
  RewardType = GetEnum<::RewardType>("RewardType");
  Value = GetInt("Value");
  Probability = GetInt("Probability");
}

void RefUpgrade::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Index = GetInt("Index");
  WorldID = GetInt("WorldID");
  UpgradeType = GetEnum<::UpgradeType>("UpgradeType");
  Name = GetString("Name");
  Icon = GetString("Icon");
  Desc = GetString("Desc");
  BaseCost = GetInt("BaseCost");
  Profit = GetFloat("Profit");
  ProfitType = GetEnum<::ProfitType>("ProfitType");
  Max = GetInt("Max");
  // Read as a float, unlike the GrindRate of RefFloor, which is an integer.
  GrindRate = GetFloat("GrindRate");
}

void RefAchievement::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Index = GetInt("Index");
  WorldID = GetInt("WorldID");
  AchievementType = GetEnum<::AchievementType>("AchievementType");
  Desc = GetString("Desc");
  ProductID = GetInt("ProductID");
  // Stored as it stands in the table; AchievementData::GetCondition multiplies it by Difficulty
  // whenever the target is needed.
  Condition = GetInt("Condition");
  Profit = GetFloat("Profit");
  Difficulty = GetFloat("Difficulty");
}

void RefTipGift::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Index = GetInt("Index");
  TipGiftType = GetEnum<::TipGiftType>("TipGiftType");
  Desc = GetString("Desc");
}

void RefTipGuide::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Index = GetInt("Index");
  TipGuideType = GetEnum<::TipGuideType>("TipGuideType");
  IconStr = GetString("IconStr");
  Desc = GetString("Desc");
  // Column, enum and field are all spelled "Guild", unlike TipGuideType above. The string has to
  // match the spelling in kColumns.
  TipGuildShowType = GetEnum<::TipGuildShowType>("TipGuildShowType");
  Time = GetFloat("Time");
}

void RefTipNews::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  Index = GetInt("Index");
  Title = GetString("Title");
  Desc = GetString("Desc");
}

void RefSign::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  // The sign-in table has no Index column; Day itself is the key.
  Day = GetInt("Day");
  RewardType = GetEnum<::RewardType>("RewardType");
  RewardNum = GetInt("RewardNum");
}

void RefTask::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  TaskId = GetInt("TaskId");
  TaskType = GetEnum<::TaskType>("TaskType");
  Condition = GetInt("Condition");
}
