/*
 * Keeps one view for each factory it has shown, decides which of them is current and steps that
 * one alone each frame. Init sets the pool's template hook, shows the current factory and only
 * then subscribes to messages; Clear ends the subscriptions. InitFactory and NextFactor both get
 * their view from CreateView, while ShowPortal and HidePortalView change FactoryMgr's InPortal
 * flag together with the camera and the new-world window. lastFactoryInfo links these paths:
 * asking again for the factory last asked for yields no view, so a repeated FactoryChange leaves
 * the screen alone.
 */
#include "game/scene/FactoryViewMgr.h"

#include "game/core/ObjectPool.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorView.h"
#include "game/scene/SceneBatching.h"
#include "game/scene/SceneWindows.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

FactoryViewMgr::FactoryViewMgr() = default;
// Defined here and not in the header, where FactoryView is only declared: destroying
// factoryViewDic's unique_ptrs needs the complete type.
FactoryViewMgr::~FactoryViewMgr() = default;

void FactoryViewMgr::Init() {
  ObjectPool::Instance().SetTemplateLoaded(&BatchSceneTemplate);
  InitFactory();
  InitMsg();
}

void FactoryViewMgr::Clear() { ClearMsg(); }

// The new-floor and new-world windows are not part of the game yet, so their messages are not taken here.
void FactoryViewMgr::InitMsg() {
  m_msgs.Listen(this, {
      {SendType::HidePortal, &FactoryViewMgr::OnHidePortal},
      {SendType::PreFactory, &FactoryViewMgr::OnPreFactory},
      {SendType::ShowPortal, &FactoryViewMgr::OnShowPortal},
      {SendType::GoldChange, &FactoryViewMgr::OnGoldChange},
      {SendType::WorldChange, &FactoryViewMgr::OnWorldChange},
      {SendType::FloorUnlock, &FactoryViewMgr::OnFloorUnlock},
      {SendType::NextFactory, &FactoryViewMgr::OnNextFactory},
      {SendType::ShowNewFloor, &FactoryViewMgr::OnShowNewFloor},
      {SendType::FloorUpgrade, &FactoryViewMgr::OnFloorUpgrade},
      {SendType::UnlockAllView, &FactoryViewMgr::OnUnlockAllView},
      {SendType::DiamondChange, &FactoryViewMgr::OnDiamondChange},
      {SendType::FloorEarnCoin, &FactoryViewMgr::OnFloorEarnCoin},
      {SendType::FactoryChange, &FactoryViewMgr::OnFactoryChange},
      {SendType::SpeedBoostOpen, &FactoryViewMgr::OnSpeedBoostOpen},
      {SendType::RefreshFloorView, &FactoryViewMgr::OnRefreshFloorView},
      {SendType::FactoryCoinChange, &FactoryViewMgr::OnFactoryCoinChange},
      {SendType::ProductInfoChange, &FactoryViewMgr::OnProductInfoChange},
      {SendType::FactoryCoinCollect, &FactoryViewMgr::OnFactoryCoinCollect},
      {SendType::ProductMoveComplete, &FactoryViewMgr::OnProductMoveComplete},
      {SendType::FloorPrestigeUpgrade, &FactoryViewMgr::OnFloorPrestigeUpgrade},
      {SendType::CheckUnlockTimeChange, &FactoryViewMgr::OnCheckUnlockTimeChange},
      {SendType::TotalBoostMulChange, &FactoryViewMgr::OnTotalBoostMulChange},
  });
}

void FactoryViewMgr::ClearMsg() { m_msgs.Clear(); }

void FactoryViewMgr::Update() {
  // During a switch the view that slides out is no longer current and gets no Update from here.
  if (currentFactoryView) currentFactoryView->Update();
}

void FactoryViewMgr::InitFactory() {
  FactoryMgr& factories = FactoryMgr::Instance();
  const int id = factories.CurFactoryID();
  FactoryInfo* info = factories.GetFacotryInfoFromID(id);
  if (!info) return;
  if (FactoryView* view = CreateView(info, id, false, false, nullptr)) currentFactoryView = view;
}

