#include "game/app/Launch.h"

#include "game/app/GameStateMgr.h"
#include "game/core/AssetMgr.h"
#include "game/core/CoDelegator.h"
#include "game/core/LevelMgr.h"
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/TimeMgr.h"
#include "game/core/ToolMgr.h"
#include "game/data/Enums.h"
#include "game/data/RefDataMgr.h"
#include "game/features/AchievementMgr.h"
#include "game/features/FlyRewardOffer.h"
#include "game/features/MissionMgr.h"
#include "game/features/RateMgr.h"
#include "game/features/ShopMgr.h"
#include "game/features/SpinMgr.h"
#include "game/features/StatsMgr.h"
#include "game/features/TipMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/GradeMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/UpgradeMgr.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/scene/SceneWindows.h"
#include "game/services/AdsHandler.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/NewFloorWindow.h"
#include "game/ui/NewWorldWindow.h"
#include "game/ui/OfflineWindow.h"
#include "game/ui/RateWindow.h"
#include "game/ui/ResetFloorWindow.h"
#include "game/ui/SimAdWindow.h"
#include "game/ui/WindowMgr.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

#include <map>
#include <string>


std::span<const Launch::InitStep> Launch::InitLogicSteps() {
  // The order matters: settings and the pool exist before any manager or view needs them, currencies
  // before any model that spends them, models before the views built from them, and the main windows
  // open last.
  static const InitStep steps[] = {
      {"SettingsMgr", [] { SettingsMgr::Instance().Init(); }},
      {"ObjectPool", [] { ObjectPool::Instance().Init(); }},
      {"BattleMgr", [] { BattleMgr::Instance().Init(); }},
      {"GradeMgr", [] { GradeMgr::Instance().Init(); }},
      {"CurrencyMgr", [] { CurrencyMgr::Instance().Init(); }},
      {"MissionMgr",
       [] {
         MissionMgr::Instance().InitList();
         MissionMgr::Instance().InitMsg();
       }},
      {"CEOMgr", [] { CEOMgr::Instance().Init(); }},
      {"UpgradeMgr", [] { UpgradeMgr::Instance().Init(); }},
      {"AchievementMgr", [] { AchievementMgr::Instance().Init(); }},
      {"BoostMgr", [] { BoostMgr::Instance().Init(); }},
      {"ShopMgr", [] { ShopMgr::Instance().Init(); }},
      {"SpinMgr", [] { SpinMgr::Instance().Init(); }},
      {"OfflineMgr", [] { OfflineMgr::Instance().Init(); }},
      {"FactoryMgr", [] { FactoryMgr::Instance().Init(); }},
      {"RateMgr", [] { RateMgr::Instance().Init(); }},
      {"TimeMgr", [] { TimeMgr::Instance().Init(); }},
      {"TipMgr", [] { TipMgr::Instance().Init(); }},
      {"LevelMgr", [] { LevelMgr::Instance().Init(); }},
      {"StatsMgr", [] { StatsMgr::Instance().Init(); }},
      {"InitView", [] { Launch::Instance().InitView(); }},
      {"GameStateMgr.Main", [] { GameStateMgr::Instance().SwitchState(GameState::Main); }},
  };
  return steps;
}

void Launch::onCreate() {
  eng::log::info(" Launch Awake Begin......");
  eng::log::info(" VexaFrameWork Version:0.2.1");
  eng::log::info(" Factory Version:1.1.5");
  // Number text is culture-invariant throughout the game ("." decimal point, no grouping), so there is
  // no process culture to set.
  gameObject().getOrAddComponent<CoDelegator>();
  gameObject().getOrAddComponent<SoundMgr>();
  gameObject().getOrAddComponent<KeyboardShortcuts>();
}

void Launch::onStart() { CoDelegator::Coroutine(InitClient(), "InitClient"); }

