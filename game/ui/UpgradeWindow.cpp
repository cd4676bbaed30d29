/*
 * Shows research in two tabs, each a recycling list whose cells are bound to research entries as
 * they come into view. Opening the window chooses the tab and gives both lists their data; the
 * list then calls back for each cell, which gets an UpgradeView that draws the entry. Purchases go
 * from a row straight to its UpgradeInfo, and the model's messages come back to the window, which
 * redraws the visible rows of the tabs concerned. Each tab also runs a routine that scrolls to the
 * top after layout, and that routine has to be stopped before the tab goes away.
 */
#include "game/ui/UpgradeWindow.h"

#include "game/core/CoDelegator.h"
#include "game/core/ToolMgr.h"
#include "game/core/UiSprites.h"
#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/features/AdPlacement.h"
#include "game/model/UpgradeMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <string>

namespace {

// A tab that is not chosen is dulled to grey.
constexpr eng::Color kTabNotChosen{0.706f, 0.706f, 0.706f, 1.0f};

} // namespace

// ---- Row --------------------------------------------------------------------------------------------

const ClickListener<UpgradeView> UpgradeView::kListeners[] = {
    {&UpgradeView::btnUpgrade, &UpgradeView::OnUpgradeClick},
    {&UpgradeView::btnFree, &UpgradeView::OnFreeClick},
};

// Runs once per component, which also means the click listeners are added once and stay for the
// row's life. Rebinding the row to another research needs no new listeners, since the handlers
// read upgradeInfo when pressed.
void UpgradeView::Init(eng::GameObject& row) {
  if (ItemGO) return;
  ItemGO = &row;
  imgOver = row.find("BG/over");
  imgIcon = Util::GetChildControl<eng::ui::Image>(&row, "BG/icon");
  txtLv = Util::GetChildControl<eng::ui::Text>(&row, "BG/txtLv");
  txtName = Util::GetChildControl<eng::ui::Text>(&row, "BG/txtName");
  txtDesc = Util::GetChildControl<eng::ui::Text>(&row, "BG/txtDesc");
  imgFill = Util::GetChildControl<eng::ui::Image>(&row, "BG/fillBg/fill");
  txtFill = Util::GetChildControl<eng::ui::Text>(&row, "BG/fillBg/Text");
  btnUpgrade = Util::GetChildControl<eng::ui::Button>(&row, "BG/Btns/btnUpgrade");
  trBtnUnactive = row.find("BG/Btns/btnUpgrade/unactive");
  txtCost = Util::GetChildControl<eng::ui::Text>(&row, "BG/Btns/btnUpgrade/txtCount");
  imgLock = row.find("unactive");
  btnFree = Util::GetChildControl<eng::ui::Button>(&row, "BG/Btns/btnAds");
  txtFreeCount = Util::GetChildControl<eng::ui::Text>(&row, "BG/Btns/btnAds/Text");
  // Hidden until Refresh finds free levels to offer. Refresh leaves this button alone for research
  // other than Common, so there it stays hidden.
  if (btnFree) btnFree->gameObject().setActive(false);
  AddClickListeners(this, kListeners);
}

// Binds the row to info and keeps a pointer to it, so info must outlive the binding. The pointer
// is set even when the texts are still current, because Refresh and the click handlers work from
// it.
void UpgradeView::SetData(eng::GameObject& row, UpgradeInfo& info) {
  Init(row);
  upgradeInfo = &info;
  const RefUpgrade& ref = info.refUpgrade;
  // The language is part of the test, so a row that keeps its research still redraws its name and
  // description after a language change.
  if (ref.Index != curUpgradeID || shownLanguage != RefLanguage::CurLang()) {
    curUpgradeID = ref.Index;
    shownLanguage = RefLanguage::CurLang();
    Util::SetTextFormat(txtName, RefLanguage::GetValue(ref.Name));
    Util::SetSprite(imgIcon, ref.Icon, UiSprites::Atlas, false);
    Util::SetTextFormat(txtDesc, RefLanguage::GetValue(ref.Desc), {info.GetProfitStr(1)});
  }
  Refresh();
  Util::SetExpandActive(ItemGO, true);
}

