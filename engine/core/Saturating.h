// Integer arithmetic that stops at the type's limits instead of overflowing, and conversions from
// floating point that clamp to the integer's range. Stored counters and Unix times go through these:
// a value read from a save can be anything, and signed overflow must never happen.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace eng {

template <std::integral T>
constexpr T addSaturated(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T subSaturated(T a, T b) {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T mulSaturated(T a, T b) {
  T product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// The integer nearest below value (toward zero), held to T's range; NaN gives 0.
template <std::integral T, std::floating_point F>
T truncateSaturated(F value) {
  if (std::isnan(value)) return 0;
  // 2^digits is exact in every floating type; the integer's top value itself may not be.
  const F limit = std::ldexp(F{1}, std::numeric_limits<T>::digits);
  if (value >= limit) return std::numeric_limits<T>::max();
  if (value <= static_cast<F>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(value);
}

} // namespace eng
