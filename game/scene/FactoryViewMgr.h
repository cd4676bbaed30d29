// The scene side of the factories: builds the view of the factory on screen from its map row's template
// and keeps every view it built, slides between neighbouring factories, shows the portal to the next
// world, and turns the models' messages into calls on the current factory view and its floors.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"

#include "engine/scene/GameObject.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class FactoryInfo;
class FactoryView;
class ProductInfo;

class FactoryViewMgr : public Singleton<FactoryViewMgr> {
public:
  static constexpr std::string_view DEFAULT_MAP_NAME = "Factory_1_1";

  // What the scene holds now, for the status line and the long-run checks.
  struct Counts {
    std::size_t sceneObjects = 0;  // every live object of the scene
    std::size_t poolIdle = 0;      // copies waiting in the object pool
    std::size_t factoryViews = 0;
    std::size_t floorViews = 0;    // built, in use or free
    std::size_t productViews = 0;  // built, in use or free
    std::size_t iceCreams = 0;     // built
    std::size_t iceCreamsInUse = 0;
    std::size_t earnPopups = 0;    // showing
  };

  ~FactoryViewMgr();

  void Init();
  void Clear();
  void Update();
  void InitFactory();
  // The view of the factory, built from its template the first time; none when it is the factory last
  // asked for, or when neither its template nor the default one can be had.
  FactoryView* CreateView(FactoryInfo* factoryInfo, int factoryID, bool isShowAnim, bool isRight,
                          std::function<void()> action);
  void NextFactor(bool isNext);
  // Shows the portal of that name and hides every other one; none hides them all.
  void SetPortal(std::string_view nameKey);
  void ShowPortal();
  void MoveComplete(int floorID, ProductInfo* productInfo);
  // The floating panels of the factory on screen.
  void RefreshUI();

  FactoryView* CurrentFactoryView() const { return currentFactoryView; }
  bool InChange() const { return inChange; }
  const std::map<int, std::unique_ptr<FactoryView>>& FactoryViews() const { return factoryViewDic; }
  eng::GameObject* Portal(std::string_view nameKey) const;
  Counts GetCounts() const;
  // "scene: 812 objects, 40 idle in the pool; views: 1 factory, 3 floors, 6 products, 45 ice creams (30 in
  // use), 2 pop-ups"
  std::string StatusLine() const;

private:
  friend class Singleton<FactoryViewMgr>;
  FactoryViewMgr();

  void InitMsg();
  void ClearMsg();
  void HidePortalView();

  void OnHidePortal(MsgArgs& args);
  void OnPreFactory(MsgArgs& args);
  void OnShowPortal(MsgArgs& args);
  void OnGoldChange(MsgArgs& args);
  void OnWorldChange(MsgArgs& args);
  void OnFloorUnlock(MsgArgs& args);
  void OnNextFactory(MsgArgs& args);
  void OnShowNewFloor(MsgArgs& args);
  void OnFloorUpgrade(MsgArgs& args);
  void OnUnlockAllView(MsgArgs& args);
  void OnDiamondChange(MsgArgs& args);
  void OnFloorEarnCoin(MsgArgs& args);
  void OnFactoryChange(MsgArgs& args);
  void OnSpeedBoostOpen(MsgArgs& args);
  void OnRefreshFloorView(MsgArgs& args);
  void OnFactoryCoinChange(MsgArgs& args);
  void OnProductInfoChange(MsgArgs& args);
  void OnFactoryCoinCollect(MsgArgs& args);
  void OnProductMoveComplete(MsgArgs& args);
  void OnFloorPrestigeUpgrade(MsgArgs& args);
  void OnCheckUnlockTimeChange(MsgArgs& args);
  void OnTotalBoostMulChange(MsgArgs& args);

  std::map<std::string, eng::GameObject*, std::less<>> portalDic;  // none: the portal's template is missing
  std::map<int, std::unique_ptr<FactoryView>> factoryViewDic;
  FactoryView* currentFactoryView = nullptr;
  FactoryInfo* lastFactoryInfo = nullptr;
  bool inChange = false;
  MsgSubscriptions m_msgs;
};
