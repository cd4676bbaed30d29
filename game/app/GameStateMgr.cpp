/*
 * Moves the game between its coarse states, recording the old and new state before swapping the
 * windows. Entering Main also starts play: BattleMgr's state becomes Game, which Launch::onUpdate
 * requires before it updates factories, boosts, tips and views.
 */
#include "game/app/GameStateMgr.h"

#include "game/model/OfflineMgr.h"
#include "game/ui/MainWindow.h"
#include "game/ui/StateWindows.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Log.h"

std::string GameStateName(GameState state) {
  switch (state) {
    case GameState::None: return "None";
    case GameState::Loading: return "Loading";
    case GameState::Main: return "Main";
    case GameState::Battle: return "Battle";
    case GameState::GameOver: return "GameOver";
  }
  return std::to_string(static_cast<std::int32_t>(state));
}

void GameStateMgr::SwitchState(GameState state) {
  // A repeated state is only logged: the switch still runs, leaving preState equal to curState.
  if (state == curState) eng::log::error("The Same State, Please Check Code");
  preState = curState;
  curState = state;
  WindowMgr& windows = WindowMgr::Instance();
  // One group per state: together they close every open window before the new state opens its own.
  for (std::int32_t group = 0; group <= 4; ++group) windows.CloseGroupWindow(group);
  switch (state) {
    case GameState::None: break;
    case GameState::Loading: windows.OpenWindow<LoadingWindow>(); break;
    case GameState::Main:
      windows.OpenWindow<MainWindow>();
      windows.OpenWindow<TopDataWindow>();
      // Comes after the group closing above, so an offline window opened while time away is
      // settled is not closed by this switch.
      BattleMgr::Instance().StartBattle();
      break;
    case GameState::Battle: windows.OpenWindow<BattleWindow>(); break;
    case GameState::GameOver: windows.OpenWindow<GameOverWindow>(); break;
    // curState already holds the unknown value here; 7 logs "Undefined:7".
    default: eng::log::error("Undefined:" + GameStateName(state)); break;
  }
}

void BattleMgr::StartBattle() {
  OfflineMgr::Instance().OnPause(false);
  state = BattleState::Game;
}
