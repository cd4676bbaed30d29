// Seedable random numbers. Gameplay draws (prizes, hires, missions) come from the game stream;
// particles and idle motion from the cosmetic stream, so that a sparkle never changes a payout.
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
  explicit Random(std::uint64_t seed = 0x5c00b5eedULL) { seed_(seed); }

  void reseed(std::uint64_t seed) { seed_(seed); }
  std::uint64_t next();

  float value();                         // uniform in [0, 1], both ends possible
  float range(float min, float max);     // min + (max - min) * value()
  int range(int min, int max);           // min <= r < max; min when max <= min
  int rangeInclusive(int min, int max);  // min <= r <= max; min when max <= min

private:
  void seed_(std::uint64_t seed);
  std::uint64_t s_[4];
};

Random& gameRandom();
Random& cosmeticRandom();
void seedRandom(std::uint64_t seed);  // both streams, from one seed

} // namespace eng
