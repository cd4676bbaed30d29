#include "game/model/BoostMgr.h"

// No boost item is running yet.
float BoostMgr::GetTotalMul() const { return 1.0f; }
