#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/DevConsole.h"
#include "game/scene/FactoryViewMgr.h"

#include <ostream>

// The counts stay flat over a long run once the pools have their steady size.
void SceneStatus(DevConsole& console, bool) { console.Out() << FactoryViewMgr::Instance().StatusLine() << "\n"; }
