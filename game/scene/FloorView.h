// The view of one open floor of the factory on screen: its machine, the step models that grow with its
// level, the products turning round the machine, the floor's ice creams wherever they are, and the
// earning pop-ups. Built once on a pooled floor object and reused for any floor of the same family.
//
//   FloorView     construction, SetData/ClearData, play and stop, the per-frame walk, machine steps
//   ProductView   lives in ProductView.h; the floating panel FloorUI in FloorUI.h
#pragma once

#include "game/data/Enums.h"
#include "game/model/ProductInfo.h"

#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng::anim {
class Animator;
}
namespace eng::fx {
class ParticleEffect;
}

class FactoryView;
class FloorInfo;
class FloorUI;
class FxEarnProxy;
class IceCreamProxy;
class ProductView;

class FloorView {
public:
  // The scoop hand-over of an animated machine: called with the drop point when the animation drops it.
  using IceCallback = std::function<void(eng::Transform*)>;

  FloorView(eng::GameObject& itemGO, ::FactoryType animalType);
  FloorView(const FloorView&) = delete;
  FloorView& operator=(const FloorView&) = delete;
  ~FloorView();

  void SetData(FloorInfo* floorInfo, FactoryView* factoryView);
  void ClearData();
  void IcePlay();
  void IceStop();
  void Update();
  // The panel, the machine's speed and the step model follow the floor's level and the speed boost.
  void Refresh();
  void RefreshUI();  // the panel alone
  void RefreshAnimSpeed();
  void ShowStepModel();
  void RefreshProductView();
  // The floor's next ice cream of that template ("IceCream_{id}"): a free one or a new pooled one.
  IceCreamProxy* GetIceCream(int iceCreamID);
  // Back to the free list; called by the ice cream itself when its life ends.
  void RecycleIceCream(IceCreamProxy* iceCream);
  void ProductComplete(ProductInfo* productInfo);
  void ShowEarn(double gain);
  void HideEarn(FxEarnProxy* fxEarnProxy);
  // Every ice cream heading for, lying in or leaving the box goes back to the free list.
  void Collect();
  // A machine step at its angle: 1 the first part (and the waiting scoop hand-over), 2 the second.
  void AddCallback(int addIndex, const IceCallback& animCallback);
  // The machine's animation event: the waiting hand-over gets the drop point.
  void IceAnimCallback();

  // The floor's 0-based place in its factory (machine family and ice-cream owner index), kept while the
  // view is free: a free view is taken again for the floor of its own slot.
  int FloorIndex() const { return floorIndex; }
  FloorInfo* GetFloorInfo() const { return floorInfo; }
  FactoryView* GetFactoryView() const { return factoryView; }
  FloorUI* GetFloorUI() const { return floorUI.get(); }
  ::FactoryType AnimalType() const { return animalType; }
  ItemState State() const { return state; }
  eng::GameObject& ItemGO() const { return *itemGO; }

  const std::vector<ProductView*>& ProductViewsInUse() const { return productUseList; }
  // Counts for the status line and the tests.
  std::size_t ProductViewCount() const { return productViews.size(); }
  std::size_t IceCreamCount() const { return iceCreams.size(); }
  std::size_t IceCreamsInUse() const { return iceCreameUseList.size(); }
  std::size_t EarnPopupsShown() const { return earnProxyList.size(); }

  static constexpr float START_ANGLE = 55.0f;
  static constexpr float TARGET_ANGLE = 230.0f;
  static constexpr float ADD_FIRST_ANGLE = 80.0f;
  static constexpr float ADD_SECOND_ANGLE = 130.0f;

private:
  void CreateAnimal();
  static bool IsAnimatedMachine(int index);
  eng::Routine CoDelayRefreshAnim();

  eng::GameObject* itemGO;
  ::FactoryType animalType;
  std::unique_ptr<FloorUI> floorUI;
  FloorInfo* floorInfo = nullptr;
  FactoryView* factoryView = nullptr;
  ItemState state = ItemState::None;
  int floorIndex = -1;

  eng::anim::Animator* addFirstAnim = nullptr;
  IceCallback iceCallback;
  eng::fx::ParticleEffect* addFirstFX = nullptr;
  eng::fx::ParticleEffect* addSecondFX = nullptr;
  std::vector<eng::fx::ParticleEffect*> addFirstFXArray;
  std::vector<eng::fx::ParticleEffect*> addSecondFXArray;
  eng::Transform* animalPoint = nullptr;
  eng::Transform* productsTR = nullptr;
  eng::GameObject* animal = nullptr;
  eng::GameObject* downIceGO = nullptr;
  eng::GameObject* animEarn = nullptr;
  std::vector<eng::Transform*> stepModelList;
  eng::RoutineHandle delayRefresh;

  std::vector<FxEarnProxy*> earnProxyList;
  std::vector<FxEarnProxy*> earnClearScratch;
  std::unordered_map<ProductInfo*, ProductView*> productDic;
  std::vector<ProductView*> productUseList;
  std::vector<ProductView*> productWaitList;
  std::vector<std::unique_ptr<ProductView>> productViews;  // every product view this floor built
  std::vector<IceCreamProxy*> iceCreameUseList;
  std::vector<IceCreamProxy*> iceCreameWaitList;
  std::vector<IceCreamProxy*> collectTempList;
  std::vector<std::unique_ptr<IceCreamProxy>> iceCreams;  // every ice cream this floor built
};
