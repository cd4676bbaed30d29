// Developer commands, for tests and tools: one command a line (from standard input or a script file, "#"
// starts a comment), run between game frames. The commands are rows of one table, filled by
// RegisterConsoleCommands; the console itself knows only the rows, "help" and how to run frames.
#pragma once

#include "engine/app/LineInput.h"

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

  // Each name once: a second row of a name already in the table is a registration mistake, logged and
  // left out, so that no command depends on the order the areas were added in.
  void Add(Command command);
  // One line. Blank lines and comments do nothing. False once the commands have ended.
  bool Execute(std::string_view line);
  // Every line until the end of the input or the end of the commands. With echo each line is printed
  // first, after "> ".
  void Run(const eng::LineSource& lines, bool echo);

  // Game frames at the fixed frame time; false, and the commands end, when the game quit meanwhile.
  bool RunFrames(std::int64_t frames);
  float FrameSeconds() const { return frameSeconds; }
  void RequestQuit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }
  std::ostream& Out() { return out; }

  // Argument readers: nothing (and one line printed) when the word does not read.
  std::optional<int> ReadInt(std::string_view word, std::string_view what);
  std::optional<double> ReadAmount(std::string_view word, std::string_view what);  // finite, ≥ 0

private:
  void Help() const;

  std::ostream& out;
  std::function<bool(std::int64_t)> advanceFrames;
  float frameSeconds;
  std::vector<Command> commands;
  bool quitRequested = false;
};
