// One product on its way along a floor's conveyor. The objects belong to their factory's pool and are
// reused: a free one (State None) is handed to the next floor that starts a product.
#pragma once

#include "game/data/Enums.h"

#include <cstdint>
#include <string>

class FloorInfo;

enum class ItemState : std::int32_t { None = 0, InUse = 1 };

class ProductInfo {
public:
  explicit ProductInfo(std::string sid) : SID(std::move(sid)) {}

  // Takes the floor: headStart seconds of travel done (0: at the start), the floor's run time, state InUse.
  void SetData(FloorInfo* floorInfo, float headStart = 0.0f);
  // Leaves the floor's list and goes back to the pool; Progress keeps its last value.
  void ClearData();
  // One frame of travel; on arrival sends ProductMoveComplete, then ClearData.
  void Update(float speedMul);
  bool IsComplete() const { return Progress >= 1.0f; }

  std::string SID;  // "Product_" + the factory's serial number at creation
  ItemState State = ItemState::None;
  FloorInfo* floorInfo = nullptr;
  float Progress = 0.0f;
  ::ProductType ProductType{};

private:
  float curTime = 0.0f;
  float productMoveTime = 0.0f;
};
