/*
 * Shows the hired CEOs as a strip of portraits on the HUD and opens the matching window on a
 * click. SetData fills the strip and subscribes to the button and the CEOUpgrade message, which
 * leads back to RefreshList; ClearData ends both subscriptions. Portrait views are cloned from a
 * hidden template, reused from refresh to refresh and hidden when they are surplus.
 */
#include "game/ui/CEOPanelProxy.h"

#include "game/core/UiSprites.h"
#include "game/core/Util.h"
#include "game/model/CEOMgr.h"
#include "game/ui/CEOWindow.h"
#include "game/ui/GridRows.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

// ---- Portrait ---------------------------------------------------------------------------------------

const ClickListener<CEOPanelBtnView> CEOPanelBtnView::kListeners[] = {
    {&CEOPanelBtnView::btnClick, &CEOPanelBtnView::OnClick},
};

CEOPanelBtnView::CEOPanelBtnView(eng::GameObject& go)
    : itemGO(&go), btnClick(Util::GetChildControl<eng::ui::Button>(&go, "BtnCeo")),
      imgIcon(Util::GetChildControl<eng::ui::Image>(&go, "BtnCeo/Image")) {
  AddClickListeners(this, kListeners);
}

// The CEO is kept by pointer for OnClick, so it has to outlive this view's use of it.
void CEOPanelBtnView::SetData(CEOInfo& ceo) {
  info = &ceo;
  Util::SetSprite(imgIcon, ceo.GetCEOIcon(), UiSprites::Atlas, false);
  Util::SetExpandActive(itemGO, true);
}

void CEOPanelBtnView::Clear() { Util::SetExpandActive(itemGO, false); }

void CEOPanelBtnView::OnClick() {
  if (!info) return;
  // The window is open and drawn before its CEO arrives: it has nothing to fill before that.
  WindowMgr::Instance().OpenWindow<CEOUpgradeWindow>();
  // Instance() gives null when the window's template is missing; the click then has no further
  // effect.
  if (CEOUpgradeWindow* window = CEOUpgradeWindow::Instance()) window->SetData(*info);
}

// ---- Strip ------------------------------------------------------------------------------------------

const ClickListener<CEOPanelProxy> CEOPanelProxy::kListeners[] = {
    {&CEOPanelProxy::btnCEO, &CEOPanelProxy::OnCEOClick},
};

CEOPanelProxy::CEOPanelProxy(eng::GameObject& go)
    : itemGO(&go), rectTr(go.getComponent<eng::ui::UiTransform>()),
      btnCEO(Util::GetChildControl<eng::ui::Button>(&go, "Ceo00/BtnCeo")), iconTemplate(go.find("Ceo00 (1)")),
      gridLayout(go.getComponent<eng::ui::GridLayout>()) {
  // The template stays hidden as the source of the clones, which SetData activates one by one.
  if (iconTemplate) iconTemplate->setActive(false);
  else eng::log::error("CEOPanelProxy: no portrait template \"Ceo00 (1)\"; hired CEOs are not shown on the HUD");
}

void CEOPanelProxy::SetData() {
  RefreshList();
  AddClickListeners(this, kListeners);
  m_msgs.Listen(this, {{SendType::CEOUpgrade, &CEOPanelProxy::OnCEOUpgrade}});
  Util::SetExpandActive(itemGO, true);
}

void CEOPanelProxy::ClearData() {
  RemoveClickListeners(this, kListeners);
  m_msgs.Clear();
  Util::SetExpandActive(itemGO, false);
}

// With levels 2, 0 and 1 in the table, views 0 and 1 get the first and third CEO, count is 2 and
// the grid is fitted to 3 rows.
void CEOPanelProxy::RefreshList() {
  std::size_t hired = 0;
  if (iconTemplate)
    for (CEOInfo& info : CEOMgr::Instance().infoList) {
      if (info.Lv() <= 0) continue;
      if (hired == viewList.size()) {
        eng::GameObject& copy = eng::GameObject::instantiate(*iconTemplate, iconTemplate->transform().parent());
        // "Ceo01" for the first portrait, below the CEO button "Ceo00".
        copy.setName(eng::text::format("Ceo{0:00}", {static_cast<int>(hired) + 1}));
        // Held through unique_ptr because the click listener is bound to the view's address, which
        // must not change when the vector grows.
        viewList.push_back(std::make_unique<CEOPanelBtnView>(copy));
      }
      viewList[hired++]->SetData(info);
    }
  for (std::size_t i = hired; i < viewList.size(); ++i) viewList[i]->Clear();
  const int count = static_cast<int>(hired);
  // A refresh that leaves the number of hired CEOs unchanged updates the portraits but skips the
  // resizing.
  if (count == ceoCount) return;
  ceoCount = count;
  // The extra row is the CEO button's.
  FitGridRows(rectTr, gridLayout, count + 1);
}

void CEOPanelProxy::OnCEOClick() { WindowMgr::Instance().OpenWindow<CEOWindow>(); }
void CEOPanelProxy::OnCEOUpgrade(MsgArgs&) { RefreshList(); }
