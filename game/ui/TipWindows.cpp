/*
 * Fills and runs the guide, news and gift windows on a shared template base. A caller hands over
 * the tip first and opens the window second, since opening calls Refresh, which reads the tip.
 * Each window keeps the tip twice: as the base's tipInfo, used to hand it back, and as a pointer
 * of its own kind, used for content. Closing recycles the tip through the base and then clears the
 * typed pointer. The gift window also fixes its amount before opening and pays from that value.
 */
#include "game/ui/TipWindows.h"

#include "game/core/CoDelegator.h"
#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/core/UiSprites.h"
#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/features/AdPlacement.h"
#include "game/features/TipMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

// ---- Common base ----------------------------------------------------------------------------------

template <class T>
const ClickListener<TipInfoWindow<T>> TipInfoWindow<T>::kListeners[] = {
    {&TipInfoWindow::btnClose, &TipInfoWindow::CloseClicked},
    {&TipInfoWindow::btnOK, &TipInfoWindow::OKClicked},
};

// The this-> is required: the base class depends on T, so an unqualified gameObject() would not be
// looked up there.
template <class T>
void TipInfoWindow<T>::InitCtrl() {
  const eng::GameObject* root = &this->gameObject();
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnClose");
  btnOK = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnOK");
  txtTitle = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/title");
  txtBtn = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/btnOK/Text");
  imgIcon = Util::GetChildControl<eng::ui::Image>(root, "Root/BG/icon");
}

template <class T>
void TipInfoWindow<T>::InitMsg() {
  AddClickListeners(this, kListeners);
}

template <class T>
void TipInfoWindow<T>::ClearMsg() {
  RemoveClickListeners(this, kListeners);
}

// Clearing tipInfo after the hand-back keeps a later close without a new tip from recycling the
// same one twice.
template <class T>
void TipInfoWindow<T>::OnPreClose() {
  if (tipInfo) tipInfo->Recycle();
  tipInfo = nullptr;
}

// The template's bodies live in this source file, so they are instantiated here for the three
// windows. A further tip window defined in another source file needs its own line here to link.
template class TipInfoWindow<TipGuideWindow>;
template class TipInfoWindow<TipNewsWindow>;
template class TipInfoWindow<TipGiftWindow>;

// ---- Guide ----------------------------------------------------------------------------------------

void TipGuideWindow::InitCtrl() {
  TipInfoWindow::InitCtrl();
  txtDesc = Util::GetChildControl<eng::ui::Text>(&gameObject(), "Root/BG/txtDesc");
}

// tipInfo is stored even when the cast fails, so closing still hands a tip of the wrong kind back;
// Refresh then leaves the controls as they were.
void TipGuideWindow::SetData(TipInfo* tip) {
  tipInfo = tip;
  tipGuideInfo = dynamic_cast<TipGuideInfo*>(tip);
  if (!tipGuideInfo) eng::log::error("tipGuideInfo cant be null");
}

// The typed pointer refers to the same tip the base has just recycled, so it must be dropped too.
void TipGuideWindow::OnPreClose() {
  TipInfoWindow::OnPreClose();
  tipGuideInfo = nullptr;
}

namespace {

// The window a guide's "GO" opens; empty for guides that only say something.
std::string_view GoWindow(TipGuideType type) {
  // Both the button's label and its action come from this function, so they agree: Shop gives "GO"
  // and opens "ShopWindow", while a type not listed gives "OK" and only closes.
  switch (type) {
    case TipGuideType::Spin: return "SpinWindow";
    case TipGuideType::Shop: return "ShopWindow";
    case TipGuideType::Research: return "UpgradeWindow";
    default: return {};
  }
}

} // namespace

// Runs through the base both when the window opens and when its texts are refreshed, so it must be
// repeatable and may not use up the tip.
void TipGuideWindow::Refresh() {
  if (!tipGuideInfo) {
    eng::log::error("TipGuideInfo is null!");
    return;
  }
  const RefTipGuide& row = *tipGuideInfo->refTipGuide;
  Util::SetTextFormat(txtDesc, RefLanguage::GetValue(row.Desc));
  Util::SetSprite(imgIcon, row.IconStr, UiSprites::Atlas, false);
  Util::SetTextFormat(txtBtn, RefLanguage::GetValue(GoWindow(row.TipGuideType).empty() ? "OK" : "GO"));
}

// The guide is read before CloseWindow, because closing clears tipGuideInfo.
void TipGuideWindow::OnOKClick() {
  if (tipGuideInfo)
    if (const std::string_view window = GoWindow(tipGuideInfo->refTipGuide->TipGuideType); !window.empty())
      WindowMgr::Instance().OpenWindow(window);
  CloseWindow();
}

// ---- News -----------------------------------------------------------------------------------------

void TipNewsWindow::InitCtrl() {
  TipInfoWindow::InitCtrl();
  txtNewsTitle = Util::GetChildControl<eng::ui::Text>(&gameObject(), "Root/BG/txtTitle");
  txtNewsDesc = Util::GetChildControl<eng::ui::Text>(&gameObject(), "Root/BG/txtDesc");
}

// Like the guide's SetData, it keeps the tip for the hand-back even when it is not news.
void TipNewsWindow::SetData(TipInfo* tip) {
  tipInfo = tip;
  tipNewsInfo = dynamic_cast<TipNewsInfo*>(tip);
  if (!tipNewsInfo) eng::log::error("tipNewsInfo cant be null");
}

void TipNewsWindow::OnPreClose() {
  TipInfoWindow::OnPreClose();
  tipNewsInfo = nullptr;
}

