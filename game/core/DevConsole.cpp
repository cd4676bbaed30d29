/*
 * Turns lines of text into calls on a table of commands. Run feeds each line to Execute, which
 * cuts the comment, splits the words, finds the row, checks the argument count and calls the row's
 * function, which prints to the shared stream. quitRequested is the one stop signal: the quit row
 * sets it, the wait row sets it when the game ends during its frames, and Run and Execute test it
 * before taking another line.
 */
#include "game/core/DevConsole.h"

#include "game/core/Launch.h"
#include "game/core/LocalSave.h"

#include "engine/store/KeyValueStore.h"
#include "engine/text/Parse.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

DevConsole::DevConsole(std::ostream& output, std::function<bool(std::int64_t)> advance, float frameTime)
    : out(output), advanceFrames(std::move(advance)), frameSeconds(frameTime) {
  // The built-in rows go in first, so a later Add under the same name replaces the built-in one.
  AddBuiltIns();
}

void DevConsole::Add(Command command) {
  for (Command& existing : commands)
    if (existing.name == command.name) {
      // Assigning in place keeps the row's position in the help list. It also overwrites what a
      // pointer from Find shows, so a caller that wants the old function must copy it before
      // calling Add.
      existing = std::move(command);
      return;
    }
  // Growing the vector may move the rows, so a pointer from Find must not be kept across an Add.
  commands.push_back(std::move(command));
}

const DevConsole::Command* DevConsole::Find(std::string_view name) const {
  for (const Command& command : commands)
    if (command.name == name) return &command;
  return nullptr;
}

bool DevConsole::Execute(std::string_view line) {
  if (quitRequested) return false;
  // With no "#", find gives npos and substr keeps the whole line. "wait 2 # pause" leaves the
  // words wait and 2.
  std::istringstream words{std::string(line.substr(0, line.find('#')))};
  std::string name;
  if (!(words >> name)) return true;
  Args args;
  for (std::string word; words >> word;) args.push_back(word);

  const Command* command = Find(name);
  if (!command) {
    out << "unknown command: " << name << " (help lists the commands)\n";
    return true;
  }
  if (args.size() < command->minArgs || args.size() > command->maxArgs) {
    out << "usage: " << command->name << (command->arguments.empty() ? "" : " ") << command->arguments << "\n";
    return true;
  }
  command->run(*this, args);
  // Read after the call, since the command itself may have set the flag.
  return !quitRequested;
}

void DevConsole::Run(std::istream& in, bool echo) {
  // The flag is tested before getline, so the line after a quit stays unread in the input.
  for (std::string line; !quitRequested && std::getline(in, line);) {
    if (echo && line.find_first_not_of(" \t\r") != std::string::npos) out << "> " << line << "\n";
    Execute(line);
    // Flushed after each line, so a tool reading through a pipe gets the answer before it sends
    // the next command.
    out.flush();
  }
}

std::optional<int> DevConsole::ReadInt(std::string_view word, std::string_view what) {
  if (const auto value = eng::text::parseInt32(word)) return value;
  out << what << " must be a whole number, not \"" << word << "\"\n";
  return std::nullopt;
}

std::optional<double> DevConsole::ReadAmount(std::string_view word, std::string_view what) {
  const auto value = eng::text::parseDouble(word);
  // The finite test keeps infinity away from callers such as wait, which rounds the amount to an
  // integer.
  if (value && std::isfinite(*value) && *value >= 0.0) return value;
  out << what << " must be a number of 0 or more, not \"" << word << "\"\n";
  return std::nullopt;
}

void DevConsole::AddBuiltIns() {
  Add({"help", "", "list the commands", 0, 0, [](DevConsole& console, const Args&) {
         for (const Command& c : console.commands) {
           std::string left = c.name + (c.arguments.empty() ? "" : " " + c.arguments);
           // Pads to 28 columns so the help texts line up; a left part of 30 characters gets 31,
           // so one space still parts it from its help.
           left.resize(std::max<std::size_t>(left.size() + 1, 28), ' ');
           console.out << left << c.help << "\n";
         }
       }});
  Add({"wait", "<seconds>", "run game frames for that much game time", 1, 1,
       [](DevConsole& console, const Args& args) {
         const auto seconds = console.ReadAmount(args[0], "seconds");
         if (!seconds) return;
         // Rounds to the nearest whole frame: 1 second at 0.02 seconds a frame runs 50 frames, and
         // less than half a frame runs none.
         if (!console.advanceFrames(std::llround(*seconds / static_cast<double>(console.frameSeconds))))
           console.quitRequested = true;
       }});
  Add({"save", "", "write everything kept in memory and sync the save to the disk", 0, 0,
       [](DevConsole& console, const Args&) {
         // SaveAll flushes the store, so SaveData has to come first for its values to be part of
         // that flush.
         Launch::SaveData();
         LocalSave::SaveAll();
         if (eng::store().commitFailed()) console.out << "not saved: " << eng::store().problem() << "\n";
         else console.out << "saved\n";
       }});
  Add({"quit", "", "leave through the game's quit path", 0, 0,
       [](DevConsole& console, const Args&) { console.quitRequested = true; }});
}
