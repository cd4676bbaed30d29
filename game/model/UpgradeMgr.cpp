#include "game/model/UpgradeMgr.h"

// No research is held yet: every bonus is 0.
float UpgradeMgr::GetProfit(ProfitType) const { return 0.0f; }
