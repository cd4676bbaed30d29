// CEOs: characters hired with diamonds whose skills strengthen income, lower prices and build times, and
// lengthen and enrich the time away. Holds one CEOInfo per CEO row, the summed skill effect per type, and
// the random hiring.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/Enums.h"
#include "game/data/RefTables.h"
#include "game/model/Refusal.h"

#include <map>
#include <string>
#include <vector>

class CEOInfo {
public:
  explicit CEOInfo(const RefCEO& _refCEO);

  int Lv() const { return m_lv; }
  void SetLv(int value);
  // Diamonds for the next level: Cost + 2 × Lv − 2.
  double GetCost() const;
  bool CanUpgrade() const;
  static constexpr int MAX_LEVEL = 5;
  bool IsMax() const { return Lv() >= MAX_LEVEL; }
  // Why a level bought for diamonds would be refused: not hired, the top level, not enough diamonds.
  Refusal UpgradeRefusal() const;
  // One level up when affordable or free; the caller checks IsMax.
  void Upgrade(bool free);
  float GetSkillAddition(const RefCEOSkill& refSkill) const { return refSkill.Add * static_cast<float>(Lv()); }
  const std::string& GetName() const { return refCEO.Name; }
  const std::string& GetCEOIcon() const { return refCEO.Icon; }

  const RefCEO& refCEO;
  std::vector<const RefCEOSkill*> skillList;

private:
  int m_lv = 0;
};

class CEOMgr : public Singleton<CEOMgr> {
public:
  void Init();
  void InitList();
  void InitMsg();
  void ClearMsg();
  void RefreshAddition();
  void CEOUpgrade(MsgArgs& args);

  // The summed effect of every hired CEO's skills of one type; 0 when none has it.
  float GetTypeAddition(CEOSkillType skillType) const;
  // The factor a skill type applies, 1 + its addition, never below 0: skills that cut a price or a time
  // by more than all of it leave it at 0 rather than making it pay the player.
  float GetTypeFactor(CEOSkillType skillType) const;

  int HireCount() const { return m_hireCount; }
  void SetHireCount(int value);
  // 20 × the building id, or 20 × HireCount for building 0.
  double GetHireCost(int buidingID) const;
  bool CanHire(int buidingID) const;
  bool HasCEOLock() const;
  // Why RandomHire(false) would hire nobody: every CEO hired, none left that can be drawn, not enough
  // diamonds.
  Refusal HireRefusal() const;
  // Hires one unhired CEO at random by weight; fix hires without paying or counting.
  void RandomHire(bool fix);
  void HireCEO(CEOInfo& ceoInfo);
  CEOInfo* GetInfo(int index);
  bool CanUnlockOrUpgrade() const;

  std::vector<CEOInfo> infoList;
  std::map<CEOSkillType, float> additionDic;

private:
  friend class Singleton<CEOMgr>;
  CEOMgr() = default;
  int m_hireCount = 0;
  MsgSubscriptions m_msgs;
};
