#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace eng {

void Time::beginFrame(float unscaledSeconds) {
  if (!(unscaledSeconds > 0.0f)) unscaledSeconds = 0.0f;  // also NaN
  unscaledDelta_ = std::min(unscaledSeconds, kMaxDelta);
  delta_ = unscaledDelta_ * timeScale_;
  unscaledTime_ += unscaledDelta_;
  time_ += delta_;
  ++frameCount_;
}

void Time::reset() {
  delta_ = unscaledDelta_ = 0.0f;
  time_ = unscaledTime_ = 0.0;
  timeScale_ = 1.0f;
  frameCount_ = 0;
}

std::int64_t WallClock::realMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::nowMillis() {
  if (!simulated_) return realMillis();
  return static_cast<std::int64_t>(std::floor(simulatedMillis_));
}

void WallClock::simulate(std::int64_t startMillis) {
  simulated_ = true;
  simulatedMillis_ = static_cast<double>(startMillis);
}

void WallClock::advance(double seconds) {
  if (simulated_) simulatedMillis_ += seconds * 1000.0;
}

void WallClock::set(std::int64_t millis) {
  if (simulated_) simulatedMillis_ = static_cast<double>(millis);
}

} // namespace eng
