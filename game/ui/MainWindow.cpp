/*
 * Runs the main window: it builds a top panel, a bottom panel and the flying reward from the
 * template and passes opening, closing and updates on to them. Each panel refreshes itself on
 * opening, then keeps current through bus messages until it closes. Clicks open other windows,
 * collect the factory's coins or send messages that other code acts on. The panels also reach each
 * other by message: the bottom one shows or hides the top one that way. A part absent from the
 * template leaves a null proxy, which the window skips.
 */
#include "game/ui/MainWindow.h"

#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/features/AchievementMgr.h"
#include "game/features/MissionMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/CameraViewMgr.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <string>

namespace {

void Open(std::string_view windowName) { WindowMgr::Instance().OpenWindow(windowName); }

// A badge shows a positive count; rewriting an unchanged number is skipped.
void ShowCount(eng::GameObject* badge, eng::ui::Text* text, int count) {
  // A count of zero or less hides the badge and leaves its old text, which is not seen; a count of
  // 3 shows the badge with "3".
  Util::SetExpandActive(badge, count > 0);
  if (count <= 0 || !text) return;
  std::string number = std::to_string(count);
  if (text->text() != number) text->setText(std::move(number));
}

} // namespace

// ---- Top panel --------------------------------------------------------------------------------------

const ClickListener<TopPanelProxy> TopPanelProxy::kListeners[] = {
    {&TopPanelProxy::btnSpin, &TopPanelProxy::OnBtnSpinClick},
    {&TopPanelProxy::btnMultiple, &TopPanelProxy::OnBtnMultipleClick},
    {&TopPanelProxy::btnNewFloor, &TopPanelProxy::OnBtnNewFloorClick},
};

// A strip or column that is not found is logged and its proxy stays null, so the rest of the panel
// still works; OnOpen, OnClose and Update test each proxy before using it.
TopPanelProxy::TopPanelProxy(eng::GameObject& go)
    : itemGO(&go), btnSpin(Util::GetChildControl<eng::ui::Button>(&go, "btnSpin")),
      btnNewFloor(Util::GetChildControl<eng::ui::Button>(&go, "btnNewFloor")),
      btnMultiple(Util::GetChildControl<eng::ui::Button>(&go, "btnMultiple")),
      txtMultiple(Util::GetChildControl<eng::ui::Text>(&go, "btnMultiple/txtMultiple")) {
  if (eng::GameObject* column = go.find("LeftPanel/TimeProgress")) timePanelProxy = std::make_unique<TimePanelProxy>(*column);
  else eng::log::error("TopPanelProxy: no LeftPanel/TimeProgress; the running timers are not shown");
  if (eng::GameObject* strip = go.find("LeftPanel/CEO")) ceoPanelProxy = std::make_unique<CEOPanelProxy>(*strip);
  else eng::log::error("TopPanelProxy: no LeftPanel/CEO; the CEOs are not shown");
  if (eng::GameObject* strip = go.find("LeftPanel/Tip")) tipPanelProxy = std::make_unique<TipPanelProxy>(*strip);
  else eng::log::error("TopPanelProxy: no LeftPanel/Tip; tips are not shown");
}

// The refreshes make up for changes missed while the panel was closed, since OnClose drops its
// subscriptions. Each OnOpen needs its OnClose, or the click handlers and strips keep their hold
// on a closed panel.
void TopPanelProxy::OnOpen() {
  if (ceoPanelProxy) ceoPanelProxy->SetData();
  if (tipPanelProxy) tipPanelProxy->SetData();
  if (timePanelProxy) timePanelProxy->SetData();
  RefreshNewFloorTip();
  RefreshBoost();
  AddClickListeners(this, kListeners);
  // The first four messages share a handler because each can change a condition of the new-floor
  // button: the money, the floors, the factory or the camera's place.
  m_msgs.Listen(this, {
      {SendType::GoldChange, &TopPanelProxy::OnRefreshNewFloorTip},
      {SendType::FloorUnlock, &TopPanelProxy::OnRefreshNewFloorTip},
      {SendType::FactoryChange, &TopPanelProxy::OnRefreshNewFloorTip},
      {SendType::CameraClosetChange, &TopPanelProxy::OnRefreshNewFloorTip},
      {SendType::ShowTopPanel, &TopPanelProxy::OnShowTopPanel},
      {SendType::HideTopPanel, &TopPanelProxy::OnHideTopPanel},
      {SendType::UnlockAllView, &TopPanelProxy::OnShowTopPanel},
      {SendType::TotalBoostMulChange, &TopPanelProxy::OnTotalBoostMulChange},
  });
}

