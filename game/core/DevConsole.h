// Developer commands, for tests and tools: one command a line (from standard input or a script file, "#"
// starts a comment), run between game frames. The commands are rows of a table, so that each feature adds
// its own rows next to its code.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DevConsole {
public:
  using Args = std::vector<std::string>;  // the words after the command's name

  struct Command {
    std::string name;
    std::string arguments;  // as shown by help and in the usage line: "<floor> diamond|ad"
    std::string help;
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    // Prints its result to Out(). A refusal prints one line and changes nothing.
    std::function<void(DevConsole&, const Args&)> run;
  };

  // advanceFrames runs that many game frames at the fixed frame time; false when the game quit meanwhile
  // (a window close or a signal), which ends the commands too.
  DevConsole(std::ostream& out, std::function<bool(std::int64_t)> advanceFrames, float frameSeconds);

  // A row with a name already in the table replaces it.
  void Add(Command command);
  // The row of that name, or null. A feature that grows a command keeps the old row's work and calls it.
  const Command* Find(std::string_view name) const;
  // One line. Blank lines and comments do nothing. False once "quit" has run.
  bool Execute(std::string_view line);
  // Every line until the end of the input or "quit". With echo each line is printed first, after "> ".
  void Run(std::istream& in, bool echo);

  bool QuitRequested() const { return quitRequested; }
  std::ostream& Out() { return out; }

  // Argument readers: nothing (and one line printed) when the word does not read.
  std::optional<int> ReadInt(std::string_view word, std::string_view what);
  std::optional<double> ReadAmount(std::string_view word, std::string_view what);  // finite, ≥ 0

private:
  void AddBuiltIns();

  std::ostream& out;
  std::function<bool(std::int64_t)> advanceFrames;
  float frameSeconds;
  std::vector<Command> commands;
  bool quitRequested = false;
};
