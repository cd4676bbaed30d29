#include "game/model/CEOMgr.h"

// No CEO is hired yet: no skill adds anything.
float CEOMgr::GetTypeAddition(CEOSkillType) const { return 0.0f; }
