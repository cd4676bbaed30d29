// The scene view of one factory: the tower of floor views, the roof on the highest open floor, the box,
// the big ice creams and the conveyor below. Built once per factory on a pooled template and kept; shown
// with SetData, emptied with ClearData, slid in and out when the player changes factory.
//
//   FactoryTopView    the roof piece
//   IceCreamCarView   the delivery car (stands hidden)
//   FactoryView       construction, show and hide, floors, per-frame walk, the collection's visual side;
//                     its floating panels live in FactoryUI.h
#pragma once

#include "game/model/ProductInfo.h"

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class BigIceCreamView;
class FactoryCollectUI;
class FactoryInfo;
class FactoryUI;
class FactoryView;
class FloorInfo;
class FloorView;
class IceCreamBoxView;

class FactoryTopView {
public:
  static constexpr float TOP_OFFSET = 5.2f;
  static constexpr float NO_FLOOR_Y = 7.5f;

  explicit FactoryTopView(eng::GameObject* itemGO);
  void SetData(FactoryView* owner);
  void RefreshTopPos(bool needAnim);
  const eng::Vec3& CurPos() const { return curPos; }

private:
  eng::GameObject* itemGO;
  FactoryView* factoryView = nullptr;
  eng::tw::Tween moveTW;
  eng::GameObject* lockGO = nullptr;
  eng::GameObject* unlockGO = nullptr;
  eng::Vec3 curPos{0.0f};
};

class IceCreamCarView {
public:
  explicit IceCreamCarView(eng::GameObject* itemGO);
  void SetData(eng::Transform* start, eng::Transform* end);

private:
  eng::GameObject* itemGO;
  eng::Transform* startPoint = nullptr;
  eng::Transform* endPoint = nullptr;
};

class FactoryView {
public:
  static constexpr float OFFSET_POS_X = 25.0f;
  static constexpr float SLIDE_TIME = 0.25f;

  explicit FactoryView(eng::GameObject& itemGO);
  FactoryView(const FactoryView&) = delete;
  FactoryView& operator=(const FactoryView&) = delete;
  ~FactoryView();

  void SetData(FactoryInfo* factoryInfo, bool showAnim, bool isRight, std::function<void()> action);
  void ClearData();
  void Update();
  void CreateFloorView(bool needAnim);
  void Show(bool anim, bool right, std::function<void()> action);
  void HideFactoryView(bool anim, bool right);
  FloorView* GetFloorViewWithID(int floorID) const;
  FloorView* GetFloorViewWithInfo(const FloorInfo* floorInfo) const;
  // The next floor's panel, then every floor's panel.
  void RefreshUI();
  // The next floor's panel, the open floors' panels, machines and step models, and the income shown.
  void RefreshFloor();
  // The machines' pace and the incomes shown follow the speed boost.
  void RefreshSpeed();
  void CoinCollect();

  // World positions of the conveyor's way points below the floors, read once when the view was built.
  const std::vector<eng::Vec3>& GetBottomPath() const { return bottomPath; }
  // "IceRoot": the parent of ice creams while they travel below the floors.
  eng::Transform* IceCreamRoot() const { return iceCreamRoot; }
  IceCreamBoxView* BoxView() const { return iceCreamBoxView.get(); }
  BigIceCreamView* BigIceView() const { return bigIceCreamView.get(); }
  FactoryInfo* GetFactoryInfo() const { return factoryInfo; }
  FactoryUI* GetFactoryUI() const { return factoryUI.get(); }
  FactoryCollectUI* GetCollectUI() const { return factoryCollectUI.get(); }
  eng::GameObject& ItemGO() const { return *itemGO; }
  eng::Transform* FloorParent() const { return floorParent; }
  ItemState State() const { return state; }
  const std::map<int, FloorView*>& FloorViews() const { return floorViewDic; }
  const std::vector<std::unique_ptr<FloorView>>& AllFloorViews() const { return floorViews; }

private:
  void InitBottomPath();
  void SetCarData();

  eng::GameObject* itemGO;
  FactoryInfo* factoryInfo = nullptr;
  ItemState state = ItemState::None;
  eng::Transform* iceCreamRoot = nullptr;
  eng::Transform* floorParent = nullptr;
  eng::tw::Tween moveTW;
  std::vector<eng::Vec3> bottomPath;
  std::unique_ptr<FactoryUI> factoryUI;
  std::unique_ptr<FactoryCollectUI> factoryCollectUI;
  std::unique_ptr<IceCreamBoxView> iceCreamBoxView;
  std::unique_ptr<BigIceCreamView> bigIceCreamView;
  std::unique_ptr<FactoryTopView> factoryTopView;
  std::unique_ptr<IceCreamCarView> iceCreamCarView;
  std::map<int, FloorView*> floorViewDic;  // in use, by floor id
  std::vector<FloorView*> floorViewList;   // free for reuse
  std::vector<std::unique_ptr<FloorView>> floorViews;  // every floor view this factory built
};
