// One piece of a bursting big ice cream: it waits its turn, flies out in an arc, then hops away along +x
// until it leaves the scene and goes back to the pool. The burst keeps normal speed during the boost.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <functional>

enum class BurstIceCreamState : std::int32_t { None = 0, Burst = 1, ToOut = 2 };

class BurstIceCream final : public eng::Component {
public:
  // Told, as each piece starts, which big ice cream it leaves and whether it is the last piece.
  using BurstCallBack = std::function<void(eng::GameObject* bigIce, bool isLast)>;

  static constexpr float speed = 3.0f;  // sideways speed while hopping away
  static constexpr float g = -15.0f;
  static constexpr float jumpMaxSpeed = 2.5f;
  static constexpr float OUT_X = 10.0f;  // world x past which a piece is gone

  void SetBurst(eng::GameObject* bigIce, BurstCallBack callback, float delayTime, bool isLast);
  void Burst(float speedMul);
  void SetToOut();
  void ToOutUpdate();
  void Clear();

  BurstIceCreamState State() const { return state; }

protected:
  void onUpdate() override;

private:
  bool isBurst = false;
  BurstIceCreamState state = BurstIceCreamState::None;
  eng::Vec3 burstCenter{0.0f};
  std::array<eng::Vec3, 3> burstPath{};
  float burstTime = 0.0f;
  float burstTimer = 0.0f;
  bool isLast = false;
  eng::GameObject* bigIceGO = nullptr;
  BurstCallBack burstCallBack;
  float jumpSpeed = 0.0f;
  float yPos = 0.0f;
  float yBasePos = 0.0f;
  eng::Vec3 curPos{0.0f};
};
