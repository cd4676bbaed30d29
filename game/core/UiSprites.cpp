/*
 * Builds picture names: the fixed ones first, then the medals from level 1 upwards.
 */
#include "game/core/UiSprites.h"

namespace UiSprites {

// The level is not range-checked; CodeNamed lists 1 to RankMedalCount.
std::string RankMedal(int prestigeLevel) { return "ranking" + std::to_string(prestigeLevel); }

std::vector<std::string> CodeNamed() {
  std::vector<std::string> names;
  for (const std::string_view name :
       {Coin, Diamond, RewardBoost, RewardAutoCollect, RewardCash, TipGuide, TipGift, TipTreasure, TipNews})
    names.emplace_back(name);
  for (int level = 1; level <= RankMedalCount; ++level) names.push_back(RankMedal(level));
  return names;
}

} // namespace UiSprites
