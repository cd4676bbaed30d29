/*
 * Fills a factory's floating panels from its model and turns button clicks into unlock and skip
 * requests. RefreshUI finds the floor through IsCanRefresh, places both panels at its height and
 * shows the one that fits its state, while RefreshUnlock and RefreshTime fill in the build timer.
 * Click handlers look the floor up again before acting and do not redraw the panels themselves.
 * FactoryCollectUI reads its factory through the view at each refresh and changes no text while it
 * has no view.
 */
#include "game/scene/FactoryUI.h"

#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/features/AdPlacement.h"
#include "game/features/MsgTip.h"
#include "game/model/BoostMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/scene/FactoryView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

#include <cmath>

namespace {

constexpr std::string_view kSkipPlacement = "skip_unlock_time";

std::string Short(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }
std::string CostText(double cost) { return cost <= 0.0 ? RefLanguage::GetValue("Free") : Short(cost); }

void SetText(eng::ui::Text* text, std::string value) {
  // Comparing first spares the text a rewrite when a refresh brings the same value.
  if (text && text->text() != value) text->setText(std::move(value));
}

void Show(eng::GameObject* go, bool shown) {
  if (go) go->setActive(shown);
}

// The panels are anchored at the canvas's origin, so their anchored position is their local position; it
// also holds for a panel that has not been laid out yet.
void PlaceAt(eng::GameObject* panel, eng::Vec2 at) {
  if (!panel) return;
  if (auto* rect = panel->getComponent<eng::ui::UiTransform>()) rect->setAnchoredPosition(at);
  else panel->transform().setLocalPosition({at.x, at.y, 0.0f});
}

using Click = void (FactoryUI::*)();

// The delegate holds a plain pointer to ui, so each Wire needs an Unwire with the same handler
// before ui goes away. A missing button yields an empty reference, which Unwire skips.
eng::WeakRef<eng::ui::Button> Wire(eng::GameObject& go, std::string_view path, FactoryUI* ui, Click click) {
  eng::ui::Button* button = Util::GetChildControl<eng::ui::Button>(&go, path);
  if (button) button->onClick.add(eng::ui::Delegate<void()>::bind(ui, click));
  return eng::WeakRef<eng::ui::Button>(button);
}

void Unwire(const eng::WeakRef<eng::ui::Button>& ref, FactoryUI* ui, Click click) {
  if (eng::ui::Button* button = ref.get()) button->onClick.remove(eng::ui::Delegate<void()>::bind(ui, click));
}

} // namespace

// Negative input counts as 0, and hours are not folded into days. For 93908.7 the total is 93909,
// which gives 26 hours and leaves 309 seconds for GetTimeDesc.
std::string BuildTimeText(double seconds) {
  // Timestamps are whole seconds: rounding takes away the float noise of the progress.
  const long long total = std::max(0LL, std::llround(seconds));
  const long long hours = total / 3600;
  return std::to_string(hours) + ":" +
         ToolMgr::Instance().GetTimeDesc(static_cast<float>(total - hours * 3600), true);
}

// ---- FactoryUI ------------------------------------------------------------------------------------------

FactoryUI::FactoryUI(eng::GameObject& go)
    : itemGO(&go), Lock(go.find("Lock")), btnUnlock(Wire(go, "Lock/btnUpgrade", this, &FactoryUI::OnUnlockClick)),
      txtCost(Util::GetChildControl<eng::ui::Text>(&go, "Lock/btnUpgrade/Text")), TimeLock(go.find("TimeLock")),
      BuildingPermit(go.find("TimeLock/BuildingPermit")),
      btnBuilding(Wire(go, "TimeLock/BuildingPermit/btnUpgrade", this, &FactoryUI::OnBuildingUnlockClick)),
      txtBuildingCost(Util::GetChildControl<eng::ui::Text>(&go, "TimeLock/BuildingPermit/btnUpgrade/Text")),
      BuildingPermitPending(go.find("TimeLock/BuildingPermitPending")),
      txtTime(Util::GetChildControl<eng::ui::Text>(&go, "TimeLock/BuildingPermitPending/TextTime")),
      btnSkip(Wire(go, "TimeLock/BuildingPermitPending/btnDiamond", this, &FactoryUI::OnSkipClick)),
      txtSkipCost(Util::GetChildControl<eng::ui::Text>(&go, "TimeLock/BuildingPermitPending/btnDiamond/Text")),
      btnAD(Wire(go, "TimeLock/BuildingPermitPending/btnSkip", this, &FactoryUI::OnADClick)) {}

