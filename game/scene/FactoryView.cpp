/*
 * Keeps one factory's scene objects in step with its model. SetData binds a FactoryInfo, makes
 * views for its unlocked floors and brings the tower in; Update then drives the floor views in
 * use, and HideFactoryView ends in ClearData, which frees them for reuse. floorViews owns the
 * floor views, while floorViewDic and floorViewList hold plain pointers to those on show and those
 * free. Panels, box and big ice cream exist only if the template has their objects and are checked
 * for null; the roof and car views are built regardless and check inside.
 */
#include "game/scene/FactoryView.h"

#include "game/core/AssetMgr.h"
#include "game/core/ObjectPool.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FloorInfo.h"
#include "game/scene/BigIceCreamView.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FloorView.h"
#include "game/scene/IceCreamBoxView.h"
#include "game/scene/SceneTemplateCheck.h"

#include "engine/render/Camera.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kTopSeconds = 0.3f;
constexpr std::string_view kCopySuffix = "(Clone)";

// Gives a copy the name of its template for the check, so "Factory_2(Clone)" becomes "Factory_2".
// A name without the suffix is returned unchanged.
std::string TemplateName(const eng::GameObject& copy) {
  std::string name = copy.name();
  if (name.ends_with(kCopySuffix)) name.resize(name.size() - kCopySuffix.size());
  return name;
}

} // namespace

// ---- FactoryTopView ---------------------------------------------------------------------------------

FactoryTopView::FactoryTopView(eng::GameObject* go)
    : itemGO(go), lockGO(go ? go->find("Factory_locked") : nullptr), unlockGO(go ? go->find("Factory_Unlock") : nullptr) {}

void FactoryTopView::SetData(FactoryView* owner) {
  factoryView = owner;
  // Takes the authored position so that x and z survive; RefreshTopPos replaces only y.
  if (itemGO) curPos = itemGO->transform().localPosition();
}

void FactoryTopView::RefreshTopPos(bool needAnim) {
  if (!itemGO || !factoryView) return;
  const FactoryInfo* info = factoryView->GetFactoryInfo();
  const FloorInfo* last = info ? info->GetLastFloor(true) : nullptr;
  const FloorView* view = factoryView->GetFloorViewWithInfo(last);
  // view is null whenever last is, so testing view also guards the use of last. The finished roof
  // needs both the floor with index 9 and a view for it.
  const bool roofOnTop = view && last->GetFloorIndex() == 9;
  // The floor's world height becomes the roof's local height, so the two agree only while the
  // roof's parents stand at height 0 and are unscaled. A floor at 11.7 puts the roof at 16.9.
  curPos.y = view ? view->ItemGO().transform().position().y + TOP_OFFSET : NO_FLOOR_Y;
  if (lockGO) lockGO->setActive(!roofOnTop);
  if (unlockGO) unlockGO->setActive(roofOnTop);
  // Stops an earlier move even when the roof is placed at once, since a running tween would pull
  // it away again.
  moveTW.kill();
  if (needAnim) moveTW = eng::tw::moveLocal(itemGO->transform(), curPos, kTopSeconds);
  else itemGO->transform().setLocalPosition(curPos);
}

// ---- IceCreamCarView --------------------------------------------------------------------------------

IceCreamCarView::IceCreamCarView(eng::GameObject* go) : itemGO(go) {
  if (itemGO) itemGO->setActive(false);
}

void IceCreamCarView::SetData(eng::Transform* start, eng::Transform* end) {
  startPoint = start;
  endPoint = end;
}

// ---- FactoryView ------------------------------------------------------------------------------------

FactoryView::FactoryView(eng::GameObject& go) : itemGO(&go) {
  SceneTemplateCheck::Instance().CheckBuilt(go, "Factory", TemplateName(go));
  if (eng::GameObject* floors = go.find("Floors")) floorParent = &floors->transform();
  if (eng::GameObject* root = go.find("IceRoot")) iceCreamRoot = &root->transform();
  if (eng::GameObject* panel = go.find("FactoryUI")) factoryUI = std::make_unique<FactoryUI>(*panel);
  if (eng::GameObject* counter = go.find("collectUI")) factoryCollectUI = std::make_unique<FactoryCollectUI>(*counter);
  factoryTopView = std::make_unique<FactoryTopView>(go.find("Factory_top"));
  if (eng::GameObject* box = go.find("IceCreamBox")) iceCreamBoxView = std::make_unique<IceCreamBoxView>(*box);
  if (eng::GameObject* big = go.find("BigIceCream")) bigIceCreamView = std::make_unique<BigIceCreamView>(*big);
  iceCreamCarView = std::make_unique<IceCreamCarView>(go.find("IceCreamCar"));
  // Stores world positions, so it belongs here, before any slide has shifted the factory sideways.
  InitBottomPath();
}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those types.
FactoryView::~FactoryView() = default;

