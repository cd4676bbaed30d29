// Developer commands of the meta-game and the advertisement façade: missions, achievements, the shop,
// the spin wheel, tips, the advertisement profile and the event log.
#pragma once

class DevConsole;

void AddFeatureCommands(DevConsole& console);
