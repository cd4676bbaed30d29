// One product on its way round its floor's machine: it turns from 55° to 230° as the product's progress
// runs from 0 to 1, sets off the machine's two steps, shows the ice cream's scoop and toppings, and earns
// the floor's gain once at 150°. On completion its ice cream leaves for the box.
#pragma once

#include "game/data/Enums.h"
#include "game/model/ProductInfo.h"

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <functional>
#include <string>

class FactoryView;
class FloorInfo;
class FloorView;
class IceCreamProxy;

class ProductView {
public:
  using IceCallback = std::function<void(eng::Transform*)>;

  static constexpr float PLAIN_ICE_ANGLE_OFFSET = 20.0f;
  static constexpr float ANIMATED_ICE_ANGLE_OFFSET = 45.0f;
  static constexpr float EARN_ANGLE_OFFSET = 20.0f;  // earning at the second step's angle + 20 (150°)

  ProductView(eng::GameObject& itemGO, ::ProductType productType);
  ProductView(const ProductView&) = delete;
  ProductView& operator=(const ProductView&) = delete;

  void SetData(ProductInfo* productInfo, float startAngle, float targetAngle, float addFirstAngle,
               float addSecondAngle, float animSpeed, IceCreamProxy* iceCream, FactoryView* factoryView,
               FloorView* floorView);
  void Update();
  void SetPos();
  void SetAngleY(float angle);
  // The product has arrived: it earns first if its earning angle was never reached, then lets its ice
  // cream go.
  void Complete();
  // isChange: the floor leaves the screen and the ice cream is cleared; otherwise it starts its journey.
  void ClearData(bool isChange);

  ItemState State() const { return state; }
  ProductInfo* GetProductInfo() const { return productInfo; }
  IceCreamProxy* GetIceCream() const { return iceCreamProxy; }
  const std::string& SID() const { return sid; }
  float AnimOffset() const { return animOffset; }
  bool IsPutIceCream() const { return isPutIceCream; }
  bool HasEarned() const { return addIngredients; }
  eng::GameObject& ItemGO() const { return *itemGO; }

private:
  void EarnStep();
  // The waiting scoop hand-over of this product's life; a hand-over of an earlier life does nothing.
  void HandOver(std::uint64_t life, eng::Transform* dropPoint);

  eng::GameObject* itemGO;
  ::ProductType productType;
  eng::Transform* putPoint = nullptr;
  std::string sid;
  FloorInfo* floorInfo = nullptr;
  ProductInfo* productInfo = nullptr;
  FloorView* floorView = nullptr;
  IceCreamProxy* iceCreamProxy = nullptr;
  ItemState state = ItemState::None;

  float startAngle = 0.0f;
  float endAngle = 0.0f;
  float addFirstAngle = 0.0f;
  float addSecondAngle = 0.0f;
  bool addFirst = false;
  bool addSecond = false;
  bool addFirstIceCream = false;
  bool addIngredients = false;
  IceCallback addIceCallback;
  eng::Vec3 curAngle{0.0f};
  float addIceAngleOffset = PLAIN_ICE_ANGLE_OFFSET;
  float animOffset = 0.0f;
  bool isPutIceCream = false;
  std::uint64_t life = 0;
};
