// The collecting box of a factory: each arriving ice cream takes the next slot of a 5 x 4 grid in
// layers 0.8 apart; two full layers empty, one ice cream after the other, into the big ice cream.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace eng {
class GameObject;
class Transform;
namespace fx {
class ParticleEffect;
}
} // namespace eng

class IceCreamProxy;

class IceCreamBoxView {
public:
  static constexpr int X_COUNT = 5;  // slots along x per layer
  static constexpr int Z_COUNT = 4;  // slots along z per row
  static constexpr float X_OFFSET = 0.4f;
  static constexpr float Z_OFFSET = 0.44f;
  static constexpr float Y_OFFSET = 0.8f;
  static constexpr float MERGE_DELAY_STEP = 0.1f;  // seconds between two ice creams leaving a full box

  // Finds "FX_money", "StartPoint" and "IceCreamRoot" under the factory's "IceCreamBox".
  explicit IceCreamBoxView(eng::GameObject& itemGO);

  // World position of the next slot.
  eng::Vec3 GetIceCreamPutPos() const;
  // Takes the ice cream under the box, counts it, and empties a box that is now full.
  void AddIceCream(IceCreamProxy* iceCream);
  void CheckIsMax();
  // A collection: the money effect plays over a box with ice creams, and every one of them is cleared.
  void CollectClear();
  void RefreshYCount() {}  // the box always has two layers

  int GetXIndex() const { return (pointIndex / Z_COUNT) % X_COUNT; }
  int GetZIndex() const { return pointIndex % Z_COUNT; }
  int GetYIndex() const { return pointIndex / (X_COUNT * Z_COUNT); }
  int PointIndex() const { return pointIndex; }
  const std::vector<IceCreamProxy*>& IceCreamList() const { return iceCreamList; }

private:
  eng::GameObject* itemGO;
  eng::Transform* startPoint = nullptr;
  eng::fx::ParticleEffect* fxMoney = nullptr;
  eng::Transform* iceCreamRoot = nullptr;
  int y_Count = 2;
  int pointIndex = 0;
  std::vector<IceCreamProxy*> iceCreamList;
  std::vector<IceCreamProxy*> leaving;  // scratch: the list handed out while it is emptied
};