void FactoryView::InitBottomPath() {
  bottomPath.clear();
  // The order of the children is the order of the way points. Without the object the path stays
  // empty.
  if (const eng::GameObject* path = itemGO->find("BottomPath"))
    for (const eng::Transform* point : path->transform().children()) bottomPath.push_back(point->position());
}

void FactoryView::SetCarData() {
  eng::GameObject* start = itemGO->find("CarStartPoint");
  eng::GameObject* end = itemGO->find("CarEndPoint");
  iceCreamCarView->SetData(start ? &start->transform() : nullptr, end ? &end->transform() : nullptr);
}

// info must not be null, as its FactoryID picks the sky material straight away.
void FactoryView::SetData(FactoryInfo* info, bool showAnim, bool isRight, std::function<void()> action) {
  factoryInfo = info;
  eng::render::setSkyMaterial(AssetMgr::Instance().GetMaterial("Materials", "Skybox_" + std::to_string(info->FactoryID)));
  state = ItemState::InUse;
  if (factoryUI) factoryUI->SetData(this);
  if (factoryCollectUI) factoryCollectUI->SetData(this);
  // Has to precede CreateFloorView, because RefreshTopPos does nothing until the roof knows its
  // factory.
  factoryTopView->SetData(this);
  if (bigIceCreamView) bigIceCreamView->SetData(info);
  SetCarData();
  itemGO->setActive(true);
  CreateFloorView(false);
  Show(showAnim, isRight, std::move(action));
  // CreateFloorView moves the roof only when it adds a floor view, so this call covers a factory
  // with no unlocked floor.
  factoryTopView->RefreshTopPos(false);
  if (iceCreamBoxView) iceCreamBoxView->RefreshYCount();
}

// Can be called repeatedly: floors that already have a view are skipped, so after an unlock only
// the new floor is added.
void FactoryView::CreateFloorView(bool needAnim) {
  if (!factoryInfo) return;
  for (const auto& floor : factoryInfo->FloorDic()) {
    if (floor->State != FloorState::Unlock) continue;
    const int key = floor->GetRefFloor().FloorID;
    if (floorViewDic.contains(key)) continue;
    const int index = floor->GetFloorIndex();
    eng::Transform* slot = floorParent ? floorParent->child(index) : nullptr;
    if (!slot) continue;  // the template lacks the slot; the check named it when the view was built

    // A free view of the same family, the one already standing in this floor's slot first.
    const auto fits = [&](const FloorView* v) { return !v->GetFloorInfo() && v->AnimalType() == floor->FactoryType; };
    // Preferring the view already in the slot avoids moving it to another parent; failing that, a
    // free view of the same family from another slot will do.
    auto found = std::find_if(floorViewList.begin(), floorViewList.end(), [&](const FloorView* v) {
      return fits(v) && v->ItemGO().transform().parent() == slot;
    });
    if (found == floorViewList.end()) found = std::find_if(floorViewList.begin(), floorViewList.end(), fits);
    FloorView* view = nullptr;
    if (found != floorViewList.end()) {
      view = *found;
      // Leaves the free list before it is put to use, so one view cannot serve two floors.
      floorViewList.erase(found);
      if (view->ItemGO().transform().parent() != slot) view->ItemGO().transform().setParent(slot, false);
    } else {
      eng::GameObject* go =
          ObjectPool::Instance().Get("Floor", "Floor_" + EnumName(floor->FactoryType), slot, false);
      // No entry is made for this floor, so the next call tries again.
      if (!go) continue;
      // The plain pointer survives growth of the vector, because the vector moves the unique_ptr
      // and not the view it owns.
      view = floorViews.emplace_back(std::make_unique<FloorView>(*go, floor->FactoryType)).get();
    }
    // Entered before RefreshTopPos, which finds the top floor's view through this map.
    floorViewDic[key] = view;
    view->SetData(floor.get(), this);
    // Without animation the ice is not started here; on the SetData path Show does it for all
    // floors.
    if (needAnim) view->IcePlay();
    factoryTopView->RefreshTopPos(needAnim);
  }
}

