// The big ice creams beside the box: each merged ice cream grows the current one; at 100 merges it
// moves to a display place and a new one starts (three at most). A collection bursts them all.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace eng {
class GameObject;
class Transform;
} // namespace eng

class FactoryInfo;
class IceCreamProxy;

class BigIceCreamView {
public:
  static constexpr int PER_MAX_COUNT = 100;   // merges that complete one big ice cream
  static constexpr int BIGICE_MAX_COUNT = 3;  // the current one and two finished ones
  static constexpr int BURST_MAX = 15;        // burst pieces per big ice cream at most

  // Finds "IceCreamRoot", "BigIceCreamPosRoot" and "PathRoot" under the factory's "BigIceCream" and
  // reads the merge path once.
  explicit BigIceCreamView(eng::GameObject& itemGO);

  // Stores the model; starts a current big ice cream only when there is none (a re-shown factory keeps
  // the ones it had).
  void SetData(FactoryInfo* factoryInfo);
  void CreateBigIceCream();
  // Takes an ice cream leaving the box under "IceCreamRoot", where its merge path starts.
  void AddIceCream(IceCreamProxy* iceCream);
  const std::vector<eng::Vec3>& GetPath() const { return path; }
  eng::Vec3 GetMergePos() const;
  eng::Vec3 GetBigIceCreamPutPos() const;
  void IceCreamMerge();  // one ice cream has arrived at the merge point
  void SetCurBigIce();   // shows the current big ice cream's layers by the floors unlocked
  bool HasBigIceCream() const;
  // Bursts every big ice cream into pieces, then starts a fresh current one.
  void BigIceCreamBurst();
  void BurstOneBigIceCream(eng::GameObject* bigIceCream, int count);
  void BigIceBurstCallback(eng::GameObject* bigIce, bool isLast);
  void ClearAllBigIce();

  int IceCreamCount() const { return iceCreamCount; }
  eng::GameObject* CurBigIceCream() const { return curBigIceCreamGO; }
  const std::vector<eng::GameObject*>& BigIceCreamList() const { return bigIceCreamList; }

private:
  int HighestUnlockedFloorID() const;  // 1 when no floor is open

  eng::GameObject* itemGO;
  FactoryInfo* factoryInfo = nullptr;
  eng::Transform* iceCreamRoot = nullptr;
  eng::Transform* bigIceCreamPosRoot = nullptr;
  int iceCreamCount = 0;
  eng::GameObject* curBigIceCreamGO = nullptr;
  std::vector<eng::GameObject*> bigIceCreamList;  // oldest first; the current one is last
  std::vector<eng::Vec3> path;
};