// Hides the row but keeps its research and the drawn texts.
void UpgradeView::ClearData() { Util::SetExpandActive(ItemGO, false); }

// Reads the numbers from the model afresh, so it can be called after any change. It does nothing
// before the first SetData.
void UpgradeView::Refresh() {
  if (!upgradeInfo) return;
  const UpgradeInfo& info = *upgradeInfo;
  const int lv = info.Lv();
  const float progress = info.GetLvProgress();
  canUpgrade = info.CanUpgrade();
  if (txtLv) txtLv->setText(RefLanguage::GetValueParam("LV {0}", {lv}));
  // A full level bar marks the highest level: the finished mark appears and the buy button gives
  // way to it.
  isMax = progress >= 1.0f;
  Util::SetExpandActive(imgOver, isMax);
  if (btnUpgrade) Util::SetExpandActive(&btnUpgrade->gameObject(), !isMax);
  if (imgFill) imgFill->setFillAmount(progress);
  // At level 0 there is no bonus to show yet, so the text is emptied; a reused cell would
  // otherwise keep the text of its former research.
  if (txtFill) txtFill->setText(lv != 0 ? info.GetProfitStr(0) : std::string());
  if (txtCost) txtCost->setText(ToolMgr::Instance().ACNum(info.GetCost(), false, 3));
  Util::SetExpandActive(trBtnUnactive, !canUpgrade);
  Util::SetExpandActive(imgLock, !info.IsUnLock());
  if (info.refUpgrade.UpgradeType != UpgradeType::Common || !btnFree) return;
  const int free = info.CanFreeUpgradeCount();
  Util::SetExpandActive(&btnFree->gameObject(), free > 0);
  if (free > 0 && txtFreeCount) txtFreeCount->setText(RefLanguage::GetValueParam("level+{0}", {free}));
}

// Asks the model again and does not rely on the drawn canUpgrade, which may be older than the
// player's balance. No redraw is needed here, since the window listens for the model's messages.
void UpgradeView::OnUpgradeClick() {
  if (!upgradeInfo || upgradeInfo->UpgradeRefusal() != Refusal::None) return;
  upgradeInfo->Upgrade(false);
}

void UpgradeView::OnFreeClick() {
  // The advertisement plays for a while and the list may give this row another research meanwhile: the
  // level goes to the research pressed, and not past its highest.
  UpgradeInfo* info = upgradeInfo;
  if (!info || info->CanFreeUpgradeCount() < 1) return;
  // The callback holds the research pointer and not the row, so it does not matter if the row is
  // rebound or destroyed in the meantime. The highest level is tested again because it may have
  // been reached by a purchase while the advertisement ran.
  TryShowRewardAD("FreeUpgrade", [info] {
    if (!info->IsMax()) info->Upgrade(true);
  });
}

// ---- Tab --------------------------------------------------------------------------------------------

const ClickListener<UpgradePanelProxy> UpgradePanelProxy::kListeners[] = {
    {&UpgradePanelProxy::btnTitle, &UpgradePanelProxy::OnTitleClick},
};

// Looks up the list parts and hooks the cell callback, without listing anything yet. The tab's
// colour is read here, before the first Show can dull it; read later, the grey could be taken for
// the tab's own colour.
UpgradePanelProxy::UpgradePanelProxy(UpgradeWindow& owner, eng::GameObject& panel, UpgradeType type,
                                     eng::ui::Button* tab)
    : window(&owner), itemGO(&panel), upgradeType(type), btnTitle(tab) {
  circularScroll = Util::GetChildControl<eng::ui::RecyclingList>(&panel, "panel");
  SR = Util::GetChildControl<eng::ui::ScrollArea>(&panel, "panel");
  rowTemplate = panel.find("panel/upgrades/upgrade");
  if (btnTitle)
    if (const eng::ui::Graphic* look = btnTitle->target()) titleColor = look->color();
  if (!circularScroll || !SR || !rowTemplate) {
    eng::log::error("UpgradePanelProxy: " + panel.name() + " lacks its list (panel, panel/upgrades/upgrade); "
                    "its research is not listed");
    return;
  }
  circularScroll->setTemplate(rowTemplate);
  // The callback captures this, so the panel must stay at its address while the list can call it;
  // the deleted copy operations help to keep that so.
  circularScroll->setFill([this](eng::GameObject& cell, int number) { ScrollCallBack(cell, number); });
  // The row in the template is a pattern for the copies and must not show as an extra row.
  rowTemplate->setActive(false);
}

