#include "game/features/MsgTip.h"

#include "engine/core/Log.h"

namespace MsgTip {

namespace {

struct State {
  std::function<void(const std::string&)> sink;
  std::string last;
};
State& state() {
  static State s;
  return s;
}

} // namespace

std::string Format(std::string_view format, std::initializer_list<eng::text::Arg> args) {
  std::string failure;
  if (std::optional<std::string> text = eng::text::tryFormat(format, args, &failure)) return *text;
  eng::log::error("text does not format: " + std::string(format) + " (" + failure + ")");
  return std::string(format);
}

void ShowTip(std::string_view format, std::initializer_list<eng::text::Arg> args) {
  State& s = state();
  s.last = Format(format, args);
  if (s.sink) s.sink(s.last);
  else eng::log::info("tip: " + s.last);
}

void SetSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }
const std::string& Last() { return state().last; }
void ClearLast() { state().last.clear(); }

} // namespace MsgTip
