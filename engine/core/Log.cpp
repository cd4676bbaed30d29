/*
 * Sends each log line to the live captures, to stderr and to an open file. The captures take the
 * bare text first; stderr and the file then share one formatted line. Everything here works on one
 * shared State, whose byte count lets the file be rotated before a line would take it past the
 * limit.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace eng::log {
namespace {

// A log file is started afresh before it would pass this size; the last few are kept as "<file>.1" (the newest)
// to "<file>.3" (the oldest).
constexpr std::uintmax_t kRotateBytes = 1024 * 1024;
constexpr int kKeptFiles = 3;

struct State {
  std::FILE* file = nullptr;
  std::filesystem::path path;
  std::uintmax_t fileBytes = 0;
  bool stderrEnabled = true;
  std::vector<Capture*> captures;
};

// Built on first use, so code that logs while other statics are being set up finds it ready.
State& state() {
  static State s;
  return s;
}

std::string formatLine(Level level, std::string_view text) {
  std::string line;
  // The extra needed is at most 11: four for the brackets, space and newline, seven for "warning".
  line.reserve(text.size() + 12);
  line += '[';
  line += levelName(level);
  line += "] ";
  line += text;
  line += '\n';
  return line;
}

std::filesystem::path numbered(const std::filesystem::path& path, int n) {
  return std::filesystem::path(path.string() + "." + std::to_string(n));
}

// A file that cannot be renamed keeps growing until the next try, one rotation's worth of lines later.
void rotate(State& s) {
  std::fclose(s.file);
  std::error_code ignored;
  std::filesystem::remove(numbered(s.path, kKeptFiles), ignored);
  // Oldest first: .2 moves to .3 before .1 moves to .2, so no rename lands on a file that has yet
  // to move.
  for (int n = kKeptFiles - 1; n >= 1; --n)
    std::filesystem::rename(numbered(s.path, n), numbered(s.path, n + 1), ignored);
  std::filesystem::rename(s.path, numbered(s.path, 1), ignored);
  s.file = std::fopen(s.path.c_str(), "a");
  s.fileBytes = 0;
}

void writeToFile(State& s, const std::string& line) {
  // With 1,048,500 bytes written, a 100-byte line would reach 1,048,600, past 1,048,576, so the
  // file rotates first. An empty file takes a line of any length, since rotating it would gain no
  // room.
  if (s.fileBytes > 0 && s.fileBytes + line.size() > kRotateBytes) rotate(s);
  // rotate() leaves no file when reopening fails; file output then stays off until openFile()
  // succeeds.
  if (!s.file) return;
  std::fwrite(line.data(), 1, line.size(), s.file);
  std::fflush(s.file);
  s.fileBytes += line.size();
}

} // namespace

std::string_view levelName(Level level) {
  switch (level) {
  case Level::Info: return "info";
  case Level::Warning: return "warning";
  case Level::Error: return "error";
  }
  return "?";
}

void write(Level level, std::string_view text) {
  State& s = state();
  bool silenced = false;
  // One silencing capture is enough to keep the line off stderr, but the file still gets it.
  for (Capture* c : s.captures) {
    c->lines_.push_back({level, std::string(text)});
    silenced = silenced || c->silenced_;
  }
  const bool toStderr = s.stderrEnabled && !silenced;
  if (!toStderr && !s.file) return;
  const std::string line = formatLine(level, text);
  if (toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
  if (s.file) writeToFile(s, line);
}

bool openFile(const std::filesystem::path& path) {
  closeFile();
  State& s = state();
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) return false;
  s.path = path;
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  // Appending continues an old file, so its present size counts towards the limit.
  s.fileBytes = ec ? 0 : bytes;
  return true;
}

void closeFile() {
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
}

void setStderrEnabled(bool enabled) { state().stderrEnabled = enabled; }

Capture::Capture(bool silenceStderr) : silenced_(silenceStderr) { state().captures.push_back(this); }

Capture::~Capture() {
  auto& list = state().captures;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool Capture::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

bool Capture::contains(Level level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level && l.text == text; });
}

bool Capture::containsPart(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

std::size_t Capture::count(Level level) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

} // namespace eng::log