// The buttons belong to the scene and may outlive this object, or be gone already, which the weak
// references allow for. The pairs must match those wired in the constructor.
FactoryUI::~FactoryUI() {
  Unwire(btnUnlock, this, &FactoryUI::OnUnlockClick);
  Unwire(btnBuilding, this, &FactoryUI::OnBuildingUnlockClick);
  Unwire(btnSkip, this, &FactoryUI::OnSkipClick);
  Unwire(btnAD, this, &FactoryUI::OnADClick);
}

void FactoryUI::SetData(FactoryView* view) {
  factoryView = view;
  factoryInfo = view ? view->GetFactoryInfo() : nullptr;
  // Has to come before RefreshUI, which may hide the object again and whose RefreshUnlock does
  // nothing while it is inactive.
  itemGO->setActive(true);
  RefreshUI();
}

void FactoryUI::ClearData() { itemGO->setActive(false); }

// More than a test: it stores the floor in floorInfo, and the callers rely on that after a true
// result. Without a factory it logs an error and leaves floorInfo as it was.
bool FactoryUI::IsCanRefresh() {
  if (!factoryInfo) {
    eng::log::error("FactoryInfo is null!");
    return false;
  }
  floorInfo = factoryInfo->GetLastFloor(false);
  return floorInfo != nullptr;
}

void FactoryUI::RefreshUI() {
  if (!IsCanRefresh()) {
    itemGO->setActive(false);
    return;
  }
  const int count = FloorInfo::MAX_FLOOR_COUNT;
  // Brings the ID into 1..count, with multiples of count mapping to count instead of 0. Were count
  // 10, ID 23 would give 3 and y = 150 + 2 * 412 = 974.
  const int number = floorInfo->GetRefFloor().FloorID % count == 0 ? count : floorInfo->GetRefFloor().FloorID % count;
  const eng::Vec2 at{PANEL_X, FIRST_FLOOR_Y + static_cast<float>(number - 1) * FLOOR_HEIGHT};
  PlaceAt(Lock, at);
  PlaceAt(TimeLock, at);
  switch (floorInfo->State) {
  // A floor not yet started and one whose build time is over share the purchase panel; only the
  // cost that GetUnlockCost returns can differ.
  case FloorState::Lock:
  case FloorState::CompleteCutDown:
    SetText(txtCost, CostText(floorInfo->GetUnlockCost()));
    Show(Lock, true);
    Show(TimeLock, false);
    return;
  case FloorState::WaitCutDown:
    // Filled before TimeLock is shown, so the panel does not appear with old texts.
    RefreshUnlock();
    Show(Lock, false);
    Show(TimeLock, true);
    return;
  case FloorState::Unlock: return;
  }
}

// Switches only between the two halves of TimeLock. Choosing between Lock and TimeLock is left to
// RefreshUI, so a change of state needs that call.
void FactoryUI::RefreshUnlock() {
  if (!itemGO->activeSelf() || !IsCanRefresh()) return;
  const bool building = floorInfo->State == FloorState::WaitCutDown;
  Show(BuildingPermit, !building);
  Show(BuildingPermitPending, building);
  if (building) RefreshTime();
  else SetText(txtBuildingCost, CostText(floorInfo->GetUnlockCost()));
}

