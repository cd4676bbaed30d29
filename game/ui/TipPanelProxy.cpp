/*
 * Shows announced tips as a strip of reusable icons and turns a tap into an open window. A ShowTip
 * message takes a hidden icon, or copies the template when none is hidden, then shows it and
 * measures the strip again. A tap passes the tip to the window for its kind, hides the icon and
 * measures again. Icons are hidden rather than destroyed here, so viewList grows only to the
 * largest number shown at once. Tips are held by plain pointer and belong elsewhere.
 */
#include "game/ui/TipPanelProxy.h"

#include "game/core/UiSprites.h"
#include "game/core/Util.h"
#include "game/features/TipMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/GoldItemWindow.h"
#include "game/ui/TipWindows.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <string>

// ---- Icon -----------------------------------------------------------------------------------------

TipBtnView::TipBtnView(TipPanelProxy& panel, eng::GameObject& itemGO)
    : go(&itemGO), btnTip(Util::GetChildControl<eng::ui::Button>(&itemGO, "BtnInformation")),
      imgIcon(Util::GetChildControl<eng::ui::Image>(&itemGO, "BtnInformation/Image")), tipPanel(&panel) {
  // The icon and its button live and go together, so the listener is added once.
  if (btnTip) btnTip->onClick.add(eng::ui::Delegate<void()>::bind(this, &TipBtnView::OnClick));
  else eng::log::error("TipBtnView: the icon has no BtnInformation button; its tip cannot be opened");
}

// The factory is fixed here and reused by OnClick, so a chest opens for the factory that was on
// screen when the icon appeared, even if the player has moved on since. A reused icon may sit
// between others, hence the move to the end.
void TipBtnView::Show(TipInfo& tip) {
  tipInfo = &tip;
  isShow = true;
  factoryID = FactoryMgr::Instance().CurFactoryID();
  const std::string icon = tip.GetIconStr(true, factoryID);
  if (imgIcon && imgIcon->spriteName() != icon) Util::SetSprite(imgIcon, icon, UiSprites::Atlas, false);
  go->transform().setAsLastSibling();
  Util::SetExpandActive(go, true);
}

// A null tipInfo means the icon's tip is already used up, which makes a second tap do nothing. The
// local copy keeps the tip reachable after the member is cleared below.
void TipBtnView::OnClick() {
  TipInfo* tip = tipInfo;
  if (!tip) return;
  std::string_view window;
  switch (tip->tipType) {
    case TipType::Gift: {
      auto* gift = static_cast<TipGiftInfo*>(tip);
      // Gifts go to windows whose OpenWindow takes the tip directly; news and guides below take
      // SetData first and are then opened through WindowMgr.
      if (gift->refTipGift->TipGiftType == TipGiftType::GoldProduct) {
        window = "GoldItemWindow";
        if (GoldItemWindow* chest = GoldItemWindow::Instance()) chest->OpenWindow(gift, factoryID);
      } else {
        window = "TipGiftWindow";
        if (TipGiftWindow* cash = TipGiftWindow::Instance()) cash->OpenWindow(tip);
      }
      break;
    }
    case TipType::News:
      window = "TipNewsWindow";
      // The data must be set before opening, because the window fills its texts from the tip while
      // it opens.
      if (TipNewsWindow* news = TipNewsWindow::Instance()) news->SetData(tip);
      WindowMgr::Instance().OpenWindow(window);
      tip->Click();
      break;
    case TipType::Guide:
      window = "TipGuideWindow";
      if (TipGuideWindow* guide = TipGuideWindow::Instance()) guide->SetData(tip);
      WindowMgr::Instance().OpenWindow(window);
      tip->Click();
      break;
  }
  // The flag has to drop before RefreshHeight, which counts icons by IsShow. With cells 100 high
  // and spacing 10, going from three icons to two takes the strip from 330 to 220.
  tipInfo = nullptr;
  isShow = false;
  tipPanel->RefreshHeight();
  Util::SetExpandActive(go, false);
  // A window that cannot open (its template is missing) hands the tip straight back, or its group would
  // count it as out for good.
  if (!WindowMgr::Instance().IsOpen(window)) tip->Recycle();
}

// ---- Strip ----------------------------------------------------------------------------------------

TipPanelProxy::TipPanelProxy(eng::GameObject& go)
    : itemGO(&go), rectTr(go.getComponent<eng::ui::UiTransform>()), gridLayout(go.getComponent<eng::ui::GridLayout>()),
      tipTemplate(go.find("tip")) {
  if (tipTemplate) tipTemplate->setActive(false);
  else eng::log::error("TipPanelProxy: no icon template \"tip\"; tips are not shown");
}

// activeCount starts at -1, so this first measurement sets a height even with no icon: a count of
// 0 gives height 0.
void TipPanelProxy::SetData() {
  RefreshHeight();
  m_msgs.Listen(this, {{SendType::ShowTip, &TipPanelProxy::OnShowTip}});
}

void TipPanelProxy::ClearData() { m_msgs.Clear(); }

// Two checks are needed: the argument itself may be absent, and the pointer it carries may be
// null.
void TipPanelProxy::OnShowTip(MsgArgs& args) {
  TipInfo* const* tip = MsgArg<TipInfo*>(args, 0, "TipPanelProxy.OnShowTip");
  if (!tip || !*tip) return;
  if (TipBtnView* view = GetTipView()) view->Show(**tip);
  RefreshHeight();
}

// Searches from the back: with icons 1 to 4 made and 2 and 3 hidden, it returns 3.
TipBtnView* TipPanelProxy::GetTipView() {
  const auto hidden = std::find_if(viewList.rbegin(), viewList.rend(), [](const auto& view) { return !view->IsShow(); });
  if (hidden != viewList.rend()) return hidden->get();
  if (!tipTemplate) return nullptr;
  eng::GameObject& copy = eng::GameObject::instantiate(*tipTemplate, tipTemplate->transform().parent());
  copy.setName(tipTemplate->name() + " (" + std::to_string(viewList.size() + 1) + ")");  // "tip (1)", in order made
  // Each view is held by unique_ptr because its button's listener is bound to the view's address,
  // which must not move when the vector grows.
  viewList.push_back(std::make_unique<TipBtnView>(*this, copy));
  return viewList.back().get();
}

void TipPanelProxy::RefreshHeight() {
  const int count = static_cast<int>(
      std::count_if(viewList.begin(), viewList.end(), [](const auto& view) { return view->IsShow(); }));
  if (count == activeCount) return;
  activeCount = count;
  if (rectTr && gridLayout) rectTr->setHeight((gridLayout->cellSize.y + gridLayout->spacing.y) * static_cast<float>(count));
}