// The routine resumes into this object, so it may not outlive it.
UpgradePanelProxy::~UpgradePanelProxy() { StopScrollRoutine(); }

// infoList is replaced before setCount, because filling the cells reads it through ScrollCallBack.
void UpgradePanelProxy::SetData() {
  infoList = UpgradeMgr::Instance().GetTypeList(upgradeType);
  AddClickListeners(this, kListeners);
  if (!circularScroll) return;
  // Filling the count redraws every row shown.
  circularScroll->setCount(static_cast<int>(infoList.size()));
  // A routine left from an earlier call is dropped first, so that at most one is waiting to scroll
  // this list.
  StopScrollRoutine();
  scrollRoutine = CoDelegator::Coroutine(ScrollToTopOnceLaidOut());
}

void UpgradePanelProxy::ClearData() {
  RemoveClickListeners(this, kListeners);
  StopScrollRoutine();
}

// May be called when nothing is running. The runner is asked for only if it still exists, as this
// is also reached from the destructor; the handle is cleared in either case.
void UpgradePanelProxy::StopScrollRoutine() {
  if (scrollRoutine && CoDelegator::HasInstance()) CoDelegator::StopCoroutineEx(scrollRoutine);
  scrollRoutine = {};
}

// Row numbers start at 1 and the vector at 0, so row 3 shows infoList[2]. A number outside the
// list leaves the cell untouched.
void UpgradePanelProxy::ScrollCallBack(eng::GameObject& cell, int ID) {
  if (ID < 1 || ID > static_cast<int>(infoList.size())) return;
  // Named after the place it shows, "upgrade (3)" for the third research, so that it can be told apart.
  cell.setName(rowTemplate->name() + " (" + std::to_string(ID) + ")");
  // The view is added on a cell's first use and found again later, so its cached controls and last
  // drawn research survive recycling.
  Util::AddMissingComponent<UpgradeView>(cell).SetData(cell, *infoList[static_cast<std::size_t>(ID - 1)]);
}

// Goes through the window and not straight to Show, because the other tab has to be hidden in the
// same step.
void UpgradePanelProxy::OnTitleClick() { window->ChangeUpgradeType(upgradeType); }

void UpgradePanelProxy::Show(UpgradeType current) {
  const bool chosen = current == upgradeType;
  Util::SetExpandActive(itemGO, chosen);
  if (btnTitle)
    if (eng::ui::Graphic* look = btnTitle->target()) look->setColor(chosen ? titleColor : kTabNotChosen);
}

void UpgradePanelProxy::RefreshList() {
  if (circularScroll) circularScroll->refreshVisible();
}

// Needs two checks in a row that find the panel shown. If it is shown from the start, the first
// resume sets shownLastFrame and the second leaves the loop; being hidden in between starts the
// count again.
eng::Routine UpgradePanelProxy::ScrollToTopOnceLaidOut() {
  // Places are given while a frame is drawn: the list must have been shown through one drawn frame, and a
  // hidden tab waits until it is chosen.
  bool shownLastFrame = false;
  for (;;) {
    co_await eng::NextFrame{};
    const bool shown = itemGO->activeInHierarchy();
    if (shown && shownLastFrame) break;
    shownLastFrame = shown;
  }
  // The handle is cleared before the routine ends, so a later StopScrollRoutine does not try to
  // stop one that has finished.
  scrollRoutine = {};
  circularScroll->scrollToTop();
}

// ---- Window -----------------------------------------------------------------------------------------

