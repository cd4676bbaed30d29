// What the flying reward gives and which timer row of the HUD a running reward shows in.
#pragma once

#include <cstdint>

enum class FlyRewardType : std::int32_t { Coin = 0, AutoCollect = 1, Boost = 2 };
