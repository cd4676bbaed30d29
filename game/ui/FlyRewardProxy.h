// The flying reward: a bonus button of the HUD ("Root/FlyReward" of the main window) that the boost
// manager offers every 60 s of play. It arrives from the right in 2 s, swings from side to side every 7 s
// along a zig-zag, leaves after 30 s, and a click opens the reward window with its kind: free cash (five
// minutes of income), a speed boost or auto-collect, never a bonus that already runs. Positions are in
// world units (the interface root is scaled so that a canvas unit is a hundredth of one).
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/ui/FlyRewardType.h"

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"

#include <array>
#include <vector>

namespace eng {
class Component;
class GameObject;
class Transform;
} // namespace eng
namespace eng::ui {
class Button;
} // namespace eng::ui

class FlyRewardProxy {
public:
  static constexpr float ANIM_TIME = 4.0f;    // one swing
  static constexpr float WAIT_TIME = 3.0f;    // between two swings
  static constexpr float Z_POS = 99.0f;
  static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
  static constexpr float ARRIVE_TIME = 2.0f;  // arriving, and leaving
  static constexpr int PATH_POINTS = 5;
  static constexpr float COIN_SECONDS = 300.0f;  // free cash: this many seconds of income

  // itemGO is "Root/FlyReward"; owner runs the waiting routine between swings. The button starts hidden.
  FlyRewardProxy(eng::GameObject& itemGO, eng::Component& owner);
  FlyRewardProxy(const FlyRewardProxy&) = delete;
  FlyRewardProxy& operator=(const FlyRewardProxy&) = delete;

  // From the main window: the button hidden, its click and the ShowFlyReward handler added or removed.
  void OnOpen();
  void OnClose();
  // Each frame from the main window: the button leaves once its time is up.
  void Update();

  // Only with income: picks the kind and the reward, shows its model and sends the button on its way.
  void Show();
  // Withdraws the offer (the next one comes 60 s later) and hides the button.
  void Hide();
  void Reset();
  void RepeMove();
  void RecycleMove();
  void RandomPos();
  // count points from start towards end: a zig-zag about 1.2 × start.y, ending at end.
  std::vector<eng::Vec3> GetMovePath(eng::Vec3 start, eng::Vec3 end, int count) const;
  float GetRamdomLength(int i) const;  // up for odd i, down for even i
  void StopAnim();

  bool IsShown() const;
  bool IsLeaving() const { return isRecycle; }
  FlyRewardType CurRewardType() const { return curRewardType; }
  double Reward() const { return reward; }
  eng::Vec3 RepePos() const { return repePos; }

private:
  void OnShowFlyReward(MsgArgs& args);
  void OnBtnRewardClick();
  void MoveAlong(eng::Vec3 end, float duration);
  eng::Routine WaitNextSwing();

  MsgSubscriptions m_msgs;
  eng::GameObject* itemGO;
  eng::Transform* Trans;
  eng::Component* owner;
  eng::ui::Button* btnReward = nullptr;
  std::vector<eng::GameObject*> rewardModelList;  // "Bonus_1" auto-collect, "Bonus_2" boost, "Bonus_3" cash
  int dir = 1;
  double startTime = 0.0;
  eng::Vec3 spawnPos{4.0f, 0.0f, Z_POS};
  eng::Vec3 repePos{2.0f, 3.0f, Z_POS};
  eng::Vec3 offsetPos{0.0f, -1.0f, 0.0f};
  std::vector<eng::Vec3> posList{{2.0f, 3.0f, Z_POS}, {0.0f, 0.0f, 100.0f}, {2.0f, -3.0f, Z_POS}};
  eng::tw::Tween moveTW, repeTW;
  eng::RoutineHandle waitRoutine;
  bool isRecycle = false;
  double reward = 0.0;
  FlyRewardType curRewardType = FlyRewardType::Coin;
};
