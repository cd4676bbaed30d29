// One coin (or diamond) icon of the interface that bursts out from a point and then flies to a target,
// such as the currency counter of the top bar. It returns itself to the pool when it arrives.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"

#include <string_view>

namespace eng::ui {
class Image;
}

class FxCoinProxy final : public eng::Component, public eng::ui::PointerEnterHandler {
public:
  static constexpr float SPEED = 5.0f;              // flight to the target, units per second
  static constexpr float BURST_SECONDS_PER_UNIT = 0.5f;

  FxCoinProxy() = default;
  FxCoinProxy(const FxCoinProxy& other) : eng::Component(other) {}

  // The icon shows the sprite iconStr of the "UI" atlas.
  void SetData(std::string_view iconStr);
  // Bursts out from spawnPos to a random point at radius, scaled to size; then flies to targetPos.
  void Spawn(eng::Vec3 spawnPos, eng::Vec3 targetPos, float radius, float size);
  // The flight to the target, once the burst-out has finished.
  void Collect();
  void onPointerEnter(eng::ui::PointerEvent& e) override;
  void ClearData();

  bool CanCollect() const { return canCollect; }
  eng::Vec3 FlyPos() const { return flyPos; }

private:
  eng::ui::Image* imgCoin = nullptr;
  eng::Vec3 spawnPos{0.0f};
  eng::Vec3 flyPos{0.0f};
  eng::Vec3 targetPos{0.0f};
  eng::tw::Tween tweener;
  bool canCollect = false;
};
