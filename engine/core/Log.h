// Logging: information, warning and error lines with the game's exact texts.
// Lines go to stderr and, once a file is opened, to the log file beside the save; tests capture them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view text);
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

std::string_view levelName(Level level);

// Lines are appended to this file (created if missing) until closeFile. Before it would pass 1 MB it moves to
// "<file>.1" (older ones to .2 and .3; the oldest goes) and a new file starts. False when it cannot be opened.
bool openFile(const std::filesystem::path& path);
void closeFile();

void setStderrEnabled(bool enabled);

struct Line {
  Level level;
  std::string text;
};

// Records every line written while it lives; by default it also keeps them off stderr so that
// test output stays readable. Captures nest: each one sees every line.
class Capture {
public:
  explicit Capture(bool silenceStderr = true);
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text) const;                // a line equal to text
  bool contains(Level level, std::string_view text) const;
  bool containsPart(std::string_view fragment) const;        // a line that includes fragment
  std::size_t count(Level level) const;
  void clear() { lines_.clear(); }

private:
  friend void write(Level, std::string_view);
  std::vector<Line> lines_;
  bool silenced_;
};

} // namespace eng::log
