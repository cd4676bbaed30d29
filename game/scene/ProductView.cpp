/*
 * Turns a product's progress into an angle and fires each step of the machine once as its angle is
 * passed. SetData begins a life, Update moves it on through SetPos, and Complete or ClearData ends
 * it, after which the same object can serve another product. The life counter ties a scoop
 * hand-over waiting at the floor view to the product that queued it.
 */
#include "game/scene/ProductView.h"

#include "game/model/FloorInfo.h"
#include "game/scene/FloorView.h"
#include "game/scene/IceCreamProxy.h"

#include <algorithm>

namespace {

// t is clamped, so progress or speed outside the range cannot carry the result past either end.
float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

} // namespace

ProductView::ProductView(eng::GameObject& go, ::ProductType type)
    : itemGO(&go), productType(type), putPoint(go.transform().find("IceCreamPoint")) {}

void ProductView::SetData(ProductInfo* product, float start, float target, float firstAngle, float secondAngle,
                          float animSpeed, IceCreamProxy* iceCream, FactoryView* factoryView, FloorView* owner) {
  productInfo = product;
  floorInfo = product ? product->floorInfo : nullptr;
  startAngle = start;
  endAngle = target;
  addFirstAngle = firstAngle;
  addSecondAngle = secondAngle;
  floorView = owner;
  iceCreamProxy = iceCream;
  state = ItemState::InUse;
  addFirst = addSecond = addFirstIceCream = addIngredients = false;
  sid = product ? product->SID : std::string();
  ++life;

  if (iceCreamProxy) iceCreamProxy->SetData(putPoint ? putPoint : &itemGO->transform(), factoryView, floorView);
  SetPos();
  SetAngleY(startAngle);
  itemGO->setActive(true);

  // An animSpeed of 1.5 gives t = 0.5, hence an offset of 22.5 degrees on floors 6 and 7 and 12.5
  // on 2 and 3; from 3 upwards it stays at 25.
  const float t = animSpeed / 3.0f;
  switch (floorView ? floorView->FloorIndex() : -1) {
  case 6:
  case 7:
    addIceAngleOffset = ANIMATED_ICE_ANGLE_OFFSET;
    animOffset = Lerp01(20.0f, 25.0f, t);
    break;
  case 2:
  case 3:
    addIceAngleOffset = ANIMATED_ICE_ANGLE_OFFSET;
    animOffset = Lerp01(0.0f, 25.0f, t);
    break;
  default:
    addIceCallback = nullptr;
    addIceAngleOffset = PLAIN_ICE_ANGLE_OFFSET;
    // On the other floors no hand-over is awaited; SetPos shows the scoop itself by angle.
    isPutIceCream = false;
    return;
  }
  // The number is captured by value; reading the member inside the callback would match whichever
  // life is current.
  const std::uint64_t thisLife = life;
  addIceCallback = [this, thisLife](eng::Transform* dropPoint) { HandOver(thisLife, dropPoint); };
  isPutIceCream = true;
}

void ProductView::HandOver(std::uint64_t handOverLife, eng::Transform* dropPoint) {
  if (handOverLife == life && state == ItemState::InUse && iceCreamProxy) iceCreamProxy->IceCreamToBase(dropPoint);
}

void ProductView::Update() {
  if (productInfo) SetPos();
}

void ProductView::SetPos() {
  if (!productInfo) return;
  // From 55 to 230, a progress of 0.5 gives 55 + 175 * 0.5 = 142.5 degrees.
  const float angle = Lerp01(startAngle, endAngle, productInfo->Progress);
  // The angle stays above a threshold once past it, so each step sets its flag before acting. A
  // long frame may pass several thresholds, and their steps then run in this one call.
  if (!addFirst && angle >= addFirstAngle + animOffset) {
    addFirst = true;
    if (floorView) floorView->AddCallback(1, addIceCallback);
  }
  if (!addSecond && angle >= addSecondAngle) {
    addSecond = true;
    if (floorView) floorView->AddCallback(2, nullptr);
  }
  if (!isPutIceCream && !addFirstIceCream && angle >= addFirstAngle + addIceAngleOffset) {
    addFirstIceCream = true;
    if (iceCreamProxy) iceCreamProxy->AddIceCream();
  }
  if (!addIngredients && angle >= addSecondAngle + EARN_ANGLE_OFFSET) EarnStep();
  SetAngleY(angle);
}

// SetPos and Complete both come here; the flag they test is set first, so a life pays its coin
// once, even without an ice cream.
void ProductView::EarnStep() {
  addIngredients = true;
  if (iceCreamProxy) iceCreamProxy->AddIngredients();
  if (floorInfo) floorInfo->AddCoin();
}

void ProductView::SetAngleY(float angle) {
  curAngle = {0.0f, angle, 0.0f};
  itemGO->transform().setLocalEulerAngles(curAngle);
}

// Earning comes before ClearData, which drops floorInfo. A repeated call finds the state at None
// and pays nothing.
void ProductView::Complete() {
  // A long frame or a very fast run can carry a product from before 150° to its end in one step.
  if (state == ItemState::InUse && !addIngredients) EarnStep();
  ClearData(false);
}

void ProductView::ClearData(bool isChange) {
  floorInfo = nullptr;
  productInfo = nullptr;
  sid.clear();
  addIceCallback = nullptr;
  // A hand-over still queued from this life no longer matches, even after the view has been given
  // a new product.
  ++life;
  if (iceCreamProxy) {
    if (isChange) iceCreamProxy->ClearData();
    else iceCreamProxy->SetToTrans();
  }
  // The ice cream goes on without this view, so the pointer is dropped to keep later calls from
  // reaching it.
  iceCreamProxy = nullptr;
  itemGO->setActive(false);
  state = ItemState::None;
}
