#include "game/app/console/ConsoleCommands.h"

#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/DevConsole.h"

#include <ostream>

namespace {

struct Area {
  void (*add)(DevConsole&);  // null when the area has no commands of its own
  void (*status)(DevConsole&, bool exact);  // null when the area has no part in "status"
};

// In the order help lists them and status prints them.
constexpr Area kAreas[] = {
    {AddEconomyCommands, EconomyStatus}, {AddModifierCommands, ModifierStatus},
    {AddMissionCommands, nullptr},       {AddShopCommands, nullptr},
    {AddTipCommands, nullptr},           {AddAdCommands, nullptr},
    {AddSystemCommands, nullptr},       {AddSettingsCommands, nullptr},
    {AddUiCommands, nullptr},
    {nullptr, SceneStatus},
};

void Status(DevConsole& console, const DevConsole::Args& args) {
  const bool exact = !args.empty();
  if (exact && args[0] != "--exact") {
    console.Out() << "status, or status --exact, not \"" << args[0] << "\"\n";
    return;
  }
  for (const Area& area : kAreas)
    if (area.status) area.status(console, exact);
}

} // namespace

void RegisterConsoleCommands(DevConsole& console) {
  console.Add({"status", "[--exact]",
               "cash, diamonds, the factory on screen and its floors, research, CEOs, boosts, time away and "
               "the scene's counts (--exact: the raw figures)",
               0, 1, Status});
  for (const Area& area : kAreas)
    if (area.add) area.add(console);
}
