#include "game/features/MsgTip.h"

#include "game/data/RefLanguage.h"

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
  return RefLanguage::GetValueParam(format, args);
}

void ShowTip(std::string_view format, std::initializer_list<eng::text::Arg> args) { ShowText(Format(format, args)); }

void ShowText(std::string text) {
  State& s = state();
  s.last = std::move(text);
  if (s.sink) s.sink(s.last);
  else eng::log::info("tip: " + s.last);
}

void SetSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }
const std::string& Last() { return state().last; }
void ClearLast() { state().last.clear(); }

} // namespace MsgTip