// With right set, the factory starts at x = 25 and reaches 0 in 0.25 seconds. action runs at the
// end of that slide, before the ice starts, and is not called when anim is false.
void FactoryView::Show(bool anim, bool right, std::function<void()> action) {
  eng::Transform& t = itemGO->transform();
  if (anim) {
    // A slide still running would compete with the new one for the same x.
    moveTW.kill();
    t.setPosition({right ? OFFSET_POS_X : -OFFSET_POS_X, 0.0f, 0.0f});
    moveTW = eng::tw::moveLocalX(t, 0.0f, SLIDE_TIME).onComplete([this, action = std::move(action)] {
      if (action) action();
      for (const auto& [id, view] : floorViewDic) view->IcePlay();
    });
  } else {
    for (const auto& [id, view] : floorViewDic) view->IcePlay();
    t.setPosition({0.0f, 0.0f, 0.0f});
  }
}

// With right set it leaves towards x = -25, the same direction in which Show(true, true) brings
// the next factory in. The data is cleared only after the slide, so the floors stay in place while
// they move out.
void FactoryView::HideFactoryView(bool anim, bool right) {
  for (const auto& [id, view] : floorViewDic) view->IceStop();
  if (anim) {
    moveTW.kill();
    moveTW = eng::tw::moveLocalX(itemGO->transform(), right ? -OFFSET_POS_X : OFFSET_POS_X, SLIDE_TIME)
                 .onComplete([this] { ClearData(); });
  } else {
    ClearData();
  }
}

// Floor views join the free list at most once and are not given a new parent here, which is why
// CreateFloorView can look for one in its old slot. factoryInfo is kept, so GetFactoryInfo still
// answers afterwards.
void FactoryView::ClearData() {
  moveTW.kill();
  state = ItemState::None;
  if (factoryUI) factoryUI->ClearData();
  if (factoryCollectUI) factoryCollectUI->ClearData();
  for (const auto& [id, view] : floorViewDic)
    if (std::find(floorViewList.begin(), floorViewList.end(), view) == floorViewList.end())
      floorViewList.push_back(view);
  floorViewDic.clear();
  for (FloorView* view : floorViewList) view->ClearData();
  itemGO->setActive(false);
}

void FactoryView::Update() {
  for (const auto& [id, view] : floorViewDic)
    if (view->State() == ItemState::InUse) view->Update();
}

// Returns null for a floor without a view, for example one still locked.
FloorView* FactoryView::GetFloorViewWithID(int floorID) const {
  const auto it = floorViewDic.find(floorID);
  return it == floorViewDic.end() ? nullptr : it->second;
}

FloorView* FactoryView::GetFloorViewWithInfo(const FloorInfo* floorInfo) const {
  return floorInfo ? GetFloorViewWithID(floorInfo->GetRefFloor().FloorID) : nullptr;
}

void FactoryView::RefreshUI() {
  if (factoryUI) factoryUI->RefreshUI();
  for (const auto& [id, view] : floorViewDic) view->RefreshUI();
}

// Refreshes existing views only; a newly unlocked floor gets its view from CreateFloorView.
void FactoryView::RefreshFloor() {
  if (!factoryInfo) return;
  if (factoryUI) factoryUI->RefreshUI();
  for (const auto& floor : factoryInfo->FloorDic())
    if (floor->State == FloorState::Unlock)
      if (FloorView* view = GetFloorViewWithInfo(floor.get())) view->Refresh();
  if (factoryCollectUI) factoryCollectUI->RefreshIncome();
}

void FactoryView::RefreshSpeed() {
  for (const auto& [id, view] : floorViewDic) {
    view->RefreshAnimSpeed();
    view->RefreshUI();
  }
  // The boost is a factor of the income shown, so that text has to follow the machines' pace.
  if (factoryCollectUI) factoryCollectUI->RefreshIncome();
}

// Bursts the big ice cream only if there is one. It does not call RefreshCoin, so the coin text
// needs its own refresh.
void FactoryView::CoinCollect() {
  if (bigIceCreamView && bigIceCreamView->HasBigIceCream()) bigIceCreamView->BigIceCreamBurst();
  if (iceCreamBoxView) iceCreamBoxView->CollectClear();
  for (const auto& [id, view] : floorViewDic) view->Collect();
}
