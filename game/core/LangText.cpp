/*
 * Builds lines with their arguments and formats them in English.
 */
#include "game/core/LangText.h"

LangText::Arg LangText::Arg::Key(std::string key) {
  // The shown value is made from key first, because the move below leaves key unspecified.
  Arg arg(key);
  arg.key = std::move(key);
  return arg;
}

LangText LangText::Of(std::string_view key, std::initializer_list<eng::text::Arg> args) {
  return {std::string(key), std::vector<Arg>(args.begin(), args.end())};
}

std::string LangText::English() const {
  std::vector<eng::text::Arg> shown;
  shown.reserve(args.size());
  for (const Arg& arg : args) shown.push_back(arg.value);
  return eng::text::tryFormat(key, shown).value_or(key);
}
