#include "game/features/AchievementMgr.h"

// No achievement is completed yet.
float AchievementMgr::GetProfit(int) const { return 1.0f; }
