// Texts in the player's language: the language table maps each English text to its Chinese text.
// The table is loaded at start-up in either language, so that an English look-up finds its row too and
// only a text the table lacks is logged.
#pragma once

#include "game/core/LangText.h"
#include "game/data/Enums.h"
#include "game/data/RefBase.h"

#include "engine/text/Format.h"

#include <array>
#include <string>
#include <string_view>
#include <initializer_list>
#include <optional>
#include <span>

class RefLanguage : public RefTable<RefLanguage, std::string> {
public:
  static constexpr std::array<std::string_view, 2> kColumns{"Key", "CN"};
  std::string GetFirstKeyName() const override { return "Key"; }
  // Also sets the current language to the device's, once per row read.
  void LoadByLine(const TableRow& row, int _line) override;

  std::string Key;  // the English text, also the look-up key
  std::string CN;

  static SystemLanguage CurLang() { return curLang; }
  // Logs "Set Language :<name>" and sends LangChange.
  static void CurLang(SystemLanguage value);

  // The text for the current language, backslash + "n" turned into line breaks; the key itself (its
  // line breaks turned too) when there is no row (logged as information) or the row's text is empty.
  static std::string GetValue(std::string_view _key);
  // GetValue formatted with the arguments; a malformed format is logged and the text comes back unformatted.
  static std::string GetValueParam(std::string_view _key, std::span<const eng::text::Arg> _obj);
  static std::string GetValueParam(std::string_view _key, std::initializer_list<eng::text::Arg> _obj = {});
  // The line's key formatted with its arguments, each argument that is a text of the table in the current
  // language too.
  static std::string GetValueParam(const LangText& line);

  static SystemLanguage DeviceLanguage() { return deviceLanguage; }
  static void SetDeviceLanguage(SystemLanguage language) { deviceLanguage = language; }

  // Tests and the data check: no rows, English everywhere.
  static void Reset();

private:
  static std::string LineBreaks(std::string_view source);  // backslash + "n" becomes a line feed

  static inline SystemLanguage curLang = SystemLanguage::English;
  static inline SystemLanguage deviceLanguage = SystemLanguage::English;
};

// "en" or "zh": the code the settings keep for a language.
std::string_view LanguageCode(SystemLanguage language);
// The language of a locale code ("zh", "zh_CN.UTF-8", "en-GB"); nothing for one the game has no texts for.
std::optional<SystemLanguage> LanguageOfCode(std::string_view code);

// The texts switch to the language at once, its table loaded first when it has not been.
void SwitchLanguage(SystemLanguage language);

// The language asked for at start-up: "--lang <code>" when given (langOption not empty), else the LANG
// environment text; Chinese for "zh" codes ("zh", "zh_CN.UTF-8", "zh-Hans"), English otherwise. An option
// naming another language says so in one warning line; an unknown LANG falls back quietly.
SystemLanguage StartupLanguage(std::string_view langOption, std::string_view langEnvironment);

// Decides the device language from the option, else the code chosen in the settings (chosenCode, empty
// when none), else LANG, and loads the language table. Returns the language decided.
SystemLanguage LoadLanguageAtStartup(std::string_view langOption, std::string_view chosenCode);
