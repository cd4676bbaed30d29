// Every key the game keeps in the save store, in one place. Keys are case-sensitive and exactly as
// written here; the comment says how the value is stored and the default when the key is absent.
// Keys built from an id are made by the functions at the end.
#pragma once

#include <string>
#include <string_view>

namespace SaveKeys {

// Wallet: whole-number text, "0".
inline constexpr std::string_view Gold = "Gold";
inline constexpr std::string_view Diamond = "Diamond";
// Floors, as the first part of FloorKey: int 0, int 0, 64-bit text "0".
inline constexpr std::string_view FloorLevel = "FLOOR_LEVEL";
inline constexpr std::string_view FloorPrestigeLevel = "FLOOR_PRESTIGE_LEVEL";
inline constexpr std::string_view FloorUnlockTime = "FLOOR_UNLOCK_TIME";
// A factory's coin buffer: whole-number text "0", under FactoryCoinKey.
inline constexpr std::string_view FactoryCoin = "FACTORY_COIN_KEY";
// Factory manager: int 1, int 100, bool false.
inline constexpr std::string_view CurrentFactoryId = "CURRENT_FACTORY_ID_KEY";
inline constexpr std::string_view CurrentWorldId = "CUR_WORLD_ID_KEY";
inline constexpr std::string_view IsToNextFactory = "IsToNextFactory";
// Research level, "{0}_UpgradeLv" with the research index: int, the level already held.
inline constexpr std::string_view UpgradeLevelFormat = "{0}_UpgradeLv";
// CEOs: int 0; "CEOLv_" + index: int 0.
inline constexpr std::string_view HireCEOCount = "HireCEOCount";
inline constexpr std::string_view CEOLevelPrefix = "CEOLv_";
// Boost items: "BoostBackpack_" + index: int 0; the two times + type name: 64-bit text "0".
inline constexpr std::string_view BoostBackpackPrefix = "BoostBackpack_";
inline constexpr std::string_view BoostTotalTimePrefix = "BoostTotalTime_";
inline constexpr std::string_view BoostLastTimePrefix = "BoostLastTime_";
// Offline earnings: 64-bit text "0".
inline constexpr std::string_view OfflineDate = "OfflineDate";
// Player: int 1; int 0 (the member name of the best-score task type).
inline constexpr std::string_view Grade = "Grade";
inline constexpr std::string_view BestScore = "BestScore";
// Play minutes: int 0.
inline constexpr std::string_view CountMinute = "CountMinute";
// The latest wall-clock time the game has seen, stored times are judged by it: 64-bit text, now.
inline constexpr std::string_view LatestTimeSeen = "LatestTimeSeen";
// Settings: bool true.
inline constexpr std::string_view OpenMusic = "OpenMusic";
inline constexpr std::string_view OpenVirate = "OpenVirate";
// Player settings: int percent 100, int percent 80, bool false; "suffix" (or "scientific", "engineering");
// int percent 100; bool false; int frames per second 0 (the display's rate); the language's code ("en",
// "zh"), absent until the player chooses one.
inline constexpr std::string_view EffectsVolume = "EffectsVolume";
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view Muted = "Muted";
inline constexpr std::string_view Notation = "Notation";
inline constexpr std::string_view InterfaceScale = "InterfaceScale";
inline constexpr std::string_view ReducedMotion = "ReducedMotion";
inline constexpr std::string_view FrameCap = "FrameCap";
inline constexpr std::string_view RenderScale = "RenderScale";
inline constexpr std::string_view Language = "Language";
// Level counters, written to the store directly: int 1.
inline constexpr std::string_view Level = "LEVEL";
inline constexpr std::string_view LogLevel = "LogLevel";
// Missions, + slot index (direct): int 0, int 0, whole-number text "0", int 0, whole-number text "0".
inline constexpr std::string_view MissionDataIdPrefix = "MissionDataID_";
inline constexpr std::string_view MissionTypePrefix = "MissionType_";
inline constexpr std::string_view MissionTargetPrefix = "MissionTarget_";
inline constexpr std::string_view MissionRewardPrefix = "MissionReward_";
inline constexpr std::string_view MissionCurPrefix = "MissionCur_";
// + mission id (direct): int 0.
inline constexpr std::string_view MissionStatePrefix = "MissionState_";
// Achievements, formats with the achievement index: int 0, int 1.
inline constexpr std::string_view AchievementCurValueFormat = "AchievementCurValue_{0}";
inline constexpr std::string_view AchievementStateFormat = "AchievementState_{0}";
// Tips, as the first part of TipKey: int 0, bool true, int 0, bool true.
inline constexpr std::string_view TipGuide = "TIP_GUIDE_KEY";
inline constexpr std::string_view ShowTipGuide = "SHOW_TIP_GUIDE_KEY";
inline constexpr std::string_view TipNews = "TIP_NEWS_KEY";
inline constexpr std::string_view ShowTipNews = "SHOW_TIP_NEWS_KEY";
// Shop, + item id: bool false; bool (true when asking whether new); and int 0.
inline constexpr std::string_view UnLockItemIdPrefix = "UnLockItemId";
inline constexpr std::string_view NewItemIdPrefix = "NewItemId";
inline constexpr std::string_view UseItemId = "UseItemID";
// Advertisement and analytics facade (direct): ints -1, 0, 0, 0, -1; date text; ints 0, written only.
inline constexpr std::string_view RemoveNo = "REMOVE_NO_KEY";
inline constexpr std::string_view PlayerAdCount = "PLAYER_AD_COUNT";
inline constexpr std::string_view PlayerInterstitialAdCount = "PLAYER_INTERSTITIAL_AD_COUNT";
inline constexpr std::string_view SdkCountDay = "VexaSDK_COUNT_DAY_KEY";
inline constexpr std::string_view SdkCountMinute = "VexaSDK_COUNT_MINUTE_KEY";
inline constexpr std::string_view SdkFirstTime = "VexaSDK_FIRST_TIME_KEY";
inline constexpr std::string_view AnalyticsServer = "AnalyticsServer";
inline constexpr std::string_view RemoteConfigServer = "RemoteConfigServer";
// Lifetime statistics: whole-number text "0" each; the best income per second in the general form, "0".
inline constexpr std::string_view StatsCashEarned = "StatsCashEarned";
inline constexpr std::string_view StatsIceCreamsMade = "StatsIceCreamsMade";
inline constexpr std::string_view StatsFloorsBought = "StatsFloorsBought";
inline constexpr std::string_view StatsPrestiges = "StatsPrestiges";
inline constexpr std::string_view StatsFactoriesOpened = "StatsFactoriesOpened";
inline constexpr std::string_view StatsBestIncome = "StatsBestIncome";
// The levels a press of the floors' upgrade buttons buys: int 1 (1, 10, or 0: as many as the cash pays).
inline constexpr std::string_view FloorBuyAmount = "FloorBuyAmount";

// "{0}_{1}_{2}": name, the floor's FloorID, the floor's Factory.
std::string FloorKey(std::string_view name, int floorId, int factory);
// "Factory_{0}" with "FACTORY_COIN_KEY" followed by the factory id.
std::string FactoryCoinKey(int factoryId);
// "{0}_{1}": name, the tip's Index.
std::string TipKey(std::string_view name, int index);
// Prefix followed by the decimal id.
std::string WithId(std::string_view prefix, int id);
// A format with the id in place of {0}.
std::string FromFormat(std::string_view format, int id);

} // namespace SaveKeys
