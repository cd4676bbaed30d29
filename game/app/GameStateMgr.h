// The coarse state of the game, and the play state the per-frame simulation runs in.
#pragma once

#include "game/core/Singleton.h"

#include <cstdint>
#include <string>

enum class GameState : std::int32_t { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };
enum class BattleState : std::int32_t { Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4 };

// The member name, or the number for a value outside the enumeration.
std::string GameStateName(GameState state);

// On each switch the windows of every state's group close and the new state's windows open.
class GameStateMgr : public Singleton<GameStateMgr> {
public:
  void Init() {}
  void Clear() {}
  void SwitchState(GameState state);

  GameState curState = GameState::None;
  GameState preState = GameState::None;

private:
  friend class Singleton<GameStateMgr>;
  GameStateMgr() = default;
};

class BattleMgr : public Singleton<BattleMgr> {
public:
  void Init() {}
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}
  // The game is running from here on: offline time is settled, then the simulation starts.
  void StartBattle();

  BattleState state = BattleState::Wait;

private:
  friend class Singleton<BattleMgr>;
  BattleMgr() = default;
};