eng::Routine Launch::InitClient() {
  RefDataMgr::Instance().InitBasic();
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  // Started in its own statement: g++ 12 mishandles temporaries inside a co_await expression.
  const eng::RoutineHandle tables = CoDelegator::Coroutine(RefDataMgr::Instance().Init(), "RefDataMgr.Init");
  co_await tables;
  // The number format sits below the tables: it is handed their unit suffixes.
  std::map<int, std::string> units;
  for (const auto& entry : RefUnits::cacheMap) units.emplace(entry.key, entry.value.Part);
  ToolMgr::Instance().SetUnits(std::move(units));
  InitLogic();
}

void Launch::InitLogic() {
  for (const InitStep& step : InitLogicSteps()) step.run();
}

// The views, and the windows that the scene, models and services open without knowing them: the new-floor
// window, the prestige window from a floor's button, the portal's window, the offline window on a return,
// the rating prompt, and the screen of the advertising network.
// The scene also learns from the window manager how many windows cover it.
void Launch::InitView() {
  SceneWindows::Set({.openCount = [] { return WindowMgr::Instance().OpenList().size(); },
                     .openResetFloor = [](FloorInfo& floor) {
                       WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
                       if (ResetFloorWindow* window = ResetFloorWindow::Instance()) window->SetData(&floor);
                     },
                     .openNewFloor = [](FloorInfo& floor) {
                       WindowMgr::Instance().OpenWindow<NewFloorWindow>();
                       if (NewFloorWindow* window = NewFloorWindow::Instance()) window->SetData(&floor);
                     },
                     .showNewWorld = [](bool shown) {
                       if (shown) WindowMgr::Instance().OpenWindow<NewWorldWindow>();
                       else WindowMgr::Instance().CloseWindow<NewWorldWindow>();
                     }});
  conveyor2 = AssetMgr::Instance().GetMaterial("Materials", CONVEYOR_MATERIAL);
  FactoryViewMgr::Instance().Init();
  CameraViewMgr::Instance().Init();
  FlyRewardOffer::Instance().Init();
  OfflineMgr::Instance().SetOfflineWindowOpener([](std::int64_t seconds) {
    if (OfflineWindow* window = OfflineWindow::Instance()) window->OpenWindow(seconds);
  });
  RateMgr::Instance().openRateWindow = [] { WindowMgr::Instance().OpenWindow<RateWindow>(); };
  if (VexaGames::AdsHandler::HasInstance())
    if (VexaGames::SimAdNetwork* network = VexaGames::AdsHandler::Instance().Network()) SimAdWindow::Install(*network);
}

void Launch::onUpdate() {
  if (TimeMgr::Instance().Update(FactoryMgr::Instance().FactorysPerSecondIncome))
    Send::SendMsg(SendType::MissionValueAdd, {std::any(MissionType::PlayTime), std::any(1.0), std::any(0)});
  if (BattleMgr::Instance().state != BattleState::Game) return;
  FactoryMgr::Instance().Update();
  BoostMgr::Instance().Update();
  TipMgr::Instance().Update();
  UpdateView();
}

void Launch::UpdateView() {
  FactoryViewMgr::Instance().Update();
  CameraViewMgr::Instance().Update();
  ConveyorUpdate();
}

void Launch::ConveyorUpdate() {
  const float k = FactoryMgr::Instance().BoostOpen ? 3.0f : 1.0f;
  const float dt = eng::Time::delta();
  conveyorValue.x += k * dt * conveyorSpeed.x;
  conveyorValue.y += k * dt * conveyorSpeed.y;
  if (conveyorValue.y > 100000.0f) conveyorValue = {0.0f, 0.0f};
  if (conveyor2) conveyor2->textureOffset = conveyorValue;
}

void Launch::SaveData() { Send::SendMsg(SendType::SaveGame); }

void Launch::onFocus(bool gained) {
  conveyorValue = {0.0f, 0.0f};
  eng::audio::pauseDevice(!gained);
  OfflineMgr::Instance().OnPause(!gained);
  if (!gained) SaveData();
}

void Launch::onQuit() {
  conveyorValue = {0.0f, 0.0f};
  OfflineMgr::Instance().OnPause(true);
  SaveData();
}
