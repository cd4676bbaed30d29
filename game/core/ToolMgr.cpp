#include "game/core/ToolMgr.h"

#include "game/core/CoDelegator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string ToolMgr::GetTimeDesc(float _second, bool containZero) {
  if (_second == 0.0f && !containZero) return "--:--";
  const int s = static_cast<int>(_second);
  const int m = s / 60;
  const int r = s - 60 * m;
  const std::string minutes = (s < 600 ? "0" : "") + std::to_string(m);
  const std::string seconds = (r <= 9 ? "0" : "") + std::to_string(r);
  return minutes + ":" + seconds;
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

std::string ToolMgr::ColorToHex(const eng::Color& color) {
  const auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
  return text;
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
