// The texts every area of the developer commands shares: amounts in the game's own short form (or the
// raw figures), the wallet, the line of a refusal, the tip a command caused, and the floor a command names.
#pragma once

#include "game/model/Refusal.h"

#include <string>
#include <string_view>

class DevConsole;
class FloorInfo;

namespace console {

// The raw figure: whole amounts in plain digits, fractions to two places.
std::string Exact(double value);
// An amount as the interface shows it ("814.8K", "5.78aa"), or the raw figure when exact.
std::string Amount(double value, bool exact = false);
// "cash … diamonds …".
std::string Wallet(bool exact = false);

// For a refusal for want of cash or diamonds, what the price is and what the player has:
// "costs 8K, has 0"; empty for any other reason.
std::string PriceDetail(Refusal refusal, double price);
// One line: subject, the reason's text and the detail when there is one ("floor 2 needs more cash: costs
// 8K, has 0").
void PrintRefusal(DevConsole& console, std::string_view subject, Refusal refusal, std::string_view detail = {});
// The short message the command caused, if any, on its own line ("tip: Not much diamonds").
void PrintTip(DevConsole& console);

// A floor by its place in the factory on screen, 1 to 10; null (and one line printed) for any other word.
FloorInfo* ReadFloor(DevConsole& console, const std::string& word);

} // namespace console