// Undoes OnOpen part by part: the data of the strips, the clicks and the bus subscriptions.
void TopPanelProxy::OnClose() {
  if (ceoPanelProxy) ceoPanelProxy->ClearData();
  if (tipPanelProxy) tipPanelProxy->ClearData();
  if (timePanelProxy) timePanelProxy->ClearData();
  RemoveClickListeners(this, kListeners);
  m_msgs.Clear();
}

// Switches the panel's root object, so the timers, CEOs and tips under LeftPanel go and come with
// the buttons.
void TopPanelProxy::ShowBtn(bool show) { Util::SetExpandActive(itemGO, show); }

void TopPanelProxy::Update() {
  if (timePanelProxy) timePanelProxy->Update();
}

// Tests all the conditions anew at each call, so the handlers need not know which of them changed.
// In the portal the button stays hidden even when a floor could be unlocked.
void TopPanelProxy::RefreshNewFloorTip() {
  if (!btnNewFloor) return;
  const FactoryMgr& factories = FactoryMgr::Instance();
  // Shown only while the camera is well below the top, where the next floor's own panel is out of sight.
  const bool show = factories.IsLastFloorCanUnlock() && CameraViewMgr::Instance().IsClosest() && !factories.InPortal;
  Util::SetExpandActive(&btnNewFloor->gameObject(), show);
}

void TopPanelProxy::RefreshBoost() {
  // With no boost description to show, the text is emptied, so an ended boost does not leave its
  // old multiplier on the button.
  if (txtMultiple) txtMultiple->setText(BoostMgr::Instance().GetBoostMulDes().value_or(""));
}

void TopPanelProxy::OnBtnSpinClick() { Open("SpinWindow"); }
void TopPanelProxy::OnBtnMultipleClick() { Open("ShopWindow"); }
// Asks for the camera move by message; the button's own visibility follows later, when
// CameraClosetChange arrives.
void TopPanelProxy::OnBtnNewFloorClick() { Send::SendMsg(SendType::CameraToLastLockFloor); }
void TopPanelProxy::OnRefreshNewFloorTip(MsgArgs&) { RefreshNewFloorTip(); }
void TopPanelProxy::OnShowTopPanel(MsgArgs&) { ShowBtn(true); }
void TopPanelProxy::OnHideTopPanel(MsgArgs&) { ShowBtn(false); }
void TopPanelProxy::OnTotalBoostMulChange(MsgArgs&) { RefreshBoost(); }

// ---- Bottom panel -----------------------------------------------------------------------------------

const ClickListener<BottomPanelProxy> BottomPanelProxy::kListeners[] = {
    {&BottomPanelProxy::btnShop, &BottomPanelProxy::OnBtnShopClick},
    {&BottomPanelProxy::btnMission, &BottomPanelProxy::OnBtnMissionClick},
    {&BottomPanelProxy::btnCollect, &BottomPanelProxy::OnBtnCollectClick},
    {&BottomPanelProxy::btnNext, &BottomPanelProxy::OnBtnNextClick},
    {&BottomPanelProxy::btnPre, &BottomPanelProxy::OnBtnPreClick},
    {&BottomPanelProxy::btnPortal, &BottomPanelProxy::OnBtnPortalClick},
    {&BottomPanelProxy::btnUpgrade, &BottomPanelProxy::OnBtnUpgradeClick},
    {&BottomPanelProxy::btnAchievement, &BottomPanelProxy::OnBtnAchievementClick},
};

