// The two ways the game rounds a double to a whole number; they differ only on halves.
// Money setters and counters round half to even, every format pattern half away from zero.
#pragma once

#include <cmath>

namespace eng::text {

// 2.5 → 2, 3.5 → 4, -2.5 → -2. Independent of the floating-point rounding mode. NaN and infinities pass through.
inline double roundHalfEven(double value) {
  const double nearest = std::round(value);
  if (std::fabs(value - std::trunc(value)) != 0.5) return nearest;
  return 2.0 * std::round(value / 2.0);
}

// 2.5 → 3, -2.5 → -3.
inline double roundHalfAwayFromZero(double value) { return std::round(value); }

} // namespace eng::text
