// The pictures of the interface atlas "UI" that the game names in code. Table columns name the others
// (research, CEO and guide-tip icons). Each name is a PNG of assets/Atlas/UI/, drawn in assets-src/ui/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace UiSprites {

inline constexpr std::string_view Atlas = "UI";

// Flying cash and diamonds, and the wheel's cash and diamond segments.
inline constexpr std::string_view Coin = "coin_02";
inline constexpr std::string_view Diamond = "diamond_11";
// The flying reward's card: speed boost, auto collect, free cash.
inline constexpr std::string_view RewardBoost = "energy";
inline constexpr std::string_view RewardAutoCollect = "Bonus_5B";
inline constexpr std::string_view RewardCash = "coin_34";
// Tip icons on the HUD: a guide, a gift (and the gift window), a treasure chest, a news item.
inline constexpr std::string_view TipGuide = "tip!03";
inline constexpr std::string_view TipGift = "chest_16";
inline constexpr std::string_view TipTreasure = "Upgrade_Treasure";
inline constexpr std::string_view TipNews = "iconNews";

// A floor's rank medal: "ranking1" for prestige level 1 up to "ranking10".
inline constexpr int RankMedalCount = 10;
std::string RankMedal(int prestigeLevel);

// Every name above, the ten medals included.
std::vector<std::string> CodeNamed();

} // namespace UiSprites
