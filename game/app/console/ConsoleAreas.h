// The areas of the developer commands, one file each; RegisterConsoleCommands adds them all. An area with
// a part in "status" prints its lines, amounts short or exact.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class DevConsole;

void AddEconomyCommands(DevConsole& console);   // collect, floors, factories, bonuses, cash for testing
void EconomyStatus(DevConsole& console, bool exact);
void AddModifierCommands(DevConsole& console);  // research, CEOs, the speed boost and boost items
void ModifierStatus(DevConsole& console, bool exact);
void AddMissionCommands(DevConsole& console);   // missions, achievements and the lifetime statistics
void AddShopCommands(DevConsole& console);      // the shop and the spin wheel
void AddTipCommands(DevConsole& console);       // the tip timers and icons
void AddAdCommands(DevConsole& console);        // the advertisement network and the event log
void AddSystemCommands(DevConsole& console);    // wait, time away, save, quit
void AddSettingsCommands(DevConsole& console);  // the notation and the player's other settings
void SceneStatus(DevConsole& console, bool exact);  // the scene's objects, pool and views; no commands
void AddUiCommands(DevConsole& console);        // the open windows, presses, taps and drags

// A rewarded advertisement for the placement, watched to its end as the player does (game frames run
// meanwhile), then reward if it paid. True when it paid; otherwise one line says why ("spin needs an
// advertisement, and none is ready", or that it ended without its reward).
bool PlayRewardAD(DevConsole& console, const std::string& placement, std::string_view subject,
                  std::function<void()> reward);
// Game frames while the rewarded advertisement shown last plays to its end and a moment after, until
// paid() holds; true when it does, otherwise one line says that nothing was paid.
bool WatchRewardAD(DevConsole& console, std::string_view subject, const std::function<bool()>& paid);