// The paths are names of template children and must match them to the letter: the mission button
// is looked up as "btnMisson", though the member is btnMission. The two tip objects are kept
// beside their texts because ShowCount hides the whole badge, not just the number.
BottomPanelProxy::BottomPanelProxy(eng::GameObject& go)
    : itemGO(&go), btnShop(Util::GetChildControl<eng::ui::Button>(&go, "btnShop")),
      btnMission(Util::GetChildControl<eng::ui::Button>(&go, "btnMisson")),
      btnCollect(Util::GetChildControl<eng::ui::Button>(&go, "btnCollect")),
      btnNext(Util::GetChildControl<eng::ui::Button>(&go, "btnNext")),
      btnPre(Util::GetChildControl<eng::ui::Button>(&go, "btnPre")),
      btnPortal(Util::GetChildControl<eng::ui::Button>(&go, "btnPortal")),
      btnUpgrade(Util::GetChildControl<eng::ui::Button>(&go, "btnUpgrade")),
      btnAchievement(Util::GetChildControl<eng::ui::Button>(&go, "btnAchievement")),
      txtCoin(Util::GetChildControl<eng::ui::Text>(&go, "btnCollect/txtGold")),
      txtAchTip(Util::GetChildControl<eng::ui::Text>(&go, "btnAchievement/tip/Text")),
      txtMissionTip(Util::GetChildControl<eng::ui::Text>(&go, "btnMisson/tip/Text")),
      achTipTR(go.find("btnAchievement/tip")), missionTipTR(go.find("btnMisson/tip")),
      psCoin(Util::GetChildControl<eng::fx::ParticleEffect>(&go, "btnCollect/FX_box_ui")) {}

// Refresh comes first because messages sent while the panel was closed never reached it; from
// Listen on, each handler redraws just the part its message concerns.
void BottomPanelProxy::OnOpen() {
  Refresh();
  AddClickListeners(this, kListeners);
  m_msgs.Listen(this, {
      {SendType::WorldChange, &BottomPanelProxy::OnRefreshAchievement},
      {SendType::AchievementProfitChange, &BottomPanelProxy::OnRefreshAchievement},
      {SendType::AchievementCanComplete, &BottomPanelProxy::OnRefreshAchievement},
      {SendType::MissionTip, &BottomPanelProxy::OnMissionTip},
      {SendType::FloorUnlock, &BottomPanelProxy::OnFloorUnlock},
      {SendType::FactoryChange, &BottomPanelProxy::OnFactoryChange},
      {SendType::UnlockAllView, &BottomPanelProxy::OnUnlockAllView},
      {SendType::FactoryCoinChange, &BottomPanelProxy::OnFactoryCoinChange},
  });
}

void BottomPanelProxy::OnClose() {
  RemoveClickListeners(this, kListeners);
  m_msgs.Clear();
}

// The next, previous and portal buttons are left out: RefreshWorldBtn alone decides on them, from
// the state of the factories.
void BottomPanelProxy::ShowBtn(bool show) {
  for (eng::ui::Button* button : {btnShop, btnCollect, btnMission, btnUpgrade, btnAchievement})
    if (button) Util::SetExpandActive(&button->gameObject(), show);
}

void BottomPanelProxy::Refresh() {
  RefreshMissionTip();
  RefreshFactoryCoin();
  RefreshWorldBtn();
  RefreshAchievement();
}

// Reads the count from MissionMgr rather than from the message, so opening the window and a
// MissionTip message give the same badge.
void BottomPanelProxy::RefreshMissionTip() {
  ShowCount(missionTipTR, txtMissionTip, MissionMgr::Instance().CompleteCount);
}

