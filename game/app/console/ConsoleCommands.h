// Every developer command of the game, area by area, and the one "status" that asks each area for its
// lines.
#pragma once

class DevConsole;

void RegisterConsoleCommands(DevConsole& console);