// Without a news tip the previous texts stay in place; SetData has already logged the wrong kind.
void TipNewsWindow::Refresh() {
  if (!tipNewsInfo) return;
  Util::SetTextFormat(txtNewsTitle, RefLanguage::GetValue(tipNewsInfo->refTipNews->Title));
  Util::SetTextFormat(txtNewsDesc, RefLanguage::GetValue(tipNewsInfo->refTipNews->Desc));
}

// ---- Gift -----------------------------------------------------------------------------------------

const ClickListener<TipGiftWindow> TipGiftWindow::kListeners[] = {
    {&TipGiftWindow::btnAD, &TipGiftWindow::OnADClick},
};

// Runs the shared lookup first, because btnOK, hidden at the end, is found there.
void TipGiftWindow::InitCtrl() {
  TipInfoWindow::InitCtrl();
  const eng::GameObject* root = &gameObject();
  txtDesc = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/txtDesc");
  txtRewardCount = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/txtCount");
  btnAD = Util::GetChildControl<eng::ui::Button>(root, "Root/BG/btnAD");
  txtAdMul = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/btnAD/layout/txtMul");
  txtADReward = Util::GetChildControl<eng::ui::Text>(root, "Root/BG/btnAD/txtCount");
  if (txtAdMul) txtAdMul->setText("x" + eng::text::format("{0}", {adMul}));
  // Hidden only here, not at each opening. Once ShowLater has shown it, nothing in this window
  // hides it again, so later openings have it at once.
  if (btnOK) btnOK->gameObject().setActive(false);
}

// The two kListeners tables are separate: the base wires close and OK, this one adds the
// advertisement button. ClearMsg must mirror both, or listeners would remain after the window is
// cleared.
void TipGiftWindow::InitMsg() {
  TipInfoWindow::InitMsg();
  AddClickListeners(this, kListeners);
}

void TipGiftWindow::ClearMsg() {
  TipInfoWindow::ClearMsg();
  RemoveClickListeners(this, kListeners);
}

// A failed cast returns before the window opens, so Refresh does not run for a tip that is no
// gift.
void TipGiftWindow::OpenWindow(TipInfo* tip) {
  tipInfo = tip;
  tipGiftInfo = dynamic_cast<TipGiftInfo*>(tip);
  if (!tipGiftInfo) {
    eng::log::error("tipGiftInfo cant be null");
    return;
  }
  // Valued once and kept, so the amounts shown and the amount paid come from the same number. With
  // 250, the window shows 250 and 2500; OK pays 250 x 1, the advertisement 250 x 10.
  reward = tipGiftInfo->GetRewardCount();
  WindowMgr::Instance().OpenWindow<TipGiftWindow>();
}

namespace {

// The weak reference covers a button destroyed during the wait: get() then gives null and nothing
// is shown.
eng::Routine ShowLater(eng::WeakRef<eng::ui::Button> button, float seconds) {
  co_await eng::WaitSeconds{seconds};
  if (eng::ui::Button* shown = button.get()) shown->gameObject().setActive(true);
}

} // namespace

// The base call fills the window through Refresh. Any earlier wait is stopped before a new one
// starts, so reopening within the 2 seconds begins the count again and leaves one wait running.
void TipGiftWindow::OnPreOpen() {
  TipInfoWindow::OnPreOpen();
  // The window is not shown yet, so the wait runs beside it rather than on it.
  CoDelegator::StopCoroutineEx(delayRoutine);
  delayRoutine = CoDelegator::Coroutine(ShowLater(eng::WeakRef<eng::ui::Button>(btnOK), OK_DELAY), "TipGiftWindow.ShowOK");
}

// The base recycles the tip first, then the typed pointer to it is dropped. reward keeps its value
// until the next OpenWindow.
void TipGiftWindow::OnPreClose() {
  TipInfoWindow::OnPreClose();
  tipGiftInfo = nullptr;
}

void TipGiftWindow::Refresh() {
  ToolMgr& tools = ToolMgr::Instance();
  Util::SetTextFormat(txtTitle, RefLanguage::GetValue("RANDOM GIFT"));
  if (tipGiftInfo) {
    Util::SetSprite(imgIcon, tipGiftInfo->GetIconStr(true, 0), UiSprites::Atlas, false);
    Util::SetTextFormat(txtDesc, RefLanguage::GetValue(tipGiftInfo->refTipGift->Desc));
  }
  if (txtRewardCount) txtRewardCount->setText(tools.ACNum(reward, false, 3));
  if (txtADReward) txtADReward->setText(tools.ACNum(reward * adMul, false, 3));
}

// Payment sits in the callback, so it happens only when TryShowRewardAD runs it, not on the tap
// itself.
void TipGiftWindow::OnADClick() {
  TryShowRewardAD("TipGift", [this] { CollectReward(adMul); });
}

// Shared by both buttons, with mul 1 for OK and 10 after the advertisement. Without an
// advertisement button the coins start from the window's own position.
void TipGiftWindow::CollectReward(float mul) {
  const eng::Vec3 from = btnAD ? btnAD->transform().position() : transform().position();
  // Order and exact types must match what TopDataWindow::OnShowFlyCoin reads: currency, Vec3, int.
  // The last 10 is the number of flying icons and does not depend on the amount or on mul.
  Send::SendMsg(SendType::ShowFlyCoin, {std::any(CurrencyType::Cash), std::any(from), std::any(10)});
  CurrencyMgr::Instance().AddCoin(reward * mul);
  CloseWindow();
}
