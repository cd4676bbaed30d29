// Small services used everywhere: the short text of amounts, the minutes:seconds text, random helpers,
// a delayed call, and colour and geometry helpers.
#pragma once

#include "game/core/Singleton.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How amounts of a thousand and more are written: with the units table's suffixes ("1.5M"), in
// scientific form ("1.5e6", one digit before the point) or in engineering form ("1.5e6", "123.4e12":
// exponents in steps of three).
enum class Notation : std::int32_t { Suffix = 0, Scientific = 1, Engineering = 2 };
// "suffix", "scientific", "engineering": the names the settings and the console use.
std::string_view NotationName(Notation notation);
std::optional<Notation> NotationFromName(std::string_view name);

class ToolMgr : public Singleton<ToolMgr> {
public:
  // Short text of an amount: "999", "1.23" + the thousands suffix, "123.5" + the suffix of a million...
  // From 10^unitCount on, the scientific and engineering notations write "1.23e15" and "123.4e12".
  std::string ACNum(double num, bool getFloat = false, int unitCount = 3);
  // The same, rounded to a whole number of units; the other notations write as ACNum does.
  std::string ACNumToRound(double num, int unitCount = 3);
  // Every later short text follows the notation; the settings choose it.
  void SetNotation(Notation notation) { m_notation = notation; }
  Notation GetNotation() const { return m_notation; }
  std::string GetNumToUnit(double num);
  // The suffix for a count of thousands; empty below 1, beyond the units table, or for a missing row.
  std::string GetUnit(int Units);
  // The units table's suffixes by key (0: thousands, 1: millions, …), handed over once the tables have
  // loaded. As in the table, the number of rows bounds the counts that get a suffix.
  void SetUnits(std::map<int, std::string> suffixes) { m_units = std::move(suffixes); }
  // "mm:ss", minutes not capped; "--:--" for zero unless containZero.
  std::string GetTimeDesc(float _second, bool containZero);

  int RandomRange(const std::vector<int>& list);
  template <class T>
  T RandomAndRemove(std::vector<T>& list);
  template <class T>
  T RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weightList);
  int Range(int min, int max) { return eng::gameRandom().range(min, max); }
  int RangeWithMax(int min, int max) { return eng::gameRandom().rangeInclusive(min, max); }
  static bool RangeTrueOrFalse() { return eng::gameRandom().value() >= 0.5f; }

  // Calls callBack after delayTime seconds of game time, on a routine of the Launch object.
  void DelayCallBack(std::function<void()> callBack, float delayTime);
  static eng::Routine CoDelayCallBack(std::function<void()> callBack, float delayTime);

  static std::int64_t Lerp(std::int64_t a, std::int64_t b, float t);
  static int Lerp(int a, int b, float t);

  static std::string ColorToHex(const eng::Color& color);
  static eng::Color HexToColor(const std::string& hex);

  static eng::Vec3 GetRotPos(eng::Vec3 pos1, eng::Vec3 centerPos, float angle, bool yAxis);
  static eng::Vec3 GetPoint(eng::Vec3 start, eng::Vec3 mid, eng::Vec3 end, float t);
  static std::vector<eng::Vec3> Bezier(eng::Vec3 start, eng::Vec3 mid, eng::Vec3 end, float vertexCount);

private:
  friend class Singleton<ToolMgr>;
  ToolMgr() = default;
  std::map<int, std::string> m_units;
  Notation m_notation = Notation::Suffix;
};

template <class T>
T ToolMgr::RandomAndRemove(std::vector<T>& list) {
  if (list.empty()) {
    eng::log::error("getrandom list is null");
    return T{};
  }
  const int i = Range(0, static_cast<int>(list.size()));
  T picked = std::move(list[static_cast<std::size_t>(i)]);
  list.erase(list.begin() + i);
  return picked;
}

template <class T>
T ToolMgr::RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weightList) {
  if (list.empty()) {
    eng::log::error("getrandom list is null");
    return T{};
  }
  if (list.size() == 1) return list[0];
  if (list.size() != weightList.size()) {
    eng::log::error("list and weight count is unique");
    return list[0];
  }
  int total = 0;
  for (int w : weightList) total += w;
  const int r = Range(0, total);
  int running = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    running += weightList[i];
    if (running > r) return list[i];
  }
  // Only reachable when no weight is positive: the walk never passes r.
  return list[0];
}
