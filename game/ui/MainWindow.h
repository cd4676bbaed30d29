// The main HUD over the factory scene, opened with the counters (TopDataWindow) when the game reaches its
// main state. Its panels are plain objects the window builds once and drives through its own life cycle.
//
//   TopPanelProxy      "Root/Top": spin, the boost multiplier (opens the shop), the arrow to the next floor
//                      to build, the column of running timers, the strip of hired CEOs and the tip strip
//   BottomPanelProxy   "Root/Bottom": shop, missions, collect, next, previous, portal, research and
//                      achievements, with the mission and achievement badges
//   MainWindow         reveals the main buttons once the game has income, and for good; carries the
//                      flying reward ("Root/FlyReward", FlyRewardProxy) and the gear ("Root/btnSettings")
//                      that opens the settings from the start
//
// Buttons of windows that other parts of the game bring (spin, shop, missions, research, achievements) open
// them through WindowMgr by name.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/CEOPanelProxy.h"
#include "game/ui/FlyRewardProxy.h"
#include "game/ui/TimePanelProxy.h"
#include "game/ui/TipPanelProxy.h"
#include "game/ui/UiListeners.h"

#include <memory>

namespace eng {
class GameObject;
class Transform;
} // namespace eng
namespace eng::fx {
class ParticleEffect;
} // namespace eng::fx
namespace eng::ui {
class Button;
class Text;
} // namespace eng::ui

class TopPanelProxy {
public:
  // Looks up the controls and builds the timer column on "LeftPanel/TimeProgress", the CEO strip on
  // "LeftPanel/CEO" and the tip strip on "LeftPanel/Tip".
  explicit TopPanelProxy(eng::GameObject& itemGO);
  TopPanelProxy(const TopPanelProxy&) = delete;
  TopPanelProxy& operator=(const TopPanelProxy&) = delete;

  // Fills the panel, then adds its listeners and handlers; OnClose drops them all.
  void OnOpen();
  void OnClose();
  void ShowBtn(bool show);  // the whole panel
  void Update();

  // The arrow shows while the next floor can be unlocked and no portal shows.
  void RefreshNewFloorTip();
  void RefreshBoost();  // "x6" while boosts run, nothing otherwise

  eng::GameObject& ItemGO() const { return *itemGO; }
  TimePanelProxy* TimePanel() const { return timePanelProxy.get(); }
  CEOPanelProxy* CEOPanel() const { return ceoPanelProxy.get(); }
  TipPanelProxy* TipPanel() const { return tipPanelProxy.get(); }

private:
  void OnBtnSpinClick();
  void OnBtnMultipleClick();
  void OnBtnNewFloorClick();
  void OnRefreshNewFloorTip(MsgArgs& args);
  void OnShowTopPanel(MsgArgs& args);
  void OnHideTopPanel(MsgArgs& args);
  void OnTotalBoostMulChange(MsgArgs& args);

  static const ClickListener<TopPanelProxy> kListeners[];
  MsgSubscriptions m_msgs;

  eng::GameObject* itemGO;
  eng::ui::Button* btnSpin = nullptr;
  eng::ui::Button* btnNewFloor = nullptr;
  eng::ui::Button* btnMultiple = nullptr;
  eng::ui::Text* txtMultiple = nullptr;
  std::unique_ptr<TimePanelProxy> timePanelProxy;
  std::unique_ptr<CEOPanelProxy> ceoPanelProxy;
  std::unique_ptr<TipPanelProxy> tipPanelProxy;
};

class BottomPanelProxy {
public:
  explicit BottomPanelProxy(eng::GameObject& itemGO);
  BottomPanelProxy(const BottomPanelProxy&) = delete;
  BottomPanelProxy& operator=(const BottomPanelProxy&) = delete;

  // Refresh, then adds the listeners and handlers; OnClose drops them all.
  void OnOpen();
  void OnClose();
  // The five main buttons (shop, collect, missions, research, achievements); the world buttons keep
  // their own conditions.
  void ShowBtn(bool show);
  void Refresh();

  void RefreshMissionTip();
  void RefreshFactoryCoin();  // the current factory's buffer on the collect button
  void RefreshWorldBtn();     // next, previous and portal
  void RefreshAchievement();

  eng::GameObject& ItemGO() const { return *itemGO; }

private:
  // Sends FactoryCoinCollect (the scene bursts its big ice creams), collects the current factory's buffer
  // into cash when there is any, then sends FactoryCoinChange.
  void OnBtnCollectClick();
  void OnBtnShopClick();
  void OnBtnMissionClick();
  void OnBtnUpgradeClick();
  void OnBtnAchievementClick();
  void OnBtnNextClick();
  void OnBtnPreClick();
  void OnBtnPortalClick();
  void OnRefreshAchievement(MsgArgs& args);
  void OnMissionTip(MsgArgs& args);
  void OnFloorUnlock(MsgArgs& args);
  void OnFactoryChange(MsgArgs& args);
  void OnUnlockAllView(MsgArgs& args);
  void OnFactoryCoinChange(MsgArgs& args);

  static const ClickListener<BottomPanelProxy> kListeners[];
  MsgSubscriptions m_msgs;

  eng::GameObject* itemGO;
  eng::ui::Button* btnShop = nullptr;
  eng::ui::Button* btnMission = nullptr;
  eng::ui::Button* btnCollect = nullptr;
  eng::ui::Button* btnNext = nullptr;
  eng::ui::Button* btnPre = nullptr;
  eng::ui::Button* btnPortal = nullptr;
  eng::ui::Button* btnUpgrade = nullptr;
  eng::ui::Button* btnAchievement = nullptr;
  eng::ui::Text* txtCoin = nullptr;
  eng::ui::Text* txtAchTip = nullptr;
  eng::ui::Text* txtMissionTip = nullptr;
  eng::GameObject* achTipTR = nullptr;
  eng::GameObject* missionTipTR = nullptr;
  eng::fx::ParticleEffect* psCoin = nullptr;
};

class MainWindow final : public BaseWindowWrapper<MainWindow> {
public:
  MainWindow() = default;
  MainWindow(const MainWindow& other) : BaseWindowWrapper(other) {}

  // Reveals the main buttons once the game has income; from then on they stay.
  void ShowBtn();

  bool IsShowBtn() const { return isShowBtn; }
  TopPanelProxy* TopPanel() const { return topPanelProxy.get(); }
  BottomPanelProxy* BottomPanel() const { return bottomPanelProxy.get(); }
  FlyRewardProxy* FlyReward() const { return flyRewardProxy.get(); }

protected:
  void InitCtrl() override;
  void OnPreOpen() override { ShowBtn(); }
  void OnOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;
  void onUpdate() override;

private:
  void OnFloorUnlock(MsgArgs& args);
  void OnBtnSettingsClick();

  static const ClickListener<MainWindow> kListeners[];

  eng::ui::Button* btnSettings = nullptr;
  bool isShowBtn = false;
  std::unique_ptr<FlyRewardProxy> flyRewardProxy;
  std::unique_ptr<TopPanelProxy> topPanelProxy;
  std::unique_ptr<BottomPanelProxy> bottomPanelProxy;
  MsgSubscriptions m_msgs;
};