// factoryInfo must not be null, which both callers check before the call. action is handed on to
// the view's SetData and is dropped without being run when no view is returned, so a caller that
// waits for it must handle that case itself, as NextFactor does.
FactoryView* FactoryViewMgr::CreateView(FactoryInfo* factoryInfo, int factoryID, bool isShowAnim, bool isRight,
                                        std::function<void()> action) {
  if (factoryInfo == lastFactoryInfo) return nullptr;
  // Noted before a view is found, so a factory without a template logs its error once and is not
  // tried again until another factory has been asked for.
  lastFactoryInfo = factoryInfo;
  const RefMap* map = FactoryMgr::Instance().GetMapFromID(factoryID);
  FactoryView* view = nullptr;
  if (const auto it = factoryViewDic.find(factoryInfo->FactoryID); it != factoryViewDic.end()) {
    view = it->second.get();
  } else {
    // A factory without a map row starts from the default name. The second Get below runs only
    // when the first name was another one: a missing Factory_1_1 is asked for once, while a
    // missing Factory_2_3 gives a warning and then Factory_1_1.
    const std::string mapName = map ? map->MapName : std::string(DEFAULT_MAP_NAME);
    eng::GameObject* go = ObjectPool::Instance().Get("Factory", mapName, false);
    if (!go && mapName != DEFAULT_MAP_NAME) {
      eng::log::warning("factory " + std::to_string(factoryID) + ": no template " + mapName + ", showing " +
                        std::string(DEFAULT_MAP_NAME));
      go = ObjectPool::Instance().Get("Factory", DEFAULT_MAP_NAME, false);
    }
    if (!go) {
      eng::log::error("factory " + std::to_string(factoryID) + " has no view: no template " + mapName);
      return nullptr;
    }
    view = factoryViewDic.emplace(factoryInfo->FactoryID, std::make_unique<FactoryView>(*go)).first->second.get();
  }
  view->SetData(factoryInfo, isShowAnim, isRight, std::move(action));
  return view;
}

void FactoryViewMgr::NextFactor(bool isNext) {
  // A press during a slide is dropped, not queued; inChange falls again when the new view runs the
  // action given to it.
  if (inChange) return;
  FactoryMgr& factories = FactoryMgr::Instance();
  // With the portal open, either direction just closes it and goes back to the factory that was
  // current before.
  if (factories.InPortal) {
    HidePortalView();
    return;
  }
  const int id = factories.GetNextFactoryID(isNext);
  FactoryInfo* info = factories.GetFacotryInfoFromID(id);
  if (!info || info->FactoryID == 0) return;
  // Set before CreateView: should the view run its action within SetData, setting the flag
  // afterwards would block later switches.
  inChange = true;
  if (currentFactoryView) currentFactoryView->HideFactoryView(true, isNext);
  FactoryView* view = CreateView(info, info->FactoryID, true, isNext, [this] { inChange = false; });
  if (!view) {
    // Without a view no slide ends, and the switch must not stay blocked.
    inChange = false;
    return;
  }
  currentFactoryView = view;
  // lastFactoryInfo and currentFactoryView already name the new factory here, so a FactoryChange
  // that follows finds nothing to do in InitFactory.
  factories.SetCurFactoryID(info->FactoryID);
}

void FactoryViewMgr::SetPortal(std::string_view nameKey) {
  // The result is stored even when Get returns null, so a missing template is asked for once per
  // name. An empty name is never stored, which is why an empty nameKey matches no entry below and
  // hides every portal.
  if (!nameKey.empty() && !portalDic.contains(nameKey))
    portalDic.emplace(std::string(nameKey), ObjectPool::Instance().Get("Portal", nameKey, false));
  for (const auto& [key, portal] : portalDic)
    if (portal) portal->setActive(key == nameKey);
}

eng::GameObject* FactoryViewMgr::Portal(std::string_view nameKey) const {
  const auto it = portalDic.find(nameKey);
  return it == portalDic.end() ? nullptr : it->second;
}

