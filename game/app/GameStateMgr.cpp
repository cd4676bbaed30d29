#include "game/app/GameStateMgr.h"

#include "game/model/OfflineMgr.h"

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
  if (state == curState) eng::log::error("The Same State, Please Check Code");
  preState = curState;
  curState = state;
  switch (state) {
    case GameState::None:
    case GameState::Loading:
    case GameState::Battle:
    case GameState::GameOver: break;
    case GameState::Main: BattleMgr::Instance().StartBattle(); break;
    default: eng::log::error("Undefined:" + GameStateName(state)); break;
  }
}

void BattleMgr::StartBattle() {
  OfflineMgr::Instance().OnPause(false);
  state = BattleState::Game;
}