// With no current factory the text keeps its last amount.
void BottomPanelProxy::RefreshFactoryCoin() {
  const FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
  if (factory && txtCoin) txtCoin->setText(ToolMgr::Instance().ACNum(factory->Coin(), false, 3));
}

// The three buttons are judged separately, so several can be shown at once, or none.
void BottomPanelProxy::RefreshWorldBtn() {
  const FactoryMgr& factories = FactoryMgr::Instance();
  const struct {
    eng::ui::Button* button;
    bool show;
  } buttons[] = {{btnNext, factories.IsShowNextWorld()},
                 {btnPre, factories.IsShowPreWorld()},
                 {btnPortal, factories.IShowPortalworld()}};
  for (const auto& b : buttons)
    if (b.button) Util::SetExpandActive(&b.button->gameObject(), b.show);
}

void BottomPanelProxy::RefreshAchievement() {
  ShowCount(achTipTR, txtAchTip, AchievementMgr::Instance().GetCanCompleteCount());
}

// FactoryCoinCollect goes out before the coins are taken, and even when there is no current
// factory. FactoryCoinChange follows whether or not there was anything to collect; this panel
// listens to it too, and so its amount is rewritten through OnFactoryCoinChange instead of here.
void BottomPanelProxy::OnBtnCollectClick() {
  Send::SendMsg(SendType::FactoryCoinCollect);
  FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
  if (!factory) return;
  // An empty factory skips both the collection and the particle burst, so the effect plays just
  // when coins were really taken.
  if (factory->Coin() > 0.0) {
    factory->CollectCoin();
    if (psCoin) psCoin->play();
  }
  Send::SendMsg(SendType::FactoryCoinChange, {std::any(factory->FactoryID)});
}

void BottomPanelProxy::OnBtnShopClick() { Open("ShopWindow"); }
void BottomPanelProxy::OnBtnMissionClick() { Open("MissionWindow"); }
void BottomPanelProxy::OnBtnUpgradeClick() { Open("UpgradeWindow"); }
void BottomPanelProxy::OnBtnAchievementClick() { Open("AchievementWindow"); }
void BottomPanelProxy::OnBtnNextClick() { Send::SendMsg(SendType::NextFactory); }

// The portal button hides the top panel, so the way back asks for it to be shown before the
// factory changes.
void BottomPanelProxy::OnBtnPreClick() {
  Send::SendMsg(SendType::ShowTopPanel);
  Send::SendMsg(SendType::PreFactory);
}

// The top panel is hidden by message, as this panel holds no pointer to it. OnBtnPreClick and
// OnFactoryChange send the message that brings it back.
void BottomPanelProxy::OnBtnPortalClick() {
  Send::SendMsg(SendType::ShowPortal);
  Send::SendMsg(SendType::HideTopPanel);
}

void BottomPanelProxy::OnRefreshAchievement(MsgArgs&) { RefreshAchievement(); }
void BottomPanelProxy::OnMissionTip(MsgArgs&) { RefreshMissionTip(); }
// A newly unlocked floor can change which of the next, previous and portal buttons are due.
void BottomPanelProxy::OnFloorUnlock(MsgArgs&) { RefreshWorldBtn(); }

// The coins and the world buttons both depend on the current factory. ShowTopPanel undoes a hiding
// left over from the portal, by whatever way the factory was changed.
void BottomPanelProxy::OnFactoryChange(MsgArgs&) {
  RefreshFactoryCoin();
  RefreshWorldBtn();
  Send::SendMsg(SendType::ShowTopPanel);
}

// ShowBtn restores the five general buttons; Refresh then settles the badges, the coins and the
// three world buttons, which ShowBtn does not touch. The top panel answers the same message by
// showing itself.
void BottomPanelProxy::OnUnlockAllView(MsgArgs&) {
  ShowBtn(true);
  Refresh();
}

