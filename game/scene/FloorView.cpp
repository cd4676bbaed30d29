/*
 * Runs one floor of a factory: its machine, its products with their ice creams, the coin pop-ups
 * and the panel. SetData ties the view to a floor and ClearData makes it ready for another; in
 * between, RefreshProductView gives each started product a ProductView and an ice cream, and
 * ProductComplete takes the ProductView back. productViews and iceCreams own these objects, while
 * the use and wait lists hold plain pointers that move from one to the other. AddCallback starts
 * the machine and stores a single callback, which IceAnimCallback later runs with the place of the
 * machine's ice.
 */
#include "game/scene/FloorView.h"

#include "game/core/CoDelegator.h"
#include "game/core/ObjectPool.h"
#include "game/core/SettingsMgr.h"
#include "game/core/Util.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/IceCreamProxy.h"
#include "game/scene/IceMachineAnimCallback.h"
#include "game/scene/ProductView.h"
#include "game/scene/SceneTemplateCheck.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleEffect.h"

#include <algorithm>
#include <string>

namespace {

// Despite its name, this state is played on each machine that IsAnimatedMachine accepts.
constexpr std::string_view kWorkState = "Mach_type_2_work";

template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T>
void Remove(std::vector<T*>& list, const T* item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

void CollectEffects(eng::fx::ParticleEffect* root, std::vector<eng::fx::ParticleEffect*>& out) {
  out.clear();
  if (root) root->gameObject().getComponentsInChildren(out, true);
}

} // namespace

FloorView::FloorView(eng::GameObject& go, ::FactoryType type) : itemGO(&go), animalType(type) {
  SceneTemplateCheck::Instance().CheckBuilt(go, "Floor", "Floor_" + EnumName(type));
  if (eng::GameObject* panel = go.find("productLineUI")) floorUI = std::make_unique<FloorUI>(*panel);
  animEarn = go.find("coinCount");
  if (eng::GameObject* point = go.find("ChickenPoint")) animalPoint = &point->transform();
  if (eng::GameObject* products = go.find("Products")) productsTR = &products->transform();
  // Child order matters: ShowStepModel takes the first child whose name contains "level" as step
  // 1.
  if (eng::GameObject* road = go.find("road/level"))
    for (eng::Transform* child : road->transform().children())
      if (child->gameObject().name().find("level") != std::string::npos) stepModelList.push_back(child);
}

FloorView::~FloorView() {
  // A refresh still waiting would resume on a destroyed view. HasInstance keeps shutdown from
  // asking for a CoDelegator that is already gone.
  if (CoDelegator::HasInstance()) CoDelegator::StopCoroutineEx(delayRefresh);
}

// Indices count from 0 while machine names count from 1: index 2 is the machine whose name ends in
// _3. On these floors AddCallback plays an animation for the first step, on the others a particle
// effect.
bool FloorView::IsAnimatedMachine(int index) { return index == 2 || index == 3 || index == 6 || index == 7; }

// floorInfo and floorIndex are set first, as the panel and CreateAnimal read them. A view in use
// must go through ClearData before it gets another floor, because CreateAnimal overwrites animal
// without recycling it.
void FloorView::SetData(FloorInfo* info, FactoryView* owner) {
  floorInfo = info;
  factoryView = owner;
  floorIndex = info ? info->GetFloorIndex() : -1;
  if (floorUI) floorUI->SetData(this);
  CreateAnimal();
  if (animEarn) animEarn->setActive(false);
  itemGO->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  itemGO->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
  CoDelegator::StopCoroutineEx(delayRefresh);
  delayRefresh = CoDelegator::Coroutine(CoDelayRefreshAnim());
  itemGO->setActive(true);
}

eng::Routine FloorView::CoDelayRefreshAnim() {
  co_await eng::NextFrame{};
  Refresh();
}

void FloorView::CreateAnimal() {
  // Cleared before the early returns, so that a floor without a machine keeps no pointers into the
  // last one.
  addFirstAnim = nullptr;
  addFirstFX = addSecondFX = nullptr;
  addFirstFXArray.clear();
  addSecondFXArray.clear();
  downIceGO = nullptr;
  if (!floorInfo || !animalPoint) return;
  const std::string name = EnumName(floorInfo->FactoryType) + "_" + std::to_string(floorIndex + 1);
  animal = ObjectPool::Instance().Get("Modles", name, animalPoint, true);
  if (!animal) return;
  SceneTemplateCheck::Instance().CheckBuilt(*animal, "Modles", name);
  eng::GameObject* first = animal->find("cream_mach_1");
  eng::GameObject* second = animal->find("cream_mach_2");
  if (first) {
    addFirstAnim = first->getComponent<eng::anim::Animator>();
    addFirstFX = first->findComponent<eng::fx::ParticleEffect>("Mach_1_FX");
  }
  if (second) addSecondFX = second->findComponent<eng::fx::ParticleEffect>("Mach_2_FX");
  CollectEffects(addFirstFX, addFirstFXArray);
  CollectEffects(addSecondFX, addSecondFXArray);
  // downIceGO is looked up only on a machine with an animator; on the others it stays null and
  // IceAnimCallback passes null on.
  if (addFirstAnim) {
    downIceGO = first->find(floorIndex == 2 || floorIndex == 3 ? "creamRoot/Icecream_2 (4)"
                                                               : "CreamMach_6_rotate/Icecream_2_1");
    if (auto* callback = first->getComponent<IceMachineAnimCallback>()) callback->SetData(this);
  }
}

void FloorView::IcePlay() {
  state = ItemState::InUse;
  for (IceCreamProxy* ice : iceCreameUseList) ice->Play();
  RefreshProductView();
}

void FloorView::IceStop() {
  state = ItemState::None;
  // Only the ice creams stop here; Update steps the products by their own state, not by this one.
  for (IceCreamProxy* ice : iceCreameUseList) ice->Stop();
}

void FloorView::Update() {
  if (floorUI) floorUI->Update();
  for (ProductView* view : productUseList)
    if (view->State() == ItemState::InUse) view->Update();
  // An ice cream may leave the list while it steps (it is cleared or recycled): the walk then stays at
  // the same place so that none is skipped.
  for (std::size_t i = 0; i < iceCreameUseList.size(); ++i) {
    IceCreamProxy* ice = iceCreameUseList[i];
    ice->m_Update();
    // With A, B, C and B leaving at i = 1, C moves to index 1; i drops to 0 and ++i makes it 1
    // again. At i = 0 the unsigned value wraps round and ++i brings it back to 0.
    if (i < iceCreameUseList.size() && iceCreameUseList[i] != ice) --i;
  }
}

void FloorView::Refresh() {
  if (!floorInfo) return;
  RefreshUI();
  RefreshAnimSpeed();
  ShowStepModel();
}

void FloorView::RefreshUI() {
  if (floorUI) floorUI->Refresh();
}

void FloorView::RefreshAnimSpeed() {
  if (!floorInfo) return;
  // At level 21 the machine's speed is 1 + 20 * 0.05 = 2, or 6 with the boost. The effects follow
  // the boost but not the level.
  const float m = FactoryMgr::Instance().BoostOpen ? 3.0f : 1.0f;
  if (addFirstAnim) addFirstAnim->setSpeed(m * (1.0f + static_cast<float>(floorInfo->Level() - 1) * 0.05f));
  for (eng::fx::ParticleEffect* fx : addFirstFXArray) fx->setSimulationSpeed(2.0f * m);
  for (eng::fx::ParticleEffect* fx : addSecondFXArray) fx->setSimulationSpeed(m);
}

void FloorView::ShowStepModel() {
  if (!floorInfo) return;
  const int k = floorInfo->GetShowStep();
  // Steps count from 1: k = 3 shows the model at index 2 alone, and k = 0 shows none.
  for (std::size_t i = 0; i < stepModelList.size(); ++i)
    stepModelList[i]->gameObject().setActive(static_cast<int>(i) + 1 == k);
}

void FloorView::RefreshProductView() {
  if (!floorInfo || !productsTR) return;
  for (ProductInfo* product : floorInfo->ProductInfoList()) {
    // A product that already has a view is skipped, so repeated calls do not give it a second one.
    if (product->State == ItemState::None || productDic.contains(product)) continue;
    ProductView* view = nullptr;
    if (!productWaitList.empty()) {
      view = productWaitList.front();
      productWaitList.erase(productWaitList.begin());
    } else {
      eng::GameObject* go = ObjectPool::Instance().Get("Product", "IceCreamRoot", productsTR, false);
      // Ends the whole pass, since the remaining products would ask for the same template. The
      // next call tries again.
      if (!go) return;
      SceneTemplateCheck::Instance().CheckBuilt(*go, "Product", "IceCreamRoot");
      view = productViews.emplace_back(std::make_unique<ProductView>(*go, product->ProductType)).get();
    }
    productUseList.push_back(view);
    productDic.emplace(product, view);
    const float machineSpeed = addFirstAnim ? addFirstAnim->speed() : 1.0f;
    // The number runs from 1 to 10: FloorID 23 gives 3, and FloorID 20 gives 0, which becomes 10.
    // ice is null if its template is missing, and is passed on as such.
    const int number = floorInfo->GetRefFloor().FloorID % 10;
    IceCreamProxy* ice = GetIceCream(number == 0 ? 10 : number);
    view->SetData(product, START_ANGLE, TARGET_ANGLE, ADD_FIRST_ANGLE, ADD_SECOND_ANGLE, machineSpeed, ice,
                  factoryView, this);
  }
}

IceCreamProxy* FloorView::GetIceCream(int iceCreamID) {
  IceCreamProxy* ice = nullptr;
  if (!iceCreameWaitList.empty()) {
    ice = iceCreameWaitList.front();
    iceCreameWaitList.erase(iceCreameWaitList.begin());
  } else {
    const std::string name = "IceCream_" + std::to_string(iceCreamID);
    eng::GameObject* go = ObjectPool::Instance().Get("Product", name, false);
    if (!go) return nullptr;
    SceneTemplateCheck::Instance().CheckBuilt(*go, "Product", name);
    ice = iceCreams.emplace_back(std::make_unique<IceCreamProxy>(*go)).get();
  }
  iceCreameUseList.push_back(ice);
  return ice;
}

void FloorView::RecycleIceCream(IceCreamProxy* iceCream) {
  // A second call for the same ice cream ends here; otherwise it would stand in the wait list
  // twice and could be given to two products.
  if (!Contains(iceCreameUseList, iceCream)) return;
  Remove(iceCreameUseList, iceCream);
  iceCreameWaitList.push_back(iceCream);
  iceCream->ClearData();
}

void FloorView::ProductComplete(ProductInfo* productInfo) {
  const auto it = productDic.find(productInfo);
  if (it == productDic.end()) return;
  ProductView* view = it->second;
  productDic.erase(it);
  view->Complete();
  if (!Contains(productWaitList, view)) productWaitList.push_back(view);
  Remove(productUseList, view);
}

void FloorView::ShowEarn(double gain) {
  if (!animEarn || !SettingsMgr::Instance().EffectsShown()) return;
  eng::GameObject* go = ObjectPool::Instance().Get("Particle", "coinCount", false);
  if (!go) return;
  // Where a pop-up stands is cosmetic: it must not move the game's own draws.
  const float shift = eng::cosmeticRandom().range(-0.25f, 0.25f);
  go->transform().setPosition(animEarn->transform().position() + eng::Vec3(shift, 0.0f, 0.0f));
  // A pooled pop-up keeps the component from its first use, so the template check and the adding
  // are done only for a copy without one.
  FxEarnProxy* proxy = go->getComponent<FxEarnProxy>();
  if (!proxy) {
    SceneTemplateCheck::Instance().CheckBuilt(*go, "Particle", "coinCount");
    proxy = &Util::AddMissingComponent<FxEarnProxy>(*go);
  }
  proxy->SetData(gain, this);
  if (!Contains(earnProxyList, proxy)) earnProxyList.push_back(proxy);
}

void FloorView::HideEarn(FxEarnProxy* fxEarnProxy) { Remove(earnProxyList, fxEarnProxy); }

void FloorView::Collect() {
  // CollectClear may recycle an ice cream and so change iceCreameUseList, which is why the walk is
  // over a copy.
  collectTempList.assign(iceCreameUseList.begin(), iceCreameUseList.end());
  for (IceCreamProxy* ice : collectTempList) ice->CollectClear();
  collectTempList.clear();
}

void FloorView::AddCallback(int addIndex, const IceCallback& animCallback) {
  // A callback that still waits is kept and the newer one is dropped.
  if (animCallback && !iceCallback) iceCallback = animCallback;
  if (floorIndex < 0 || floorIndex > 9) return;
  if (addIndex == 1) {
    if (IsAnimatedMachine(floorIndex)) {
      if (addFirstAnim) {
        addFirstAnim->rewind();
        addFirstAnim->play(kWorkState, 0, 0.0f);
      }
    } else if (addFirstFX) {
      addFirstFX->play();
    }
  } else if (addIndex == 2 && addSecondFX) {
    addSecondFX->play();
  }
}

void FloorView::IceAnimCallback() {
  if (!iceCallback) return;
  // Emptied before the call, so that a callback which itself reaches AddCallback can store the
  // next one. The explicit nullptr is needed because a moved-from callback need not be empty.
  const IceCallback handOver = std::move(iceCallback);
  iceCallback = nullptr;
  handOver(downIceGO ? &downIceGO->transform() : nullptr);
}

void FloorView::ClearData() {
  CoDelegator::StopCoroutineEx(delayRefresh);
  if (animal) ObjectPool::Instance().Recycle(animal, true);
  // The recycled machine may soon stand on another floor, so no pointer into it may stay here.
  animal = nullptr;
  addFirstAnim = nullptr;
  addFirstFX = addSecondFX = nullptr;
  addFirstFXArray.clear();
  addSecondFXArray.clear();
  downIceGO = nullptr;
  // A hand-over still waiting belongs to a product that is cleared now.
  iceCallback = nullptr;
  if (floorUI) floorUI->ClearData();

  productDic.clear();
  for (ProductView* view : productUseList) {
    view->ClearData(true);
    if (!Contains(productWaitList, view)) productWaitList.push_back(view);
  }
  productUseList.clear();

  // Each pop-up takes itself off earnProxyList as it clears, so the list is taken out first.
  earnClearScratch.swap(earnProxyList);
  earnProxyList.clear();
  for (FxEarnProxy* proxy : earnClearScratch) proxy->ClearData();
  earnClearScratch.clear();

  // From here on the refresh methods change nothing until the next SetData.
  floorInfo = nullptr;
  itemGO->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  itemGO->setActive(false);
}