void FactoryUI::RefreshTime() {
  // Progress is a fraction and TotalUnlockTime is in minutes: at progress 0.25 of 30 minutes, 0.75
  // * 30 * 60 = 1350 seconds are left.
  const double left = (1.0 - static_cast<double>(floorInfo->GetUnlockTimeProgress())) *
                      static_cast<double>(floorInfo->TotalUnlockTime) * 60.0;
  SetText(txtTime, BuildTimeText(left));
  SetText(txtSkipCost, Short(floorInfo->GetSkipUnlockTimeCost()));
}

// The argument is ignored, since the floor's own state decides what the unlock does. Only a lack
// of cash is reported to the player; other refusals pass silently.
void FactoryUI::Unlock(bool) {
  if (!IsCanRefresh()) return;
  switch (floorInfo->UnlockRefusal()) {
  case Refusal::None: Upgrade(false); return;
  case Refusal::NotEnoughCash: MsgTip::ShowTip("Not much cash"); return;
  default: return;
  }
}

// Works on the floor found by the last IsCanRefresh and does not look it up again, so a caller
// should refresh it first, as Unlock does.
void FactoryUI::Upgrade(bool adSelectCard) {
  if (floorInfo) floorInfo->TryUnlock(false, adSelectCard);
}

void FactoryUI::OnSkipClick() {
  if (!IsCanRefresh()) return;
  // Asking for the refusal first lets the player be told about missing diamonds; the skip is tried
  // only when nothing stands against it.
  switch (floorInfo->SkipRefusal(UnLockType::Diamond)) {
  case Refusal::None: floorInfo->TrySkipUnlockTime(UnLockType::Diamond); return;
  case Refusal::NotEnoughDiamonds: MsgTip::ShowTip("Not much diamonds"); return;
  default: return;
  }
}

void FactoryUI::OnADClick() {
  if (!IsCanRefresh()) return;
  // The floor is captured at the click, because floorInfo may point to another floor by the time
  // the reward arrives. The callback holds this and floor as plain pointers, so both must still
  // exist when it runs.
  TryShowRewardAD(std::string(kSkipPlacement), [this, floor = floorInfo] { SuccessAD(floor); });
}

void FactoryUI::SuccessAD(FloorInfo* floor) {
  if (floor) floor->TrySkipUnlockTime(UnLockType::AD);
}

// ---- FactoryCollectUI -----------------------------------------------------------------------------------

FactoryCollectUI::FactoryCollectUI(eng::GameObject& go)
    : itemGO(&go), txtEarn(Util::GetChildControl<eng::ui::Text>(&go, "Canvas/txtEarn")),
      txtCurCoin(Util::GetChildControl<eng::ui::Text>(&go, "Canvas/txtCurCoin")) {}

void FactoryCollectUI::SetData(FactoryView* view) {
  factoryView = view;
  // Both refreshes read factoryView, so it is set first, and the texts are current before the
  // object is shown.
  RefreshCoin();
  RefreshIncome();
  itemGO->setActive(true);
}

void FactoryCollectUI::ClearData() {
  // Dropping the view turns later RefreshCoin and RefreshIncome calls into no-ops until the next
  // SetData.
  factoryView = nullptr;
  itemGO->setActive(false);
}

void FactoryCollectUI::RefreshCoin() {
  const FactoryInfo* factory = factoryView ? factoryView->GetFactoryInfo() : nullptr;
  if (factory) SetText(txtCurCoin, Short(factory->Coin()));
}

void FactoryCollectUI::RefreshIncome() {
  const FactoryInfo* factory = factoryView ? factoryView->GetFactoryInfo() : nullptr;
  if (!factory) return;
  // A product of three factors: 150 per second from the floors, a speed boost of 2 and a boost
  // total of 1.5 show as 450. The text is a snapshot, so a change in any factor needs another
  // call.
  const double income = static_cast<double>(FactoryMgr::Instance().GetBoostSpeedMul()) *
                        factory->FloorsPerSecondIncome * static_cast<double>(BoostMgr::Instance().GetTotalMul());
  SetText(txtEarn, eng::text::format("{0}/s", {Short(income)}));
}
