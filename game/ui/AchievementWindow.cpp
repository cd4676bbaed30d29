/*
 * Lists the achievements that AchievementMgr supplies and lets the player collect them. OnOpen
 * stores the list and sets its length, and the recycling list calls FillCell for its cells, which
 * hands each AchievementView its data. A click on a row asks the model for a refusal, completes
 * the achievement and calls the window's ShowComplete, which opens the panel and redraws the rows.
 * A row's texts are rebuilt only for a new row or language, while its progress is redrawn each
 * time.
 */
#include "game/ui/AchievementWindow.h"

#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/data/RefTables.h"
#include "game/features/AchievementMgr.h"
#include "game/services/AdManager.h"
#include "game/ui/MsgTipWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <string>

namespace {

// Shared by the rows and the completion panel. The text itself is the key given to
// RefLanguage::GetValue; {0} is the translated factory type and {1} the profit.
constexpr std::string_view kRewardText = "Reward: {0} profit X{1}";

} // namespace

// ---- Row ------------------------------------------------------------------------------------------

const ClickListener<AchievementView> AchievementView::kListeners[] = {
    {&AchievementView::btnComplete, &AchievementView::OnCompleteClick},
};

void AchievementView::Init() {
  // SetData calls this on every fill of a recycled cell; without the guard the click listener
  // would be added each time.
  if (initDone) return;
  initDone = true;
  const eng::GameObject* go = &gameObject();
  txtReward = Util::GetChildControl<eng::ui::Text>(go, "BG/Top/txtReward");
  txtDesc = Util::GetChildControl<eng::ui::Text>(go, "BG/txtDesc");
  txtFill = Util::GetChildControl<eng::ui::Text>(go, "BG/fillBg/Text");
  imgFill = Util::GetChildControl<eng::ui::Image>(go, "BG/fillBg/fill");
  imgComplete = go->find("BG/imgComplete");
  btnComplete = Util::GetChildControl<eng::ui::Button>(go, "BG/btnGet");
  unActive = go->find("BG/btnGet/unActive");
  // Comes last because the listener table refers to btnComplete, which must have been found by
  // then.
  AddClickListeners(this, kListeners);
}

void AchievementView::SetData(AchievementData* item) {
  Init();
  data = item;
  // No data hides the cell, which is how an ID outside the list is drawn.
  if (!data) return ClearData();
  const RefAchievement& row = *data->refAchievement;
  // Formatting is skipped when the cell already shows this row in this language.
  if (row.Index != achievementID || shownLanguage != RefLanguage::CurLang()) {
    achievementID = row.Index;
    shownLanguage = RefLanguage::CurLang();
    // The factory type is found through two tables: the row's world gives its starting factory,
    // and that factory's map row gives the type.
    if (const RefWorld* world = RefWorld::cacheMap.find(row.WorldID))
      if (const RefMap* map = RefMap::cacheMap.find(world->StartFactory)) factoryType = map->FactoryType;
    Util::SetTextFormat(txtReward, RefLanguage::GetValue(kRewardText),
                        {RefLanguage::GetValue(EnumName(factoryType)), row.Profit});
    Util::SetTextFormat(txtDesc, RefLanguage::GetValue(row.Desc), {data->GetCondition()});
  }
  // Outside the test above, since the count and state can change while the row stays the same.
  Refresh();
  Util::SetExpandActive(&gameObject(), true);
}

void AchievementView::Refresh() {
  if (!data) return;
  const int condition = data->GetCondition();
  const bool doing = data->State() == AchievementState::Doing;
  // A count of 3 with a condition of 10 shows "3/10" and a bar filled to 0.3.
  if (txtFill) txtFill->setText(std::to_string(data->CurValue()) + "/" + std::to_string(condition));
  // A condition of 0 is met from the start: its bar is full.
  if (imgFill) imgFill->setFillAmount(condition > 0 ? static_cast<float>(data->CurValue()) / static_cast<float>(condition) : 1.0f);
  Util::SetExpandActive(imgComplete, data->State() == AchievementState::Complete);
  // The button shows only in the Doing state; unActive, placed under it, marks an achievement that
  // cannot be completed yet.
  if (btnComplete) Util::SetExpandActive(&btnComplete->gameObject(), doing);
  Util::SetExpandActive(unActive, !data->CanComplete());
}

void AchievementView::OnCompleteClick() {
  if (!data) return;
  // The button can be clicked before the condition is met, so the model decides here and its
  // reason is shown.
  if (const Refusal refusal = data->ClaimRefusal(); refusal != Refusal::None) {
    MsgTipWindow::ShowRefusal("This achievement", refusal);
    return;
  }
  // Completed first, because ShowComplete redraws the rows and they should show the new state.
  data->Complete();
  if (AchievementWindow* window = AchievementWindow::Instance()) window->ShowComplete(factoryType, data->refAchievement->Profit);
}

