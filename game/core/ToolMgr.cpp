#include "game/core/ToolMgr.h"

#include "game/core/CoDelegator.h"

#include "engine/text/Format.h"
#include "engine/text/HtmlColor.h"
#include "engine/text/NumberFormat.h"

#include <cmath>

namespace {

// Divides by 1000 until below limit; the count of thousands taken off.
int ScaleToThousands(double& num, double limit) {
  int n = 0;
  while (num >= limit) {
    num /= 1000.0;
    ++n;
  }
  return n;
}

// A scaled amount as the short form shows it: two decimals below 100, else one unless the first decimal
// is 0, trailing zeros and a bare point trimmed.
std::string ShortDigits(double num) {
  const char* format = "#0.00";
  if (num >= 100.0) {
    const int firstDecimal = static_cast<int>((num - std::trunc(num)) * 10.0);
    format = firstDecimal > 0 ? "#0.0" : "#0";
  }
  std::string s = eng::text::toString(num, format);
  if (std::string_view(format) != "#0") {
    for (std::size_t i = s.size() - 1; i >= 1; --i) {
      if (s[i] == '0') {
        s.pop_back();
        continue;
      }
      if (s[i] < '0' || s[i] > '9') s.pop_back();
      break;
    }
  }
  return s;
}

// num (finite, positive) as digits and a power of ten whose exponent is a multiple of step: one digit
// before the point for step 1, up to three for step 3. A mantissa that would round up to the next step
// moves to it, so 9.999e5 reads "1e6", never "10e5".
std::string PowerOfTenText(double num, int step) {
  int exponent = static_cast<int>(std::floor(std::log10(num)));
  exponent -= ((exponent % step) + step) % step;
  double mantissa = num / std::pow(10.0, exponent);
  const double stepFactor = std::pow(10.0, step);
  // The log may land one off for amounts just below a power of ten.
  if (mantissa < 1.0) {
    exponent -= step;
    mantissa *= stepFactor;
  }
  const double roundsUp = step == 1 ? 9.995 : 999.95;
  if (mantissa >= roundsUp) {
    exponent += step;
    mantissa /= stepFactor;
  }
  return ShortDigits(mantissa) + "e" + std::to_string(exponent);
}

} // namespace

std::string_view NotationName(Notation notation) {
  switch (notation) {
  case Notation::Scientific:
    return "scientific";
  case Notation::Engineering:
    return "engineering";
  case Notation::Suffix:
    break;
  }
  return "suffix";
}

std::optional<Notation> NotationFromName(std::string_view name) {
  for (Notation notation : {Notation::Suffix, Notation::Scientific, Notation::Engineering})
    if (NotationName(notation) == name) return notation;
  return std::nullopt;
}

std::string ToolMgr::ACNum(double num, bool getFloat, int unitCount) {
  const double limit = std::pow(10.0, unitCount);
  // A non-finite amount never drops below the limit: it takes the short path, like NaN.
  if (num < limit || !std::isfinite(num)) return eng::text::toString(num, getFloat ? "#0.0" : "#0");
  if (m_notation != Notation::Suffix) return PowerOfTenText(num, m_notation == Notation::Scientific ? 1 : 3);
  const int n = ScaleToThousands(num, limit);
  return ShortDigits(num) + GetUnit(n);
}

std::string ToolMgr::ACNumToRound(double num, int unitCount) {
  if (!std::isfinite(num)) return eng::text::toString(num, "0");
  if (m_notation != Notation::Suffix) return ACNum(num, false, unitCount);
  const int n = ScaleToThousands(num, std::pow(10.0, unitCount));
  return eng::text::toString(num, "0") + GetUnit(n);
}

std::string ToolMgr::GetNumToUnit(double num) {
  if (!std::isfinite(num)) return {};
  int n = 0;
  while (num > 1000.0) {
    num /= 1000.0;
    ++n;
  }
  return GetUnit(n);
}

std::string ToolMgr::GetUnit(int Units) {
  if (Units < 1 || Units >= static_cast<int>(m_units.size())) return {};
  const auto row = m_units.find(Units - 1);
  if (row != m_units.end()) return row->second;
  // A gap in the table's keys: the row look-up's own error, and the amount shows without a suffix.
  eng::log::error("error RefUnits key:" + std::to_string(Units - 1));
  return {};
}

std::string ToolMgr::GetTimeDesc(float _second, bool containZero) {
  if (_second == 0.0f && !containZero) return "--:--";
  const int s = static_cast<int>(_second);
  const int m = s / 60;
  const int r = s - 60 * m;
  std::string minutes = std::to_string(m);
  if (s < 600) minutes.insert(0, 1, '0');
  std::string seconds = std::to_string(r);
  if (r <= 9) seconds.insert(0, 1, '0');
  return eng::text::format("{0}:{1}", {minutes, seconds});
}

int ToolMgr::RandomRange(const std::vector<int>& list) {
  if (list.empty()) {
    eng::log::error("getrandom list is null");
    return 0;
  }
  if (list.size() == 1) return list[0];
  return RangeWithMax(list[0], list[1]);
}

void ToolMgr::DelayCallBack(std::function<void()> callBack, float delayTime) {
  CoDelegator::Coroutine(CoDelayCallBack(std::move(callBack), delayTime));
}

eng::Routine ToolMgr::CoDelayCallBack(std::function<void()> callBack, float delayTime) {
  co_await eng::WaitSeconds{delayTime};
  if (callBack) callBack();
}

namespace {

template <class Int>
Int LerpInt(Int a, Int b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  return a + static_cast<Int>(static_cast<float>(b - a) * t);
}

} // namespace

std::int64_t ToolMgr::Lerp(std::int64_t a, std::int64_t b, float t) { return LerpInt(a, b, t); }
int ToolMgr::Lerp(int a, int b, float t) { return LerpInt(a, b, t); }

std::string ToolMgr::ColorToHex(const eng::Color& color) { return eng::text::toHexRGB(color); }

eng::Color ToolMgr::HexToColor(const std::string& hex) {
  if (const auto color = eng::text::parseHtmlColor(hex)) return *color;
  eng::log::error("Hex " + hex + " To Color Failed!");
  return {0.0f, 0.0f, 0.0f, 0.0f};
}

eng::Vec3 ToolMgr::GetRotPos(eng::Vec3 pos1, eng::Vec3 centerPos, float angle, bool yAxis) {
  const float a = angle * eng::kDegToRad;
  const float dx = pos1.x - centerPos.x;
  const float c = std::cos(a);
  const float s = std::sin(a);
  if (!yAxis) {
    const float dy = pos1.y - centerPos.y;
    return {dx * c - dy * s + centerPos.x, dx * s + dy * c + centerPos.y, centerPos.z};
  }
  const float dz = pos1.z - centerPos.z;
  return {dx * c - dz * s + centerPos.x, centerPos.y, dx * s + dz * c + centerPos.z};
}

eng::Vec3 ToolMgr::GetPoint(eng::Vec3 start, eng::Vec3 mid, eng::Vec3 end, float t) {
  const float u = 1.0f - t;
  return u * u * start + 2.0f * t * u * mid + t * t * end;
}

std::vector<eng::Vec3> ToolMgr::Bezier(eng::Vec3 start, eng::Vec3 mid, eng::Vec3 end, float vertexCount) {
  std::vector<eng::Vec3> points;
  if (!(vertexCount >= 1.0f)) return points;
  for (float ratio = 0.0f; ratio <= 1.0f; ratio += 1.0f / vertexCount) points.push_back(GetPoint(start, mid, end, ratio));
  return points;
}
