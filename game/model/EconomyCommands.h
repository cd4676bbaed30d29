// The developer commands of the economy: status, collecting, buying levels and floors, skips, prestige,
// the two bonuses, moving between factories, and cash for testing.
#pragma once

class DevConsole;

void AddEconomyCommands(DevConsole& console);
