// A line for the player before it takes a language: a text of the language table (its English text, the
// key) and its arguments. An argument is a value shown as it is (a path, a number, an amount) or a text of
// the table itself ("the clipboard", a refusal's reason), so that the whole line can be shown again in
// another language. Core code hands its lines up in this form; RefLanguage::GetValueParam puts one in the
// player's language.
#pragma once

#include "engine/text/Format.h"

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

struct LangText {
  struct Arg {
    // A pointer other than a text would quietly show as a bool.
    template <class T>
      requires std::constructible_from<eng::text::Arg, T> &&
               (!std::is_pointer_v<std::decay_t<T>> || std::is_convertible_v<T, const char*>)
    Arg(T&& shown) : value(std::forward<T>(shown)) {}

    // A text of the language table, shown in the player's language.
    static Arg Key(std::string key);

    eng::text::Arg value;  // as it is shown in English: a key's own text
    std::string key;       // empty for a value shown as it is
  };

  // A line whose arguments are all shown as they are.
  static LangText Of(std::string_view key, std::initializer_list<eng::text::Arg> args);

  std::string key;
  std::vector<Arg> args;

  // The line in English, for the console and the log; the key as it stands when it does not format.
  std::string English() const;
};
