// Every rewarded placement of the game runs the same steps: without a ready advertisement the player is
// told "Please wait, AD not ready"; otherwise it is shown and the reward is granted in success alone.
#pragma once

#include "game/model/Refusal.h"

#include <functional>
#include <string>

// Why a rewarded placement would not show: no advertisement is ready.
Refusal RewardADRefusal();
// True when the advertisement was asked to show.
bool TryShowRewardAD(const std::string& placement, std::function<void()> success);
