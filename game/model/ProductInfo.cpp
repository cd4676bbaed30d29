/*
 * Carries a product along its floor by adding scaled frame time to curTime; the run time is read
 * once in SetData, so a later change on the floor does not reach products already moving.
 */
#include "game/model/ProductInfo.h"

#include "game/core/Send.h"
#include "game/model/FloorInfo.h"

#include "engine/core/Time.h"

void ProductInfo::SetData(FloorInfo* floor, float headStart) {
  floorInfo = floor;
  curTime = headStart > 0.0f ? headStart : 0.0f;
  productMoveTime = floor->ProductMoveTime();
  // A run time of zero or less is kept out of the division; 2 seconds of headStart on an 8-second
  // run start at 0.25.
  Progress = productMoveTime > 0.0f ? curTime / productMoveTime : 0.0f;
  ProductType = floor->GetRefFloor().ProductType;
  State = ItemState::InUse;
}

void ProductInfo::ClearData() {
  if (floorInfo) floorInfo->RemoveProductInfo(this);
  floorInfo = nullptr;
  State = ItemState::None;
}

void ProductInfo::Update(float speedMul) {
  if (State == ItemState::None || !floorInfo) return;
  curTime += eng::Time::delta() * speedMul;
  Progress = curTime / productMoveTime;
  if (Progress >= 1.0f) {
    curTime = 0.0f;
    // Sent before the product leaves its floor, so that the handler still sees the floor.
    Send::SendMsg(SendType::ProductMoveComplete,
                  {std::any(floorInfo->GetRefFloor().FloorID), std::any(SID), std::any(this)});
    ClearData();
  }
}
