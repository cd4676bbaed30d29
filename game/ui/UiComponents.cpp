/*
 * Fills the engine's component registry with the interface's types, so that a template naming one
 * of them can be given that component. The shell's parts are registered under names written out
 * here, while window classes pass through a helper that takes the name from the type itself. Both
 * ways end in the one shared registry, so this has to run before a template that names these types
 * is built.
 */
#include "game/ui/UiComponents.h"

#include "game/ui/AchievementWindow.h"
#include "game/ui/Adapt.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/CEOWindow.h"
#include "game/ui/FlyRewardWindow.h"
#include "game/ui/GoldItemWindow.h"
#include "game/ui/InterfaceModelCamera.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MissionWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/NewFloorWindow.h"
#include "game/ui/NewWorldWindow.h"
#include "game/ui/OfflineWindow.h"
#include "game/ui/RateWindow.h"
#include "game/ui/ResetFloorWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SimAdWindow.h"
#include "game/ui/SpinWindow.h"
#include "game/ui/StateWindows.h"
#include "game/ui/TipWindows.h"
#include "game/ui/StatsWindow.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/UpgradeWindow.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/VexaGraphicRaycaster.h"

#include "engine/scene/Template.h"

namespace {

// A window class is named in its template by its class name.
template <class W>
void AddWindow(eng::ComponentRegistry& registry) {
  // The key follows the class: AddWindow<ShopWindow> registers "ShopWindow". Renaming a window
  // class therefore changes its key, and templates that use the old name must change too.
  registry.add<W>(std::string(eng::shortTypeName<W>()));
}

} // namespace

void RegisterUiComponents() {
  eng::ComponentRegistry& r = eng::ComponentRegistry::instance();
  // These keys are literals, so renaming such a class in code leaves its templates valid as long
  // as the string is kept.
  r.add<WindowInfo>("WindowInfo");
  r.add<UIRootTwoD>("UIRootTwoD");
  r.add<VexaGraphicRaycaster>("VexaGraphicRaycaster");
  r.add<Adapt>("Adapt");
  r.add<SafeAdapt>("SafeAdapt");
  r.add<InterfaceModelCamera>("InterfaceModelCamera");
  AddWindow<LoadingWindow>(r);
  AddWindow<BattleWindow>(r);
  AddWindow<GameOverWindow>(r);
  AddWindow<MainWindow>(r);
  AddWindow<TopDataWindow>(r);
  AddWindow<MsgTipWindow>(r);
  AddWindow<VexaMsgTipWindow>(r);
  AddWindow<UpgradeWindow>(r);
  AddWindow<CEOWindow>(r);
  AddWindow<CEOUpgradeWindow>(r);
  AddWindow<OfflineWindow>(r);
  AddWindow<FlyRewardWindow>(r);
  AddWindow<NewFloorWindow>(r);
  AddWindow<ResetFloorWindow>(r);
  AddWindow<NewWorldWindow>(r);
  AddWindow<GoldItemWindow>(r);
  AddWindow<SimAdWindow>(r);
  AddWindow<SettingsWindow>(r);
  AddWindow<MissionWindow>(r);
  AddWindow<AchievementWindow>(r);
  AddWindow<TipGuideWindow>(r);
  AddWindow<TipNewsWindow>(r);
  AddWindow<TipGiftWindow>(r);
  AddWindow<ShopWindow>(r);
  AddWindow<SpinWindow>(r);
  AddWindow<RateWindow>(r);
  AddWindow<StatsWindow>(r);
}
