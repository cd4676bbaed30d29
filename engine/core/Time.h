// The game's clocks. Frame time (scaled, pauses with the game), unscaled frame time (window tweens),
// and the wall clock (build timers, boosts, time away), which tests and headless runs can drive.
#pragma once

#include <cstdint>

namespace eng {

class Time {
public:
  static float delta() { return delta_; }                  // scaled seconds of this frame
  static float unscaledDelta() { return unscaledDelta_; }
  static double time() { return time_; }                   // scaled seconds since start
  static double unscaledTime() { return unscaledTime_; }
  static float timeScale() { return timeScale_; }
  static void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  static std::uint64_t frameCount() { return frameCount_; }

  // A stall (a debugger, a swapped-out process) must not end boosts or skip earnings in one frame.
  static constexpr float kMaxDelta = 1.0f / 3.0f;

  // Called by the frame loop once per frame, before anything reads the times.
  static void beginFrame(float unscaledSeconds);
  static void reset();

private:
  static inline float delta_ = 0.0f;
  static inline float unscaledDelta_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline float timeScale_ = 1.0f;
  static inline std::uint64_t frameCount_ = 0;
};

// UTC wall clock in milliseconds since 1970. Real by default; a simulated clock starts where it is set
// and moves only when told (the headless driver advances it with game time).
// It always reads from 1970 to the end of the year 9999: a clock moved or set beyond stops at the edge,
// so every time the game stores, and every sum of such times, stays far inside 64 bits.
// Beside it runs a steady clock that nobody sets: the machine's running time, suspend included. Simulated,
// advancing forward is time passing (both clocks move); advancing backward or setting the clock is someone
// setting the wall clock (the steady clock stays).
class WallClock {
public:
  static constexpr std::int64_t kEarliestMillis = 0;
  static constexpr std::int64_t kLatestMillis = 253'402'300'799'999;  // 9999-12-31 23:59:59.999

  static std::int64_t nowMillis();
  static std::int64_t steadyMillis();  // from an arbitrary start; only differences mean anything
  static bool simulated() { return simulated_; }
  // Changes each time the clocks are swapped (simulate, useRealTime): readings of different sources
  // cannot be compared.
  static std::uint64_t source() { return source_; }

  static void useRealTime();
  static void simulate(std::int64_t startMillis);   // from now on the clock reads startMillis + advances
  static void simulateFromNow() { simulate(realMillis()); }
  static void advance(double seconds);              // simulated clock only; seconds may be negative, NaN is ignored
  static void set(std::int64_t millis);             // simulated clock only

  static std::int64_t realMillis();

private:
  static inline bool simulated_ = false;
  static inline double simulatedMillis_ = 0.0;
  static inline double simulatedSteadyMillis_ = 0.0;
  static inline std::uint64_t source_ = 0;
};

// The wall clock as timers, boosts and time away may trust it: it never runs backwards, and while the
// program runs it moves with the steady clock, whatever the wall clock is set to meanwhile. The wall clock
// counts only when the clock starts, and only past the latest time seen before (the mark): a clock set
// back pays nothing, a clock set forward pays the step from the mark.
class FairClock {
public:
  // From now: the mark or the wall clock, whichever is later. Start again after the clocks were swapped.
  void start(std::int64_t markMillis);
  bool started() const { return started_ && source_ == WallClock::source(); }
  std::int64_t nowMillis() const;  // once started

private:
  bool started_ = false;
  std::uint64_t source_ = 0;
  std::int64_t startMillis_ = 0;
  std::int64_t startSteadyMillis_ = 0;
};

} // namespace eng
