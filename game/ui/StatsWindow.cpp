/*
 * Lists the statistics by copying a hidden row template once per line and then rewriting the texts
 * of those copies. Refresh does all the work and can be repeated at will: it runs on opening, on a
 * change of texts and after each message subscribed to in InitMsg. Values and their order come
 * from StatsMgr; the window stores only pointers to the text controls.
 */
#include "game/ui/StatsWindow.h"

#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/features/StatsMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Widgets.h"

#include <string>

const ClickListener<StatsWindow> StatsWindow::kListeners[] = {
    {&StatsWindow::btnClose, &StatsWindow::OnCloseClick},
};

void StatsWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnClose");
  rowTemplate = root->find("Root/BG/List/row");
  if (!rowTemplate) {
    eng::log::error("StatsWindow: the template has no Root/BG/List/row; no statistic is listed");
    return;
  }
  // The template stays hidden as the source for copies; without it Refresh returns at once.
  rowTemplate->setActive(false);
}

void StatsWindow::Refresh() {
  if (!rowTemplate) return;
  const std::vector<StatsMgr::Line> lines = StatsMgr::Instance().Lines();
  // Rows are made only for the shortfall, so the first refresh creates them and later ones reuse
  // them.
  while (rows.size() < lines.size()) {
    eng::GameObject& copy = eng::GameObject::instantiate(*rowTemplate, rowTemplate->transform().parent());
    // The size is read before the new row is added: with two rows present, the copy's name ends in
    // "(3)".
    copy.setName(rowTemplate->name() + " (" + std::to_string(rows.size() + 1) + ")");
    // The copy is taken from an inactive template, so it has to be switched on.
    copy.setActive(true);
    rows.push_back({Util::GetChildControl<eng::ui::Text>(&copy, "txtName"),
                    Util::GetChildControl<eng::ui::Text>(&copy, "txtValue")});
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (rows[i].name) rows[i].name->setText(RefLanguage::GetValue(lines[i].name));
    // Comparing first leaves unchanged values alone, since one message refreshes every line though
    // few may differ.
    if (rows[i].value && rows[i].value->text() != lines[i].value) rows[i].value->setText(lines[i].value);
  }
}

// Every message after which a statistic may have changed; the manager, registered at start, has counted it.
void StatsWindow::InitMsg() {
  AddClickListeners(this, kListeners);
  m_msgs.Listen(this, {
      {SendType::MissionValueAdd, &StatsWindow::OnStatsChange},
      {SendType::AddAchievement, &StatsWindow::OnStatsChange},
      {SendType::UnlockFloorSuccess, &StatsWindow::OnStatsChange},
      {SendType::FloorPrestigeUpgrade, &StatsWindow::OnStatsChange},
      {SendType::TrySetTotalSecondIncome, &StatsWindow::OnStatsChange},
      {SendType::ResearchRefresh, &StatsWindow::OnStatsChange},
      {SendType::CEOUpgrade, &StatsWindow::OnStatsChange},
      {SendType::AchievementProfitChange, &StatsWindow::OnStatsChange},
      {SendType::GoldChange, &StatsWindow::OnStatsChange},
      {SendType::DiamondChange, &StatsWindow::OnStatsChange},
  });
}

void StatsWindow::ClearMsg() {
  RemoveClickListeners(this, kListeners);
  m_msgs.Clear();
}

void StatsWindow::OnCloseClick() { CloseWindow(); }

void StatsWindow::OnStatsChange(MsgArgs&) { Refresh(); }