void BottomPanelProxy::OnFactoryCoinChange(MsgArgs&) { RefreshFactoryCoin(); }

// ---- Window -----------------------------------------------------------------------------------------

namespace {

// Builds either panel from its place in the template. A missing place is logged and gives null,
// which the callers below test for, so the window still opens with the other parts.
template <class Proxy>
std::unique_ptr<Proxy> BuildPanel(const eng::GameObject& window, const char* path) {
  if (eng::GameObject* panel = window.find(path)) return std::make_unique<Proxy>(*panel);
  eng::log::error("MainWindow: the template has no " + std::string(path) + "; that panel is left out");
  return nullptr;
}

} // namespace

const ClickListener<MainWindow> MainWindow::kListeners[] = {
    {&MainWindow::btnSettings, &MainWindow::OnBtnSettingsClick},
};

// The flying reward is given this window as the owner that runs its waiting routine, so it is
// built here by hand and not through BuildPanel, which passes just the panel's object.
void MainWindow::InitCtrl() {
  btnSettings = Util::GetChildControl<eng::ui::Button>(&gameObject(), "Root/btnSettings");
  if (eng::GameObject* fly = gameObject().find("Root/FlyReward")) flyRewardProxy = std::make_unique<FlyRewardProxy>(*fly, *this);
  else eng::log::error("MainWindow: the template has no Root/FlyReward; no flying reward is offered");
  topPanelProxy = BuildPanel<TopPanelProxy>(gameObject(), "Root/Top");
  bottomPanelProxy = BuildPanel<BottomPanelProxy>(gameObject(), "Root/Bottom");
}

// Works as a latch: once there has been income, isShowBtn is true and later calls return at once,
// so they do not override a panel hidden for another reason. Until then each call sets both panels
// by HasIncome, which hides them while there is none.
void MainWindow::ShowBtn() {
  if (isShowBtn) return;
  isShowBtn = FactoryMgr::Instance().HasIncome();
  if (topPanelProxy) topPanelProxy->ShowBtn(isShowBtn);
  if (bottomPanelProxy) bottomPanelProxy->ShowBtn(isShowBtn);
}

// The top and bottom panels subscribe before the flying reward, and each part takes care of its
// own messages and clicks.
void MainWindow::OnOpen() {
  if (topPanelProxy) topPanelProxy->OnOpen();
  if (bottomPanelProxy) bottomPanelProxy->OnOpen();
  if (flyRewardProxy) flyRewardProxy->OnOpen();
}

// The parts let go of their handlers before the base class finishes the closing.
void MainWindow::OnClose() {
  if (topPanelProxy) topPanelProxy->OnClose();
  if (bottomPanelProxy) bottomPanelProxy->OnClose();
  if (flyRewardProxy) flyRewardProxy->OnClose();
  BaseWindow::OnClose();
}

// Covers just the window's own button and its FloorUnlock handler; the panels add theirs in
// OnOpen. FloorUnlock thus reaches the window and both panels separately.
void MainWindow::InitMsg() {
  m_msgs.Listen(this, {{SendType::FloorUnlock, &MainWindow::OnFloorUnlock}});
  AddClickListeners(this, kListeners);
}

void MainWindow::ClearMsg() {
  m_msgs.Clear();
  RemoveClickListeners(this, kListeners);
}

// The flying reward needs the frame to notice that its time is up, and the top panel to move its
// running timers on. The bottom panel has no such call, as messages alone drive it.
void MainWindow::onUpdate() {
  if (flyRewardProxy) flyRewardProxy->Update();
  if (topPanelProxy) topPanelProxy->Update();
}

// An unlocked floor can bring the first income, the moment at which ShowBtn reveals the panels for
// good.
void MainWindow::OnFloorUnlock(MsgArgs&) { ShowBtn(); }

void MainWindow::OnBtnSettingsClick() { Open("SettingsWindow"); }