// achievementID and shownLanguage are kept, so the same row can return without its texts being
// rebuilt.
void AchievementView::ClearData() {
  data = nullptr;
  Util::SetExpandActive(&gameObject(), false);
}

// ---- Window ---------------------------------------------------------------------------------------

const ClickListener<AchievementWindow> AchievementWindow::kListeners[] = {
    {&AchievementWindow::btnClose, &AchievementWindow::OnCloseClick},
    {&AchievementWindow::btnOK, &AchievementWindow::OnOKClick},
};

void AchievementWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnClose");
  achievementTemplate = root->find("Root/BG/achievementBg/Scroll/achievements/achievement");
  circularScroll = Util::GetChildControl<eng::ui::RecyclingList>(root, "Root/BG/achievementBg/Scroll");
  SR = Util::GetChildControl<eng::ui::ScrollArea>(root, "Root/BG/achievementBg/Scroll");
  completePanel = root->find("Root/Complete");
  txtTip = Util::GetChildControl<eng::ui::Text>(root, "Root/Complete/txtTip");
  btnOK = Util::GetChildControl<eng::ui::Button>(root, "Root/Complete/btnOK");
  if (achievementTemplate) achievementTemplate->setActive(false);
  Util::SetExpandActive(completePanel, false);
  // With a part missing, circularScroll is set to null, which the other methods test before using
  // the list. The completion panel does not depend on it.
  if (!circularScroll || !SR || !achievementTemplate) {
    eng::log::error("AchievementWindow: the template lacks its scrolled list at Root/BG/achievementBg/Scroll; "
                    "no achievement is listed");
    circularScroll = nullptr;
    return;
  }
  circularScroll->setTemplate(achievementTemplate);
  // The function holds a plain pointer to this window, so it must not be called after the window
  // is gone.
  circularScroll->setFill([this](eng::GameObject& cell, int ID) { FillCell(cell, ID); });
}

// InitMsg and ClearMsg use the same table, so the listeners removed are those that were added.
void AchievementWindow::InitMsg() { AddClickListeners(this, kListeners); }
void AchievementWindow::ClearMsg() { RemoveClickListeners(this, kListeners); }

void AchievementWindow::OnOpen() {
  // Stored before setCount, as FillCell reads the rows from dataList. The window keeps plain
  // pointers and does not own the data.
  dataList = AchievementMgr::Instance().GetDataList();
  if (!circularScroll) return;
  circularScroll->setCount(static_cast<int>(dataList.size()));
  circularScroll->refreshVisible();
  startRoutine(ScrollToTopNextFrame(), "ScrollToTop");
}

eng::Routine AchievementWindow::ScrollToTopNextFrame() {
  co_await eng::NextFrame{};
  if (circularScroll) circularScroll->scrollToTop();
}

void AchievementWindow::FillCell(eng::GameObject& cell, int ID) {
  // Each cell is named after the row it shows: "achievement (3)".
  cell.setName(achievementTemplate->name() + " (" + std::to_string(ID) + ")");
  AchievementView& view = Util::AddMissingComponent<AchievementView>(cell);
  // IDs start at 1: ID 3 shows dataList[2], while ID 0 or one past the size passes nullptr.
  view.SetData(ID >= 1 && ID <= static_cast<int>(dataList.size()) ? dataList[static_cast<std::size_t>(ID - 1)] : nullptr);
}

void AchievementWindow::ShowComplete(::FactoryType factoryType, float profit) {
  // Kept so that RefreshTexts can write the panel's text again in another language.
  completeType = factoryType;
  completeProfit = profit;
  ShowCompleteText();
  Util::SetExpandActive(completePanel, true);
  if (circularScroll) circularScroll->refreshVisible();
}

void AchievementWindow::ShowCompleteText() {
  Util::SetTextFormat(txtTip, RefLanguage::GetValue(kRewardText),
                      {RefLanguage::GetValue(EnumName(completeType)), completeProfit});
}

// The cells see the new language as they are drawn again.
void AchievementWindow::RefreshTexts() {
  // Rewritten even while the panel is hidden, from the type and profit stored last.
  ShowCompleteText();
  if (circularScroll) circularScroll->refreshVisible();
}

void AchievementWindow::OnCloseClick() { CloseWindow(); }

void AchievementWindow::OnOKClick() {
  // Only the panel goes away; the window with its list stays open.
  Util::SetExpandActive(completePanel, false);
  VexaGames::AdManager::Instance().ShowInterstitialAD();
}
