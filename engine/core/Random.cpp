/*
 * Turns one seed into a repeatable stream: the seed fills four state words, next() advances them,
 * and the bounded draws go through below(). Such a draw may take more than one next(), since
 * values that would favour some results are thrown away.
 */
#include "engine/core/Random.h"

namespace eng {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Unbiased draw in [0, bound) by rejection (bound > 0).
std::uint64_t below(Random& r, std::uint64_t bound) {
  // A multiple of bound: for bound 10 it is 18446744073709551610, and the six values from there to
  // the top are drawn again.
  const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
  std::uint64_t v;
  do {
    v = r.next();
  } while (v >= limit);
  return v % bound;
}

} // namespace

void Random::seed_(std::uint64_t seed) {
  // Each call moves seed on, so the words differ and cannot all be zero, a state next() would
  // never leave.
  for (auto& word : s_) word = splitmix(seed);
}

// xoshiro256**: small, fast and of good quality; the same sequence on every compiler.
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

float Random::value() {
  constexpr std::uint64_t kSteps = (1u << 24) - 1;  // 24 bits: every step exact in a float
  return static_cast<float>(below(*this, kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(below(*this, span)));
}

int Random::rangeInclusive(int min, int max) {
  if (max <= min) return min;
  // The + 1 lets max itself come up: 1 to 6 gives a span of 6 and draws of 0 to 5.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
  return static_cast<int>(min + static_cast<std::int64_t>(below(*this, span)));
}

Random& gameRandom() {
  static Random r(1);
  return r;
}

Random& cosmeticRandom() {
  static Random r(2);
  return r;
}

void seedRandom(std::uint64_t seed) {
  gameRandom().reseed(seed);
  cosmeticRandom().reseed(seed ^ 0xc05e71cULL);
}

} // namespace eng
