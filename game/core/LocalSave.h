// The game's typed view of the save store. Adds booleans, keys named by enumeration values and lists
// stored as {"target":[...]} JSON to the store's integers, floats and texts.
#pragma once

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A list wrapped for JSON: one member, "target", holding the elements in order.
template <class T>
struct Serialization {
  Serialization() = default;
  explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
  std::vector<T> ToList() const { return target; }
  std::vector<T> target;
};

namespace LocalSave {

void DeleteAll();
void SaveAll();
bool HasKey(std::string_view key);

float GetFloat(std::string_view key, float defaultValue);
int GetInt(std::string_view key, int defaultValue);
std::string GetString(std::string_view key, std::string_view defaultValue);
bool GetBool(std::string_view key, bool defaultValue);  // true only for a stored 1

void SetFloat(std::string_view key, float value);
void SetInt(std::string_view key, int value);
void SetString(std::string_view key, std::string_view value);
void SetBool(std::string_view key, bool value);

// Keys named by an enumeration value use the member's name (found through EnumName of its type).
template <class E>
  requires std::is_enum_v<E>
int GetInt(E obj, int defaultValue) {
  return GetInt(EnumName(obj), defaultValue);
}
template <class E>
  requires std::is_enum_v<E>
void SetInt(E obj, int value) {
  SetInt(EnumName(obj), value);
}

// A stored value the game cannot use (unreadable, or impossible for what it means) is damaged: the
// reader logs it with this one line and goes on with the default, leaving the key and every other key
// as they are. The model writes its own value under the key the next time that value changes.
void LogDamaged(std::string_view key, std::string_view stored, std::string_view why);

// An integer outside lowest..highest is damaged and reads as the default.
int GetInt(std::string_view key, int defaultValue, int lowest, int highest);

// Money and other amounts: a whole number in plain digits (format "0"), read back with TryDoubleParse.
// An amount is finite and never negative; anything else is damaged and reads as 0.
void SetMoney(std::string_view key, double value);
double GetMoney(std::string_view key);
// Counters kept in the general form of a double (up to 15 significant digits, exponent when large).
void SetGeneral(std::string_view key, double value);
// Times: Unix seconds as the decimal digits of a 64-bit integer; 0 means never. A text that is not such
// a number, or a time TimeMgr::IsPlausibleTime refuses, is damaged and reads as 0.
void SetTime(std::string_view key, std::int64_t unixSeconds);
std::int64_t GetTime(std::string_view key);

template <class T>
void SetList(std::string_view key, const std::vector<T>& list) {
  SetString(key, nlohmann::json{{"target", list}}.dump());
}

template <class T>
std::vector<T> GetList(std::string_view key) {
  const std::string text = GetString(key, "");
  if (text.empty()) return {};
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  const auto target = doc.is_object() ? doc.find("target") : doc.end();
  if (doc.is_discarded() || !doc.is_object() || target == doc.end() || !target->is_array()) {
    eng::log::error("GetList " + std::string(key) + ": not a saved list: " + text);
    return {};
  }
  try {
    return target->get<std::vector<T>>();
  } catch (const nlohmann::json::exception& e) {
    eng::log::error("GetList " + std::string(key) + ": " + e.what());
    return {};
  }
}

} // namespace LocalSave
