/*
 * Turns a message kind into the text of its enumerator, letter for letter as the code spells it.
 * One switch holds a case for each listed kind, built by a local macro, so label and text cannot
 * drift apart. It keeps no state, and the views it returns point at string literals, so they stay
 * valid for the whole run.
 */
#include "game/core/SendType.h"

std::string_view SendTypeName(SendType type) {
  switch (type) {
// The # operator makes a string of the argument as written: SEND_TYPE_NAME(GoldChange) becomes
// case SendType::GoldChange: return "GoldChange". Renaming an enumerator therefore changes its
// text too.
#define SEND_TYPE_NAME(n) \
  case SendType::n: return #n;
    // The switch has no default, so a compiler that warns about unhandled enumerators can report a
    // kind missing here; a kind listed twice does not compile.
    SEND_TYPE_NAME(TimeUpdate) SEND_TYPE_NAME(LoadingProgress) SEND_TYPE_NAME(SignChane) SEND_TYPE_NAME(GradeChange)
    SEND_TYPE_NAME(ExpChange) SEND_TYPE_NAME(GoldChange) SEND_TYPE_NAME(ScoreChange) SEND_TYPE_NAME(RoleChange)
    SEND_TYPE_NAME(SignDayChange) SEND_TYPE_NAME(TryUnLockItem) SEND_TYPE_NAME(UnLockItemSuccess)
    SEND_TYPE_NAME(UseItemChange) SEND_TYPE_NAME(TaskComplete) SEND_TYPE_NAME(TaskValueChange)
    SEND_TYPE_NAME(ProductProgressChange) SEND_TYPE_NAME(FactoryChange) SEND_TYPE_NAME(FloorEarnCoin)
    SEND_TYPE_NAME(DiamondChange) SEND_TYPE_NAME(TrySetTotalSecondIncome) SEND_TYPE_NAME(MissionValueAdd)
    SEND_TYPE_NAME(FloorUnlock) SEND_TYPE_NAME(FloorUpgrade) SEND_TYPE_NAME(ProductMoveComplete) SEND_TYPE_NAME(ShowRate)
    SEND_TYPE_NAME(CheckUnlockTimeChange) SEND_TYPE_NAME(FactoryCoinChange) SEND_TYPE_NAME(ProductInfoChange)
    SEND_TYPE_NAME(CameraToLastLockFloor) SEND_TYPE_NAME(CEOUpgrade) SEND_TYPE_NAME(TotalBoostMulChange)
    SEND_TYPE_NAME(BoostBackpackChange) SEND_TYPE_NAME(BoostTime) SEND_TYPE_NAME(ShowTopClose)
    SEND_TYPE_NAME(ShowFlyCoin) SEND_TYPE_NAME(MissionComplete) SEND_TYPE_NAME(MissionValueChange)
    SEND_TYPE_NAME(MissionTip) SEND_TYPE_NAME(FactoryCoinCollect) SEND_TYPE_NAME(OpenAutoCollect)
    SEND_TYPE_NAME(OpenBoost) SEND_TYPE_NAME(AutoCollectOpen) SEND_TYPE_NAME(SpeedBoostOpen)
    SEND_TYPE_NAME(OfflineTimeGain) SEND_TYPE_NAME(SaveGame) SEND_TYPE_NAME(ShowFlyReward)
    SEND_TYPE_NAME(HideFlyReward) SEND_TYPE_NAME(HidePortal) SEND_TYPE_NAME(RefreshNewWorld) SEND_TYPE_NAME(WorldChange)
    SEND_TYPE_NAME(ShowPortal) SEND_TYPE_NAME(HideTopPanel) SEND_TYPE_NAME(ShowTopPanel)
    SEND_TYPE_NAME(CameraClosetChange) SEND_TYPE_NAME(NextFactory) SEND_TYPE_NAME(PreFactory)
    SEND_TYPE_NAME(ShowNewFloor) SEND_TYPE_NAME(RefreshFloorView) SEND_TYPE_NAME(UnlockFloorSuccess)
    SEND_TYPE_NAME(UnlockAllView) SEND_TYPE_NAME(FloorPrestigeUpgrade) SEND_TYPE_NAME(ResearchRefresh)
    SEND_TYPE_NAME(AchievementProfitChange) SEND_TYPE_NAME(AchievementCanComplete) SEND_TYPE_NAME(AddAchievement)
    SEND_TYPE_NAME(ShowTip) SEND_TYPE_NAME(LangChange) SEND_TYPE_NAME(TryResetTipNew) SEND_TYPE_NAME(TryResetTipGuide)
#undef SEND_TYPE_NAME
  }
  // Reached only by a value without a case, such as a number cast to SendType; the view is empty
  // and its data() is null.
  return {};
}
