// The developer commands of the economy: status, collecting, buying levels and floors, skips, prestige,
// the two bonuses, moving between factories, and cash for testing.
#pragma once

#include <string>

class DevConsole;

void AddEconomyCommands(DevConsole& console);

// The texts every feature's commands print amounts with.
namespace commands {
// Whole amounts in plain digits, fractions to two places.
std::string Num(double value);
// "cash … diamonds …".
std::string Wallet();
} // namespace commands
