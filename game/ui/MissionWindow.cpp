/*
 * Binds MissionMgr's slots to rows by position and turns a MissionComplete message into a slide in
 * two stages. The handler sets inAnim and sends the matching card out; while the flag stands,
 * RefreshList returns at once, so a progress message cannot rebind a row under its departing card.
 * When the tween ends the row calls SlideOutDone, which clears the flag and lists again, and
 * SetData then brings the card back in with the slot's current mission.
 */
#include "game/ui/MissionWindow.h"

#include "game/core/Util.h"
#include "game/features/MissionMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/ui/MsgTipWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <string>

// ---- Row ------------------------------------------------------------------------------------------

const ClickListener<MissionView> MissionView::kListeners[] = {
    {&MissionView::btnComplete, &MissionView::OnCompleteClick},
};

MissionView::MissionView(MissionWindow& owner, eng::GameObject& go)
    : window(&owner), itemGO(&go), bg(Util::GetChildControl<eng::ui::UiTransform>(&go, "BG")),
      txtDesc(Util::GetChildControl<eng::ui::Text>(&go, "BG/Text")),
      imgFill(Util::GetChildControl<eng::ui::Image>(&go, "BG/fillBg/fill")),
      txtReward(Util::GetChildControl<eng::ui::Text>(&go, "BG/btnCollect/txtCount")),
      imgBtnLock(go.find("BG/btnCollect/btnCollectUnactive")),
      btnComplete(Util::GetChildControl<eng::ui::Button>(&go, "BG/btnCollect")) {}

// refreshX is used up here, so one collection gives one slide in, from -750 to 0. Any other call
// centres the card, except while it is still sliding in: progress messages can rebind the row
// during that half second and must not snap it into place.
void MissionView::SetData(MissionInfo& info) {
  if (refreshX) {
    refreshX = false;
    Slide(-offsetBgX, 0.0f, false);
  } else if (bg && !Sliding()) {
    bg->setAnchoredPosition({0.0f, 0.0f});
  }
  missionInfo = &info;
  Refresh();
  AddClickListeners(this, kListeners);
  Util::SetExpandActive(itemGO, info.MissionType() != MissionType::Null);
}

// Returns early on a row without a mission, because RefreshTexts also walks the rows that
// ClearData has emptied.
void MissionView::Refresh() {
  if (!missionInfo) return;
  const MissionInfo& info = *missionInfo;
  if (txtDesc) txtDesc->setText(info.DescText());
  if (txtReward) txtReward->setText(std::to_string(info.Reward()));
  // An empty slot has no target: its bar stays empty.
  if (imgFill) imgFill->setFillAmount(info.TargetValue() > 0.0 ? static_cast<float>(info.CurValue() / info.TargetValue()) : 0.0f);
  Util::SetExpandActive(imgBtnLock, !info.CanComplete());
}

void MissionView::OnCompleteClick() {
  if (Sliding() || !missionInfo) return;
  if (const Refusal refusal = missionInfo->ClaimRefusal(); refusal != Refusal::None) {
    MsgTipWindow::ShowRefusal("This mission", refusal);
    return;
  }
  // Sent before CompleteMission, so the amount that flies is read while missionInfo still
  // describes the mission being collected.
  Send::SendMsg(SendType::ShowFlyCoin, {std::any(CurrencyType::Diamond), std::any(btnComplete->transform().position()),
                                        std::any(missionInfo->Reward())});
  missionInfo->CompleteMission();
}

// Called on each row; the one whose mission has this index moves. refreshX is set before Slide
// because a row without a card finishes inside that call, which leads straight back to SetData.
// The slide starts from the card's present x, so a card caught partway in does not jump.
void MissionView::CheckComplete(int index) {
  if (!missionInfo || missionInfo->MissionIndex != index) return;
  refreshX = true;
  Slide(bg ? bg->anchoredPosition().x : 0.0f, offsetBgX, true);
}

void MissionView::Slide(float fromX, float toX, bool slidingOut) {
  // Stops the previous tween first, so that two never drive the same card.
  tweener.kill();
  if (!bg) {
    // A row without its card has nothing to slide: it is done at once.
    if (slidingOut) window->SlideOutDone();
    return;
  }
  bg->setAnchoredPosition({fromX, 0.0f});
  tweener = eng::tw::anchorPosX(*bg, toX, SLIDE_TIME).unscaled().onComplete([this, slidingOut] {
    // The handle is emptied before the callback: SlideOutDone leads through RefreshList and
    // SetData into a new Slide on this same row, and emptying it afterwards would wipe the tween
    // just stored.
    tweener = {};
    if (slidingOut) window->SlideOutDone();
  });
}

void MissionView::ClearData() {
  RemoveClickListeners(this, kListeners);
  missionInfo = nullptr;
  Util::SetExpandActive(itemGO, false);
}

// ---- Window ---------------------------------------------------------------------------------------

const ClickListener<MissionWindow> MissionWindow::kListeners[] = {
    {&MissionWindow::btnClose, &MissionWindow::OnCloseClick},
};

void MissionWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnClose");
  missionTemplate = root->find("Root/BG/missions/mission");
  if (missionTemplate) missionTemplate->setActive(false);
  else eng::log::error("MissionWindow: the template has no Root/BG/missions/mission; no mission is listed");
}

void MissionWindow::InitMsg() {
  AddClickListeners(this, kListeners);
  m_msgs.Listen(this, {
      {SendType::MissionValueChange, &MissionWindow::OnMissionValueChange},
      {SendType::MissionComplete, &MissionWindow::OnMissionComplete},
  });
}

void MissionWindow::ClearMsg() {
  RemoveClickListeners(this, kListeners);
  m_msgs.Clear();
}

// Rows are only ever appended, so i meets viewList.size() exactly when one is lacking. With 2 rows
// and 3 slots, i = 2 makes "mission (3)"; with 3 rows and 2 slots, the last loop clears row 2 and
// keeps it for later.
void MissionWindow::RefreshList() {
  if (inAnim || !missionTemplate) return;
  const auto& slots = MissionMgr::Instance().CurMissionList;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i == viewList.size()) {
      eng::GameObject& row = eng::GameObject::instantiate(*missionTemplate, missionTemplate->transform().parent());
      row.setName(missionTemplate->name() + " (" + std::to_string(i + 1) + ")");  // "mission (1)", in slot order
      viewList.push_back(std::make_unique<MissionView>(*this, row));
    }
    viewList[i]->SetData(*slots[i]);
  }
  for (std::size_t i = slots.size(); i < viewList.size(); ++i) viewList[i]->ClearData();
}

void MissionWindow::SlideOutDone() {
  inAnim = false;
  RefreshList();
}

void MissionWindow::RefreshTexts() {
  for (const auto& view : viewList) view->Refresh();
}

void MissionWindow::OnCloseClick() {
  if (!inAnim) CloseWindow();
}

void MissionWindow::OnMissionValueChange(MsgArgs&) { RefreshList(); }

void MissionWindow::OnMissionComplete(MsgArgs& args) {
  const int* index = MsgArg<int>(args, 0, "MissionWindow.OnMissionComplete");
  if (!index) return;
  // A slot no row shows has no card to slide out, so the list is not held back for it.
  const bool shown = std::any_of(viewList.begin(), viewList.end(), [index](const auto& view) {
    return view->Info() && view->Info()->MissionIndex == *index;
  });
  if (!shown) return;
  // Set before the rows are told: a row without a card calls SlideOutDone at once, and setting the
  // flag after that would leave the list and the close button locked.
  inAnim = true;
  for (const auto& view : viewList) view->CheckComplete(*index);
}
