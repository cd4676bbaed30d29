// CEOs: hired characters whose skills strengthen income, prices, build times and time away.
#pragma once

#include "game/core/Singleton.h"
#include "game/data/Enums.h"

class CEOMgr : public Singleton<CEOMgr> {
public:
  void Init() {}
  // The summed effect of every hired CEO's skills of one type; 0 when none has it.
  float GetTypeAddition(CEOSkillType skillType) const;

private:
  friend class Singleton<CEOMgr>;
  CEOMgr() = default;
};