void FactoryViewMgr::ShowPortal() {
  FactoryMgr& factories = FactoryMgr::Instance();
  // InPortal changes before FactoryChange is sent, so that listeners reading it see the portal as
  // open. The message also comes back to OnFactoryChange, where InitFactory leaves the view alone
  // as long as the current factory is the last one asked for.
  factories.InPortal = true;
  CameraViewMgr::Instance().ShowCamera(false);
  SetPortal("Portal_" + std::to_string(factories.GetPortalID()));
  Send::SendMsg(SendType::FactoryChange);
  SceneWindows::ShowNewWorld(true);
}

void FactoryViewMgr::HidePortalView() {
  // As in ShowPortal, the flag changes before the message goes out. The hidden portals stay in
  // portalDic for the next time.
  FactoryMgr::Instance().InPortal = false;
  SetPortal({});
  CameraViewMgr::Instance().ShowCamera(true);
  Send::SendMsg(SendType::FactoryChange);
  SceneWindows::ShowNewWorld(false);
}

void FactoryViewMgr::MoveComplete(int floorID, ProductInfo* productInfo) {
  if (!currentFactoryView) {
    eng::log::error("current Factory View is null!");
    return;
  }
  if (FloorView* floor = currentFactoryView->GetFloorViewWithID(floorID)) floor->ProductComplete(productInfo);
}

void FactoryViewMgr::RefreshUI() {
  if (currentFactoryView) currentFactoryView->RefreshUI();
}

FactoryViewMgr::Counts FactoryViewMgr::GetCounts() const {
  Counts c;
  c.sceneObjects = eng::Scene::main().objectCount();
  c.poolIdle = ObjectPool::Instance().IdleTotal();
  c.factoryViews = factoryViewDic.size();
  // Hidden factories count as well, since their views stay in factoryViewDic; sceneObjects, by
  // contrast, takes in the whole scene.
  for (const auto& [id, factory] : factoryViewDic)
    for (const auto& floor : factory->AllFloorViews()) {
      ++c.floorViews;
      c.productViews += floor->ProductViewCount();
      c.iceCreams += floor->IceCreamCount();
      c.iceCreamsInUse += floor->IceCreamsInUse();
      c.earnPopups += floor->EarnPopupsShown();
    }
  return c;
}

std::string FactoryViewMgr::StatusLine() const {
  const Counts c = GetCounts();
  const auto n = [](std::size_t v) { return std::to_string(v); };
  return "scene: " + n(c.sceneObjects) + " objects, " + n(c.poolIdle) + " idle in the pool; views: " +
         n(c.factoryViews) + " factories, " + n(c.floorViews) + " floors, " + n(c.productViews) + " products, " +
         n(c.iceCreams) + " ice creams (" + n(c.iceCreamsInUse) + " in use), " + n(c.earnPopups) + " pop-ups";
}

// ---- message handlers ---------------------------------------------------------------------------------

void FactoryViewMgr::OnHidePortal(MsgArgs&) {
  // Without this check a stray HidePortal would send a FactoryChange and close the new-world
  // window with no portal open.
  if (FactoryMgr::Instance().InPortal) HidePortalView();
}

void FactoryViewMgr::OnPreFactory(MsgArgs&) {
  if (currentFactoryView) NextFactor(false);
}

void FactoryViewMgr::OnShowPortal(MsgArgs&) {
  if (currentFactoryView) ShowPortal();
}

void FactoryViewMgr::OnGoldChange(MsgArgs&) { RefreshUI(); }
void FactoryViewMgr::OnDiamondChange(MsgArgs&) { RefreshUI(); }
void FactoryViewMgr::OnRefreshFloorView(MsgArgs&) { RefreshUI(); }

void FactoryViewMgr::OnFactoryCoinChange(MsgArgs&) {
  if (FactoryCollectUI* counter = currentFactoryView ? currentFactoryView->GetCollectUI() : nullptr)
    counter->RefreshCoin();
}

