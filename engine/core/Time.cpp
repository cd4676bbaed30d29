/*
 * Keeps frame time, which beginFrame() adds up step by step, and a wall clock with a steady clock
 * beside it, both either real or simulated. FairClock reads the wall clock once, in start(), and
 * from then on adds only steady time to that reading, so start() has to come before nowMillis().
 */
#include "engine/core/Time.h"

#include "engine/core/Saturating.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <time.h>

namespace eng {

void Time::beginFrame(float unscaledSeconds) {
  if (!(unscaledSeconds > 0.0f)) unscaledSeconds = 0.0f;  // also NaN
  // A two-second stall counts as a third of a second, before scaling.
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

namespace {

// Both limits lie below 2^53, so a double holds them exactly and the result fits the integer
// range.
double clampMillis(double millis) {
  return std::clamp(millis, static_cast<double>(WallClock::kEarliestMillis),
                    static_cast<double>(WallClock::kLatestMillis));
}

} // namespace

std::int64_t WallClock::realMillis() {
  using namespace std::chrono;
  const std::int64_t millis = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return std::clamp(millis, kEarliestMillis, kLatestMillis);
}

std::int64_t WallClock::nowMillis() {
  if (!simulated_) return realMillis();
  // Held in range by every change below, so the conversion is always defined.
  return static_cast<std::int64_t>(std::floor(simulatedMillis_));
}

std::int64_t WallClock::steadyMillis() {
  if (simulated_) return static_cast<std::int64_t>(std::floor(simulatedSteadyMillis_));
  // Boot time keeps counting while the machine sleeps, as the wall clock does.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void WallClock::useRealTime() {
  simulated_ = false;
  ++source_;
}

void WallClock::simulate(std::int64_t startMillis) {
  simulated_ = true;
  simulatedMillis_ = clampMillis(static_cast<double>(startMillis));
  simulatedSteadyMillis_ = 0.0;
  ++source_;
}

void WallClock::advance(double seconds) {
  // NaN would pass through the clamp and leave nowMillis() with nothing it can convert; an
  // infinite step just stops at the edge.
  if (!simulated_ || std::isnan(seconds)) return;
  simulatedMillis_ = clampMillis(simulatedMillis_ + seconds * 1000.0);
  // The same range bounds the steady clock, which only grows.
  if (seconds > 0.0) simulatedSteadyMillis_ = clampMillis(simulatedSteadyMillis_ + seconds * 1000.0);
}

void WallClock::set(std::int64_t millis) {
  if (simulated_) simulatedMillis_ = clampMillis(static_cast<double>(millis));
}

void FairClock::start(std::int64_t markMillis) {
  started_ = true;
  source_ = WallClock::source();
  // A mark of 5,000 against a wall clock of 3,000 starts at 5,000; against 9,000 it starts at
  // 9,000.
  startMillis_ = std::max(std::clamp(markMillis, WallClock::kEarliestMillis, WallClock::kLatestMillis),
                          WallClock::nowMillis());
  startSteadyMillis_ = WallClock::steadyMillis();
}

std::int64_t FairClock::nowMillis() const {
  // A steady clock that reads less than at the start, as it can after simulate() puts it back to
  // 0, counts as no time passed.
  const std::int64_t elapsed = std::max<std::int64_t>(0, WallClock::steadyMillis() - startSteadyMillis_);
  return std::min(addSaturated(startMillis_, elapsed), WallClock::kLatestMillis);
}

} // namespace eng
