/*
 * Fills the CEO list and the single-CEO window from the model and passes hire and level-up clicks
 * on to it. Each click first asks the model for a Refusal; None lets the action through, anything
 * else goes to ShowRefusal. CEOWindow redraws its rows when a CEOUpgrade message arrives, while
 * CEOUpgradeWindow has no such subscription and redraws itself after a level-up. Both windows
 * attach their click listeners in InitMsg and detach them in ClearMsg, so repeated opening does
 * not pile up handlers.
 */
#include "game/ui/CEOWindow.h"

#include "game/core/ToolMgr.h"
#include "game/core/UiSprites.h"
#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/features/MsgTip.h"
#include "game/model/CEOMgr.h"
#include "game/ui/GridRows.h"
#include "game/ui/MsgTipWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

namespace {

// What a refused hire or level-up tells the player. A button the player cannot reach (an unhired CEO's,
// one at the top level) has nothing to say.
void ShowRefusal(Refusal refusal) {
  if (refusal == Refusal::NotEnoughDiamonds) MsgTipWindow::ShowTip("Not much diamonds");
  else if (refusal == Refusal::NothingToGrant) MsgTipWindow::ShowTip("No CEO left to hire");
}

std::string Short(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }

} // namespace

// The amount grows linearly with the level. An Add of 0.05 at level 2 gives 0.1, which times 100
// becomes "+10"; AwayTime skips the factor, so an Add of 2 at level 2 stays "+4". A negative
// amount brings its own minus sign, and at level 0 the amount is zero.
std::string CEOSkillText(const CEOInfo& info) {
  std::string text;
  for (const RefCEOSkill* skill : info.skillList) {
    float value = skill->Add * static_cast<float>(info.Lv());
    if (skill->CEOSkillType != CEOSkillType::AwayTime) value *= 100.0f;
    const std::string amount = (value >= 0.0f ? "+" : "") + eng::text::toString(value);
    if (!text.empty()) text += "\n";
    text += MsgTip::Format(skill->Desc, {amount});
  }
  return text;
}

// ---- Row --------------------------------------------------------------------------------------------

const ClickListener<CEOView> CEOView::kListeners[] = {
    {&CEOView::btnUpgrade, &CEOView::OnUpgradeClick},
};

// The listener is attached once for the life of the row, unlike those of the windows, because rows
// are kept and reused rather than rebuilt.
CEOView::CEOView(eng::GameObject& row)
    : go(&row), imgIcon(Util::GetChildControl<eng::ui::Image>(&row, "BG/icon")),
      txtLv(Util::GetChildControl<eng::ui::Text>(&row, "BG/Text")),
      txtTitle(Util::GetChildControl<eng::ui::Text>(&row, "BG/Text (1)")),
      txtDesc(Util::GetChildControl<eng::ui::Text>(&row, "BG/Text (2)")),
      txtCost(Util::GetChildControl<eng::ui::Text>(&row, "BG/btnCollect/txtCount")),
      btnUpgrade(Util::GetChildControl<eng::ui::Button>(&row, "BG/btnCollect")), imgLock(row.find("unactive")) {
  AddClickListeners(this, kListeners);
}

// The row keeps a pointer to the CEO, not a copy, so Refresh and the upgrade click read the
// model's present state.
void CEOView::SetData(CEOInfo& info) {
  ceoInfo = &info;
  Util::SetSprite(imgIcon, info.GetCEOIcon(), UiSprites::Atlas, false);
  Util::SetExpandActive(go, true);
  Refresh();
}

void CEOView::Clear() { Util::SetExpandActive(go, false); }

void CEOView::Refresh() {
  if (!ceoInfo) return;
  const int lv = ceoInfo->Lv();
  if (txtLv) txtLv->setText(RefLanguage::GetValueParam("Lv {0}", {lv}));
  if (txtTitle) txtTitle->setText(RefLanguage::GetValue(ceoInfo->GetName()));
  if (txtDesc) txtDesc->setText(CEOSkillText(*ceoInfo));
  if (txtCost) txtCost->setText(Short(ceoInfo->GetCost()));
  // The level-up button appears from level 1 up to the level before the top. An unhired CEO shows
  // the lock instead, and one at the top level shows neither.
  if (btnUpgrade) Util::SetExpandActive(&btnUpgrade->gameObject(), lv > 0 && !ceoInfo->IsMax());
  Util::SetExpandActive(imgLock, lv <= 0);
}

void CEOView::OnUpgradeClick() {
  if (!ceoInfo) return;
  if (const Refusal refusal = ceoInfo->UpgradeRefusal(); refusal != Refusal::None) return ShowRefusal(refusal);
  // The row does not redraw itself here; it gets its new level when the window handles CEOUpgrade
  // and calls SetData again.
  ceoInfo->Upgrade(false);
}

// ---- List -------------------------------------------------------------------------------------------

const ClickListener<CEOWindow> CEOWindow::kListeners[] = {
    {&CEOWindow::btnClose, &CEOWindow::OnCloseClick},
    {&CEOWindow::btnHire, &CEOWindow::OnHireClick},
};

