#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng::log {
namespace {

struct State {
  std::FILE* file = nullptr;
  bool stderrEnabled = true;
  std::vector<Capture*> captures;
};

State& state() {
  static State s;
  return s;
}

void writeLine(std::FILE* out, Level level, std::string_view text) {
  std::string line;
  line.reserve(text.size() + 12);
  line += '[';
  line += levelName(level);
  line += "] ";
  line += text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out);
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
  for (Capture* c : s.captures) {
    c->lines_.push_back({level, std::string(text)});
    silenced = silenced || c->silenced_;
  }
  if (s.stderrEnabled && !silenced) writeLine(stderr, level, text);
  if (s.file) {
    writeLine(s.file, level, text);
    std::fflush(s.file);
  }
}

bool openFile(const std::filesystem::path& path) {
  closeFile();
  state().file = std::fopen(path.c_str(), "a");
  return state().file != nullptr;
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