const ClickListener<UpgradeWindow> UpgradeWindow::kListeners[] = {
    {&UpgradeWindow::btnClose, &UpgradeWindow::OnCloseClick},
};

// A missing panel gives null and the other tab still works, which is why the panels are tested
// before use throughout the window. A missing tab button is passed on as null.
std::unique_ptr<UpgradePanelProxy> UpgradeWindow::InitProxy(const char* panelPath, const char* tabPath,
                                                             UpgradeType type) {
  eng::GameObject* panel = gameObject().find(panelPath);
  if (!panel) {
    eng::log::error("UpgradeWindow: the template has no " + std::string(panelPath) + "; that tab is left out");
    return nullptr;
  }
  return std::make_unique<UpgradePanelProxy>(*this, *panel, type,
                                             Util::GetChildControl<eng::ui::Button>(&gameObject(), tabPath));
}

void UpgradeWindow::InitCtrl() {
  btnClose = Util::GetChildControl<eng::ui::Button>(&gameObject(), "Root/BG/btnClose");
  common = InitProxy("Root/BG/Common", "Root/BG/btnCommon", UpgradeType::Common);
  epic = InitProxy("Root/BG/Epic", "Root/BG/btnEpic", UpgradeType::Epic);
}

// A value other than Common gives the Epic panel. The result is null when the template lacked that
// panel.
UpgradePanelProxy* UpgradeWindow::Panel(UpgradeType type) const {
  return type == UpgradeType::Common ? common.get() : epic.get();
}

// upgradeType still holds the tab from the last opening. The hidden tab is filled as well, so
// switching later only changes what is visible.
void UpgradeWindow::OnPreOpen() {
  for (UpgradePanelProxy* panel : {common.get(), epic.get()})
    if (panel) panel->Show(upgradeType);
  for (UpgradePanelProxy* panel : {common.get(), epic.get()})
    if (panel) panel->SetData();
}

// Stops the pending scrolls and removes the tab listeners that SetData added, so the next opening
// starts without leftovers.
void UpgradeWindow::OnClose() {
  BaseWindow::OnClose();
  for (UpgradePanelProxy* panel : {common.get(), epic.get()})
    if (panel) panel->ClearData();
}

// Counterpart of ClearMsg: the close button and the three messages are hooked up here and released
// there together.
void UpgradeWindow::InitMsg() {
  AddClickListeners(this, kListeners);
  m_msgs.Listen(this, {
      {SendType::GoldChange, &UpgradeWindow::OnGoldChange},
      {SendType::DiamondChange, &UpgradeWindow::OnDiamondChange},
      {SendType::ResearchRefresh, &UpgradeWindow::OnResearchRefresh},
  });
}

void UpgradeWindow::ClearMsg() {
  RemoveClickListeners(this, kListeners);
  m_msgs.Clear();
}

// Switching leaves both lists as they are, so each tab keeps its scroll position while the window
// is open.
void UpgradeWindow::ChangeUpgradeType(UpgradeType type) {
  if (type == upgradeType) return;
  upgradeType = type;
  for (UpgradePanelProxy* panel : {common.get(), epic.get()})
    if (panel) panel->Show(upgradeType);
}

void UpgradeWindow::OnCloseClick() { CloseWindow(); }

// The rows see the new language as they are drawn again.
void UpgradeWindow::RefreshTexts() {
  for (UpgradePanelProxy* panel : {common.get(), epic.get()})
    if (panel) panel->RefreshList();
}

// Cash pays for Common research alone, so the Epic rows need no redraw.
void UpgradeWindow::OnGoldChange(MsgArgs&) {
  if (common) common->RefreshList();
}

// Likewise diamonds affect what the Epic rows can buy.
void UpgradeWindow::OnDiamondChange(MsgArgs&) {
  if (epic) epic->RefreshList();
}

// A research change can alter levels and prices in either tab, so both are redrawn, the hidden one
// included.
void UpgradeWindow::OnResearchRefresh(MsgArgs&) {
  for (UpgradePanelProxy* panel : {common.get(), epic.get()})
    if (panel) panel->RefreshList();
}
