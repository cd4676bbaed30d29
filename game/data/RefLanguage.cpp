/*
 * Finds a text in the language table by its English key and returns it in the current language,
 * with line breaks and arguments filled in. Two static values steer it: the device language, and
 * the current language that look-ups read. Loading a row copies the first into the second, so the
 * device language has to be set before the table loads, at start-up as on a switch. The
 * GetValueParam overloads all end in the one taking a span, which formats what GetValue returns.
 */
#include "game/data/RefLanguage.h"

#include "game/core/Send.h"
#include "game/data/RefDataMgr.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>
#include <vector>

void RefLanguage::LoadByLine(const TableRow& row, int _line) {
  RefBase::LoadByLine(row, _line);
  CurLang(DeviceLanguage());
  Key = GetString("Key");
  CN = GetString("CN");
}

void RefLanguage::CurLang(SystemLanguage value) {
  eng::log::info("Set Language :" + EnumName(value));
  // Stored before the message goes out, so a listener that asks for the current language gets the
  // new one. The message is sent even when the value has not changed.
  curLang = value;
  Send::SendMsg(SendType::LangChange);
}

std::string RefLanguage::GetValue(std::string_view _key) {
  if (_key.empty()) return {};
  const RefLanguage* row = cacheMap.find(std::string(_key));
  if (!row) eng::log::info("error RefLanguage key:" + std::string(_key));
  const bool chinese = curLang == SystemLanguage::Chinese || curLang == SystemLanguage::ChineseSimplified;
  // Both branches name strings inside the row, so the view points at the row's own text and not at
  // a temporary.
  const std::string_view text = row ? std::string_view(chinese ? row->CN : row->Key) : std::string_view();
  // The key itself stands in for a missing row or text, with its line breaks as a row's would show.
  return LineBreaks(text.empty() ? _key : text);
}

std::string RefLanguage::LineBreaks(std::string_view source) {
  std::string text;
  text.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    // A backslash at the very end has no next character and is copied as it is, as is one before
    // any character but n.
    if (source[i] == '\\' && i + 1 < source.size() && source[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += source[i];
    }
  }
  return text;
}

std::string RefLanguage::GetValueParam(std::string_view _key, std::span<const eng::text::Arg> _obj) {
  std::string value = GetValue(_key);
  std::string failure;
  if (auto formatted = eng::text::tryFormat(value, _obj, &failure)) return std::move(*formatted);
  eng::log::error("GetValueParam bad format (" + failure + "): " + value);
  return value;
}

std::string RefLanguage::GetValueParam(std::string_view _key, std::initializer_list<eng::text::Arg> _obj) {
  return GetValueParam(_key, std::span<const eng::text::Arg>(_obj.begin(), _obj.size()));
}

std::string RefLanguage::GetValueParam(const LangText& line) {
  std::vector<eng::text::Arg> args;
  args.reserve(line.args.size());
  // An argument with a key is looked up like the line itself; one without goes in by its value.
  for (const LangText::Arg& arg : line.args)
    args.push_back(arg.key.empty() ? arg.value : eng::text::Arg(GetValue(arg.key)));
  return GetValueParam(line.key, args);
}

void RefLanguage::Reset() {
  cacheMap.clear();
  // Assigned directly, not through CurLang, so no message is sent and nothing is logged.
  curLang = SystemLanguage::English;
  deviceLanguage = SystemLanguage::English;
}

std::optional<SystemLanguage> LanguageOfCode(std::string_view code) {
  // "zh_CN.UTF-8" is cut at the underscore to "zh"; a code without a separator is kept whole. The
  // comparison is case-sensitive, so "ZH" gives nothing.
  const std::string_view language = code.substr(0, code.find_first_of("_-.@"));
  if (language == "zh") return SystemLanguage::ChineseSimplified;
  if (language == "en") return SystemLanguage::English;
  return std::nullopt;
}

SystemLanguage StartupLanguage(std::string_view langOption, std::string_view langEnvironment) {
  if (langOption.empty()) return LanguageOfCode(langEnvironment).value_or(SystemLanguage::English);
  // An unknown option such as "fr" ends in English; LANG is not tried after it.
  if (const auto language = LanguageOfCode(langOption)) return *language;
  eng::log::warning("--lang " + std::string(langOption) + " is not a language of the game (en, zh); the texts stay in English");
  return SystemLanguage::English;
}

std::string_view LanguageCode(SystemLanguage language) { return language == SystemLanguage::English ? "en" : "zh"; }

void SwitchLanguage(SystemLanguage language) {
  // Each row read sets the current language to the device's, so the device's goes first.
  RefLanguage::SetDeviceLanguage(language);
  if (RefLanguage::cacheMap.empty()) RefDataMgr::LoadGeneric(RefLanguage::cacheMap);
  // With the table already loaded no row is read above, so this call is what changes the language.
  RefLanguage::CurLang(language);
}

SystemLanguage LoadLanguageAtStartup(std::string_view langOption, std::string_view chosenCode) {
  const char* environment = std::getenv("LANG");
  const std::optional<SystemLanguage> chosenLanguage = LanguageOfCode(chosenCode);
  // With no option, "zh" chosen and LANG "en_US.UTF-8", the result is Chinese; with "fr" chosen
  // instead, LANG decides and it is English. getenv returns null for an unset variable, which a
  // string_view must not be built from.
  const SystemLanguage language = langOption.empty() && chosenLanguage
                                      ? *chosenLanguage
                                      : StartupLanguage(langOption, environment ? environment : "");
  RefLanguage::SetDeviceLanguage(language);
  RefDataMgr::LoadGeneric(RefLanguage::cacheMap);
  return language;
}
