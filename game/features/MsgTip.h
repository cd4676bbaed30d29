// Short messages to the player ("Not much diamonds", "Get 5 Boost!") and the formatting of feature texts.
// The message window shows the tips once it exists; headless, and until then, they go to the game's log.
#pragma once

#include "game/core/LangText.h"

#include "engine/text/Format.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace MsgTip {

// The composite format of a table or game text in the player's language (its row of the language table).
// A text that does not format (a stray brace, an index beyond the arguments) is logged and shown as it
// stands rather than ending the game.
std::string Format(std::string_view format, std::initializer_list<eng::text::Arg> args = {});

// A tip that is a line of the language table: ShowLine of the format with the arguments as they are.
void ShowTip(std::string_view format, std::initializer_list<eng::text::Arg> args = {});
void ShowLine(const LangText& line);
// A text made already, shown as it stands whatever the language.
void ShowText(std::string text);

// The message window takes the tips over: each tip's text in the player's language and the line it was made
// from (null for a text made already), to show again on a language change. An empty sink brings back the log.
void SetSink(std::function<void(const std::string& text, const LangText* line)> sink);
// The last text shown, for the console and tests; empty after ClearLast.
const std::string& Last();
void ClearLast();

} // namespace MsgTip
