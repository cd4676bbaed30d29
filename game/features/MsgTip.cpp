/*
 * Tips from ShowTip, ShowLine and ShowText meet in Show, which records the text in one shared
 * state and passes it to the sink, or to the log while none is set.
 */
#include "game/features/MsgTip.h"

#include "game/data/RefLanguage.h"

#include "engine/core/Log.h"

namespace MsgTip {

namespace {

struct State {
  std::function<void(const std::string&, const LangText*)> sink;
  std::string last;
};
State& state() {
  static State s;
  return s;
}

void Show(std::string text, const LangText* line) {
  State& s = state();
  // Stored before delivery, so Last already returns this text inside the sink. The line pointer is
  // lent for that call; a sink that keeps the line must copy it.
  s.last = std::move(text);
  if (s.sink) s.sink(s.last, line);
  else eng::log::info("tip: " + s.last);
}

} // namespace

std::string Format(std::string_view format, std::initializer_list<eng::text::Arg> args) {
  return RefLanguage::GetValueParam(format, args);
}

void ShowTip(std::string_view format, std::initializer_list<eng::text::Arg> args) {
  ShowLine(LangText::Of(format, args));
}

void ShowLine(const LangText& line) { Show(RefLanguage::GetValueParam(line), &line); }

void ShowText(std::string text) { Show(std::move(text), nullptr); }

void SetSink(std::function<void(const std::string&, const LangText*)> sink) { state().sink = std::move(sink); }
const std::string& Last() { return state().last; }
void ClearLast() { state().last.clear(); }

} // namespace MsgTip
