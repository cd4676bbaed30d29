/*
 * Splits a text line into a name and arguments, finds the matching row in the command table and
 * runs its function. Run feeds Execute line by line, while a running command may call RunFrames to
 * let the game advance before it goes on. All of them share one quit flag, which is never cleared:
 * once it is set, no further command or frame is run.
 */
#include "game/app/console/DevConsole.h"

#include "engine/core/Log.h"
#include "engine/text/Parse.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

DevConsole::DevConsole(std::ostream& output, std::function<bool(std::int64_t)> advance, float frameTime)
    : out(output), advanceFrames(std::move(advance)), frameSeconds(frameTime) {
  Add({"help", "", "list the commands", 0, 0, [](DevConsole& console, const Args&) { console.Help(); }});
}

void DevConsole::Add(Command command) {
  const auto same = [&](const Command& existing) { return existing.name == command.name; };
  if (std::any_of(commands.begin(), commands.end(), same)) {
    eng::log::error("console command \"" + command.name + "\" is registered twice; the second is left out");
    return;
  }
  commands.push_back(std::move(command));
}

// For "upgrade 3 # note" the name is "upgrade" and the arguments are {"3"}. An unknown name or a
// wrong number of arguments still returns true, so a mistake in a script does not end it.
bool DevConsole::Execute(std::string_view line) {
  if (quitRequested) return false;
  std::istringstream words{std::string(line.substr(0, line.find('#')))};
  std::string name;
  if (!(words >> name)) return true;
  Args args;
  for (std::string word; words >> word;) args.push_back(word);

  const auto command = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.name == name; });
  if (command == commands.end()) {
    out << "unknown command: " << name << " (help lists the commands)\n";
    return true;
  }
  // Handlers index their arguments without checking the size, so this test must stay ahead of the
  // call.
  if (args.size() < command->minArgs || args.size() > command->maxArgs) {
    out << "usage: " << command->name << (command->arguments.empty() ? "" : " ") << command->arguments << "\n";
    return true;
  }
  // The row is used in place while its function runs, so a command must not call Add: a growing
  // vector could move the row. The flag is read again afterwards because the command may have
  // ended the session.
  command->run(*this, args);
  return !quitRequested;
}

void DevConsole::Run(const eng::LineSource& lines, bool echo) {
  while (!quitRequested) {
    const std::optional<std::string> line = lines();
    if (!line) return;
    // Blank lines are not echoed, but lines holding only a comment are.
    if (echo && line->find_first_not_of(" \t\r") != std::string::npos) out << "> " << *line << "\n";
    Execute(*line);
    // Flushing after each command lets a program reading through a pipe see the result before it
    // sends the next line.
    out.flush();
  }
}

bool DevConsole::RunFrames(std::int64_t frames) {
  if (quitRequested) return false;
  if (!advanceFrames(frames)) quitRequested = true;
  return !quitRequested;
}

std::optional<int> DevConsole::ReadInt(std::string_view word, std::string_view what) {
  if (const auto value = eng::text::parseInt32(word)) return value;
  out << what << " must be a whole number, not \"" << word << "\"\n";
  return std::nullopt;
}

std::optional<double> DevConsole::ReadAmount(std::string_view word, std::string_view what) {
  const auto value = eng::text::parseDouble(word);
  // The finite test rejects infinity and NaN, which could otherwise spoil a balance they were
  // added to.
  if (value && std::isfinite(*value) && *value >= 0.0) return value;
  out << what << " must be a number of 0 or more, not \"" << word << "\"\n";
  return std::nullopt;
}

void DevConsole::Help() const {
  for (const Command& c : commands) {
    std::string left = c.name + (c.arguments.empty() ? "" : " " + c.arguments);
    // Pads the left column to 28 characters, or by one space when it is longer: "help" grows from
    // 4 to 28, a text of 30 to 31.
    left.resize(std::max<std::size_t>(left.size() + 1, 28), ' ');
    out << left << c.help << "\n";
  }
}