// Without a row template the function returns early, after the close and hire controls have been
// looked up, so the window still works without its list. RefreshList tests rowTemplate for the
// same reason.
void CEOWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnClose");
  hire = root->find("Root/BG/hire");
  txtHireCost = Util::GetChildControl<eng::ui::Text>(hire, "btnHire/txtCount");
  btnHire = Util::GetChildControl<eng::ui::Button>(hire, "btnHire");
  rowTemplate = root->find("Root/BG/CEOBG/CEOS/CEO");
  if (!rowTemplate) {
    eng::log::error("CEOWindow: the template has no Root/BG/CEOBG/CEOS/CEO; no CEO is listed");
    return;
  }
  // Hidden for good: it serves as the source of the clones, and SetData makes each clone visible.
  rowTemplate->setActive(false);
  eng::GameObject& rows = rowTemplate->transform().parent()->gameObject();
  rowsRect = rows.getComponent<eng::ui::UiTransform>();
  rowsGrid = rows.getComponent<eng::ui::GridLayout>();
}

// Unlike the HUD strip, this lists unhired CEOs too. Rows are created only when the table has more
// CEOs than there are views, so later refreshes refill the existing ones.
void CEOWindow::RefreshList() {
  CEOMgr& ceos = CEOMgr::Instance();
  if (rowTemplate) {
    std::size_t shown = 0;
    for (CEOInfo& info : ceos.infoList) {
      if (shown == viewList.size()) {
        eng::GameObject& copy = eng::GameObject::instantiate(*rowTemplate, rowTemplate->transform().parent());
        copy.setName(rowTemplate->name() + " (" + std::to_string(shown + 1) + ")");  // "CEO (1)", in table order
        // The row's click listener holds the view's address, so the view lives behind a unique_ptr
        // and stays put when the vector reallocates.
        viewList.push_back(std::make_unique<CEOView>(copy));
      }
      viewList[shown++]->SetData(info);
    }
    // Views beyond the table's present length are hidden but kept for reuse.
    for (std::size_t i = shown; i < viewList.size(); ++i) viewList[i]->Clear();
    FitGridRows(rowsRect, rowsGrid, static_cast<int>(shown));
  }
  Util::SetExpandActive(hire, ceos.HasCEOLock());
  // The first hire is free: the price is taken before the count of hires grows.
  const double price = ceos.GetHireCost(0);
  // A price below 1 reads "Free"; from 1 upwards the shortened number is shown.
  if (txtHireCost) txtHireCost->setText(price < 1.0 ? RefLanguage::GetValue("Free") : Short(price));
}

void CEOWindow::InitMsg() {
  AddClickListeners(this, kListeners);
  m_msgs.Listen(this, {{SendType::CEOUpgrade, &CEOWindow::OnCEOUpgrade}});
}

void CEOWindow::ClearMsg() {
  RemoveClickListeners(this, kListeners);
  m_msgs.Clear();
}

void CEOWindow::OnCloseClick() { CloseWindow(); }

void CEOWindow::OnHireClick() {
  CEOMgr& ceos = CEOMgr::Instance();
  if (const Refusal refusal = ceos.HireRefusal(); refusal != Refusal::None) return ShowRefusal(refusal);
  // No refresh follows here: the rows, the hire area and the price are redrawn by OnCEOUpgrade.
  ceos.RandomHire(false);
}

void CEOWindow::OnCEOUpgrade(MsgArgs&) { RefreshList(); }

// ---- One CEO ----------------------------------------------------------------------------------------

const ClickListener<CEOUpgradeWindow> CEOUpgradeWindow::kListeners[] = {
    {&CEOUpgradeWindow::btnClose, &CEOUpgradeWindow::OnCloseClick},
    {&CEOUpgradeWindow::btnHire, &CEOUpgradeWindow::OnHireClick},
};

void CEOUpgradeWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnClose");
  txtTitle = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/title");
  imgIcon = Util::GetChildControl<eng::ui::Image>(root, "Root/BG/icon");
  txtDesc = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/Text (1)");
  txtSkillDesc = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/Text (2)");
  btnHire = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnHire");
  txtCost = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/btnHire/txtCount");
}

// Called after the window has opened, so on a reopening the previous CEO stays in ceoInfo until
// this call replaces it.
void CEOUpgradeWindow::SetData(CEOInfo& info) {
  ceoInfo = &info;
  Refresh();
}

void CEOUpgradeWindow::Refresh() {
  // A language change can call Refresh before a CEO was handed over; there is nothing to draw
  // then.
  if (!ceoInfo) return;
  if (txtTitle) txtTitle->setText(RefLanguage::GetValue(ceoInfo->GetName()));
  Util::SetSprite(imgIcon, ceoInfo->GetCEOIcon(), UiSprites::Atlas, false);
  if (txtDesc) txtDesc->setText(RefLanguage::GetValue(ceoInfo->refCEO.Desc));
  if (txtSkillDesc) txtSkillDesc->setText(CEOSkillText(*ceoInfo));
  const bool top = ceoInfo->IsMax();
  if (txtCost) txtCost->setText(top ? RefLanguage::GetValue("Max") : Short(ceoInfo->GetCost()));
  // At the top level there is no further level to buy, so the button goes away.
  if (btnHire) Util::SetExpandActive(&btnHire->gameObject(), !top);
}

void CEOUpgradeWindow::InitMsg() { AddClickListeners(this, kListeners); }
void CEOUpgradeWindow::ClearMsg() { RemoveClickListeners(this, kListeners); }

void CEOUpgradeWindow::OnCloseClick() { CloseWindow(); }

void CEOUpgradeWindow::OnHireClick() {
  // A repeat of the condition that hides the button, so that a click without a CEO or at the top
  // level ends here without reaching the model.
  if (!ceoInfo || ceoInfo->IsMax()) return;
  if (const Refusal refusal = ceoInfo->UpgradeRefusal(); refusal != Refusal::None) return ShowRefusal(refusal);
  ceoInfo->Upgrade(false);
  // Shows the new level's skills and price, and hides the button if that level was the top one.
  Refresh();
}