void FactoryViewMgr::OnCheckUnlockTimeChange(MsgArgs&) {
  if (FactoryUI* panel = currentFactoryView ? currentFactoryView->GetFactoryUI() : nullptr) panel->RefreshUnlock();
}

// The boost items' multiplier is part of the income the counter shows.
void FactoryViewMgr::OnTotalBoostMulChange(MsgArgs&) {
  if (FactoryCollectUI* counter = currentFactoryView ? currentFactoryView->GetCollectUI() : nullptr)
    counter->RefreshIncome();
}

void FactoryViewMgr::OnWorldChange(MsgArgs&) {
  if (!currentFactoryView) return;
  SetPortal({});
  // Every kept view is emptied, not just the current one, since each may still point at the old
  // world's data. The views stay in factoryViewDic, and InitFactory runs last so that the one it
  // fills is not emptied again.
  for (const auto& [id, view] : factoryViewDic) view->ClearData();
  InitFactory();
}

void FactoryViewMgr::OnFloorUnlock(MsgArgs&) {
  if (currentFactoryView) currentFactoryView->CreateFloorView(true);
}

void FactoryViewMgr::OnNextFactory(MsgArgs&) {
  if (currentFactoryView) NextFactor(true);
}

// Works without a current view: the floor comes with the message.
void FactoryViewMgr::OnShowNewFloor(MsgArgs& args) {
  if (FloorInfo* const* floor = MsgArg<FloorInfo*>(args, 0, "OnShowNewFloor"); floor && *floor)
    SceneWindows::OpenNewFloor(**floor);
}

void FactoryViewMgr::OnFloorUpgrade(MsgArgs&) {
  if (currentFactoryView) currentFactoryView->RefreshFloor();
}

void FactoryViewMgr::OnUnlockAllView(MsgArgs&) {
  if (!currentFactoryView) return;
  currentFactoryView->CreateFloorView(true);
  currentFactoryView->RefreshFloor();
}

void FactoryViewMgr::OnFloorEarnCoin(MsgArgs& args) {
  if (!currentFactoryView) return;
  // The floor id is an int at index 0 and the gain a double at index 1; if either cannot be read,
  // the message has no effect.
  const int* floorID = MsgArg<int>(args, 0, "OnFloorEarnCoin");
  const double* gain = MsgArg<double>(args, 1, "OnFloorEarnCoin");
  if (!floorID || !gain) return;
  if (FloorView* floor = currentFactoryView->GetFloorViewWithID(*floorID)) floor->ShowEarn(*gain);
}

void FactoryViewMgr::OnFactoryChange(MsgArgs&) { InitFactory(); }

void FactoryViewMgr::OnSpeedBoostOpen(MsgArgs&) {
  if (currentFactoryView) currentFactoryView->RefreshSpeed();
}

void FactoryViewMgr::OnProductInfoChange(MsgArgs& args) {
  if (!currentFactoryView) return;
  const int* floorID = MsgArg<int>(args, 0, "OnProductInfoChange");
  if (!floorID) return;
  if (FloorView* floor = currentFactoryView->GetFloorViewWithID(*floorID)) floor->RefreshProductView();
}

void FactoryViewMgr::OnFactoryCoinCollect(MsgArgs&) {
  if (currentFactoryView) currentFactoryView->CoinCollect();
}

void FactoryViewMgr::OnProductMoveComplete(MsgArgs& args) {
  if (!currentFactoryView) return;
  const int* floorID = MsgArg<int>(args, 0, "OnProductMoveComplete");
  ProductInfo* const* product = MsgArg<ProductInfo*>(args, 2, "OnProductMoveComplete");
  // Only the presence of the arguments is tested. A null product needs no test of its own, as
  // ProductComplete just looks the pointer up in its map and finds no entry.
  if (!floorID || !product) return;
  MoveComplete(*floorID, *product);
}

void FactoryViewMgr::OnFloorPrestigeUpgrade(MsgArgs&) {
  if (currentFactoryView) currentFactoryView->RefreshFloor();
}
