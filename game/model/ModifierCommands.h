// The developer commands of research, CEOs, boost items and time away, and their lines in "status".
// Added after the economy's commands, whose "status" and "boost" rows they grow.
#pragma once

class DevConsole;

void AddModifierCommands(DevConsole& console);
