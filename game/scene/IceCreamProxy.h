// One ice cream of the factory scene, from its product at the machine until it is merged into a big ice
// cream or cleared by a collection: a small state machine stepped by its floor view every frame, with
// tweens for the jump into the box and the final flight. Speeds follow the speed boost, read every frame.
//
//   IceCreamState   where the ice cream is on its way
//   IceCreamProxy   the operations of the floor view, the product view, the box and the big ice cream
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <array>
#include <cstdint>
#include <vector>

namespace eng {
class GameObject;
class Transform;
namespace anim {
class Animator;
}
} // namespace eng

class FactoryView;
class FloorView;

enum class IceCreamState : std::int32_t {
  None = 0,           // free, in its floor's free list
  OnCircle = 1,       // riding on a product at the machine
  ToTrans = 2,        // sliding off the machine
  Droping = 3,        // falling to the conveyor
  OnBottom = 4,       // following the conveyor way points
  OnBottomTrans = 5,  // crossing from the conveyor towards the box
  ToBox = 6,          // tweening into its box slot
  InBox = 7,          // lying in the box
  ToMergeBig = 8,     // hopping along the merge path
  ToMerge = 9,        // flying into the big ice cream
};

class IceCreamProxy {
public:
  // Finds "add", "iceCream_anim" (optional) and "iceCream/iceCream" on an "IceCream_{n}" copy.
  explicit IceCreamProxy(eng::GameObject& itemGO);
  IceCreamProxy(const IceCreamProxy&) = delete;
  IceCreamProxy& operator=(const IceCreamProxy&) = delete;
  ~IceCreamProxy();

  eng::GameObject& ItemGO() const { return *itemGO; }
  IceCreamState State() const { return state; }

  // A new life on a product: under parent (the product's "IceCreamPoint"), parts hidden, OnCircle.
  void SetData(eng::Transform* parent, FactoryView* factoryView, FloorView* floorView);
  void AddIceCream();     // the scoop shows (plain machines)
  void AddIngredients();  // the toppings show
  // The scoop jumps from the machine's drop point into place (animated machines).
  void IceCreamToBase(eng::Transform* baseTF);
  void m_Update();  // the per-frame step of the current state
  void SetToTrans();  // the product is finished: leave it and slide off the machine
  void SetToMergeBig(float delay);  // the full box empties: queue for the big ice cream after delay s
  // A collection: an ice cream heading for, lying in or leaving the box is cleared; others are left alone.
  void CollectClear();
  void Play();  // resumes the running tween and shows the ice cream
  void Stop();  // pauses the running tween and hides the ice cream
  // End of life: back to its floor's free list, detached and hidden.
  void ClearData();

  static constexpr float transSpeed = 2.0f;
  static constexpr float xSpeedMax = 3.0f;
  static constexpr float acc = 7.0f;
  static constexpr float bottomSpeed = 3.0f;
  static constexpr float bottomXTransSpeed = 3.0f;
  static constexpr float bottomZAcc = 20.0f;
  static constexpr float endX = -1.5f;
  static constexpr float landingY = 3.0f;  // local height of the conveyor top under "IceRoot"
  static constexpr float toBoxSpeed = 5.0f;
  static constexpr float mergeSpeed = 3.0f;
  static constexpr float g = -9.8f;

private:
  static float SpeedMul();  // 3 while the speed boost is on, else 1

  void StepOnCircle();
  void StepToTrans(float dt, float m);
  void SetDroping();
  void StepDroping(float dt, float m);
  void SetOnBottom();
  void StepOnBottom(float dt, float m);
  void SetOnBottomTrans();
  void StepOnBottomTrans(float dt, float m);
  void SetToBox();
  void StepToMergeBig(float dt, float m);
  void SetToMerge();
  void StopMove();

  eng::GameObject* itemGO;
  IceCreamState state = IceCreamState::None;
  eng::anim::Animator* anim = nullptr;
  eng::GameObject* animGO = nullptr;
  eng::GameObject* addGO = nullptr;
  eng::GameObject* iceCreamGO = nullptr;
  FloorView* floorView = nullptr;
  FactoryView* factoryView = nullptr;

  std::vector<eng::Vec3> path;  // reused between lives, never copied per frame
  eng::Vec3 pathOffset{0.0f};
  eng::Vec3 curPos{0.0f};
  eng::tw::Tween moveTW;
  eng::tw::Tween scaleTW;
  eng::tw::Tween scoopMoveTW;
  eng::tw::Tween scoopRotateTW;
  int productIndex = 0;
  float rate = 0.0f;
  int pathIndex = 0;
  eng::Vec3 transStartPos{0.0f};
  eng::Vec3 transEndPos{0.0f};
  float transTime = 0.5f;
  float dropSpeed = 0.0f;
  float xSpeed = xSpeedMax;
  float xAcc = 20.0f;
  eng::Vec3 bottomTarget{0.0f};
  float zSpeed = 5.0f;
  eng::Vec3 boxPos{0.0f};
  eng::Vec3 mergeTarget{0.0f};
  float jumpMaxSpeed = 4.0f;
  float jumpSpeed = 0.0f;
  float yPos = 0.0f;
  float yBasePos = 0.0f;
  float checkDis = 0.1f;
  float delayTime = 0.0f;
  float delayTimer = 0.0f;
  bool isStartMerge = false;
  std::array<eng::Vec3, 3> toMergePath{};
};
