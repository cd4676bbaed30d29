/*
 * Keeps the currency counters current and plays the flying icons, driven almost entirely by
 * messages. A change of gold or diamonds rewrites both counters from CurrencyMgr, while
 * ShowFlyCoin only starts the animation and never touches an amount. ShowTopClose names a window
 * and reveals the close button, which then closes that window by name. Subscriptions and click
 * listeners are added in InitMsg and removed together in ClearMsg.
 */
#include "game/ui/TopDataWindow.h"

#include "game/core/ObjectPool.h"
#include "game/core/SettingsMgr.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/model/CurrencyMgr.h"
#include "game/scene/FxCoinProxy.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

const ClickListener<TopDataWindow> TopDataWindow::kListeners[] = {
    {&TopDataWindow::btnAddMoney, &TopDataWindow::OnBtnAddClick},
    {&TopDataWindow::btnAddDiamond, &TopDataWindow::OnBtnAddClick},
    {&TopDataWindow::btnClose, &TopDataWindow::OnBtnCloseClick},
};

// Controls are found by path and a missing one stays null, which is why later uses test the
// pointer first.
void TopDataWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  txtCurrency = Util::GetChildControl<eng::ui::Text>(root, "Root/up/BG/Coin/Text");
  txtDiamond = Util::GetChildControl<eng::ui::Text>(root, "Root/up/BG/Diamond/Text");
  imgCoin = Util::GetChildControl<eng::ui::Image>(root, "Root/up/BG/Coin/imgIcon");
  imgDiamond = Util::GetChildControl<eng::ui::Image>(root, "Root/up/BG/Diamond/imgIcon");
  btnAddMoney = Util::GetChildControl<eng::ui::Button>(root, "Root/up/BG/Coin/BtnAdd");
  btnAddDiamond = Util::GetChildControl<eng::ui::Button>(root, "Root/up/BG/Diamond/BtnAdd");
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/up/btnClose");
  // Stays hidden until a ShowTopClose message names a window for it to close.
  if (btnClose) btnClose->gameObject().setActive(false);
}

void TopDataWindow::InitMsg() {
  m_msgs.Listen(this, {
      {SendType::GoldChange, &TopDataWindow::OnCurrencyChange},
      {SendType::DiamondChange, &TopDataWindow::OnCurrencyChange},
      {SendType::ShowTopClose, &TopDataWindow::OnShowTopClose},
      {SendType::ShowFlyCoin, &TopDataWindow::OnShowFlyCoin},
  });
  AddClickListeners(this, kListeners);
}

void TopDataWindow::ClearMsg() {
  m_msgs.Clear();
  RemoveClickListeners(this, kListeners);
}

// Reads the wallet afresh instead of adding up changes, so repeated or combined messages cannot
// make the counters drift.
void TopDataWindow::RefreshCurrency() {
  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  ToolMgr& tools = ToolMgr::Instance();
  if (txtCurrency) txtCurrency->setText(tools.ACNum(wallet.Gold(), false, 3));
  if (txtDiamond) txtDiamond->setText(tools.ACNum(wallet.Diamond(), false, 3));
}

void TopDataWindow::ShowFlyEffect(CurrencyType type, eng::Vec3 startPos, int count) {
  // The counters already show the new amount; reduced motion leaves out the icons that fly to them.
  if (SettingsMgr::Instance().ReducedMotion() || !SettingsMgr::Instance().EffectsShown()) return;
  // Any type other than Cash is treated as diamonds, for the target as well as the sprite.
  const bool cash = type == CurrencyType::Cash;
  const eng::ui::Image* target = cash ? imgCoin : imgDiamond;
  UIRootTwoD* root = UIRootTwoD::Instance();
  // The icons are placed in the System layer, not inside this window, so a missing UI root ends
  // the effect with a log entry.
  eng::Transform* layer = root ? root->LayerNode(WindowType::System) : nullptr;
  if (!target || !layer) {
    eng::log::error("TopDataWindow.ShowFlyEffect: no counter icon or no system layer to fly to");
    return;
  }
  const eng::Vec3 targetPos = target->transform().position();
  // Each icon gets the same start and target. A count of 0 or less shows nothing.
  for (int i = 0; i < count; ++i) {
    eng::GameObject* icon = ObjectPool::Instance().Get("Particle", "FxFly", layer, false);
    if (!icon) return;  // the pool has logged the missing template
    // A pooled icon may already carry the component from an earlier flight, so it is added only
    // when missing, and the sprite is set anew each time.
    FxCoinProxy& coin = Util::AddMissingComponent<FxCoinProxy>(*icon);
    coin.SetData(cash ? "coin_02" : "diamond_11");
    coin.Spawn(startPos, targetPos, FLY_RADIUS, FLY_SIZE);
  }
}

void TopDataWindow::OnCurrencyChange(MsgArgs&) { RefreshCurrency(); }

// The last message wins: if a second window asks for the button before the first is closed, only
// the second name is kept. A message without a string changes nothing.
void TopDataWindow::OnShowTopClose(MsgArgs& args) {
  const std::string* name = MsgArg<std::string>(args, 0, "TopDataWindow.OnShowTopClose");
  if (!name) return;
  closeWindowName = *name;
  if (btnClose) btnClose->gameObject().setActive(true);
}

// All three arguments must be present with exactly these types; otherwise nothing flies. A cash
// gift sends Cash, its start position and 10, which gives ten icons.
void TopDataWindow::OnShowFlyCoin(MsgArgs& args) {
  const auto* type = MsgArg<CurrencyType>(args, 0, "TopDataWindow.OnShowFlyCoin");
  const auto* start = MsgArg<eng::Vec3>(args, 1, "TopDataWindow.OnShowFlyCoin");
  const auto* count = MsgArg<int>(args, 2, "TopDataWindow.OnShowFlyCoin");
  if (type && start && count) ShowFlyEffect(*type, *start, *count);
}

void TopDataWindow::OnBtnAddClick() { WindowMgr::Instance().OpenWindow("ShopWindow"); }

// The empty name covers a tap before any ShowTopClose has come. Hiding the button afterwards means
// one close per request; the next message shows it again.
void TopDataWindow::OnBtnCloseClick() {
  if (closeWindowName.empty()) return;
  WindowMgr::Instance().CloseWindow(closeWindowName);
  if (btnClose) btnClose->gameObject().setActive(false);
}
