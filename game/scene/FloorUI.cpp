/*
 * Fills the panel over one floor, handles its buttons and holds the buy amount that all panels
 * share. FloorView hands itself over through SetData, which takes the floor's model from it;
 * Refresh writes the whole panel from that model, and once ClearData has dropped it, Refresh and
 * Update do nothing. A press asks the model again before it buys and does not rely on what was
 * last drawn. The amount can change by a key or on another panel, so Update compares it with the
 * one last shown and refreshes on a difference.
 */
#include "game/scene/FloorUI.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/SettingsMgr.h"
#include "game/core/ToolMgr.h"
#include "game/data/RefLanguage.h"
#include "game/core/UiSprites.h"
#include "game/core/Util.h"
#include "game/features/MsgTip.h"
#include "game/model/FloorInfo.h"
#include "game/scene/FloorView.h"
#include "game/scene/SceneWindows.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <SDL_keycode.h>

#include <string>

namespace {

std::string Short(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }

eng::Color Hex(std::string_view hex) { return ToolMgr::HexToColor(std::string(hex)); }

// A label the template lacks is skipped, and an unchanged text is not set again.
void SetText(eng::ui::Text* text, std::string value) {
  if (text && text->text() != value) text->setText(std::move(value));
}

template <class T>
eng::WeakRef<T> Find(eng::GameObject& go, std::string_view path) {
  return eng::WeakRef<T>(Util::GetChildControl<T>(&go, path));
}

bool EitherHeld(int left, int right) { return eng::Input::keyHeld(left) || eng::Input::keyHeld(right); }

} // namespace

// ---- BuyAmount ----------------------------------------------------------------------------------------

BuyAmount::BuyAmount() {
  // Anything else in the save, say 5, is logged and leaves chosen at its default of 1; the saved
  // number stays until the next ChooseNext.
  const int saved = LocalSave::GetInt(SaveKeys::FloorBuyAmount, 1);
  if (saved == 1 || saved == 10 || saved == FloorInfo::MAX_LEVELS) chosen = saved;
  else LocalSave::LogDamaged(SaveKeys::FloorBuyAmount, std::to_string(saved), "not 1, 10 or 0");
}

void BuyAmount::ChooseNext() {
  chosen = chosen == 1 ? 10 : chosen == 10 ? FloorInfo::MAX_LEVELS : 1;
  LocalSave::SetInt(SaveKeys::FloorBuyAmount, chosen);
}

int BuyAmount::Levels() const {
  // Ctrl is tested first and so wins when both keys are held. chosen is not touched, so letting go
  // brings the toggle's amount back.
  if (EitherHeld(SDLK_LCTRL, SDLK_RCTRL)) return FloorInfo::MAX_LEVELS;
  if (EitherHeld(SDLK_LSHIFT, SDLK_RSHIFT)) return 10;
  return chosen;
}

std::string BuyAmount::Label(int levels) {
  return levels == FloorInfo::MAX_LEVELS ? RefLanguage::GetValue("Max") : "x" + std::to_string(levels);
}

// ---- FloorUI ------------------------------------------------------------------------------------------

FloorUI::FloorUI(eng::GameObject& go)
    : itemGO(&go), txtLevel(Util::GetChildControl<eng::ui::Text>(&go, "LevelRoot/levelBG/Text")),
      txtIncome(Util::GetChildControl<eng::ui::Text>(&go, "TextEfficiency")),
      imgBtn(Util::GetChildControl<eng::ui::Image>(&go, "btnUpgrade")),
      shadowBtn(Util::GetChildControl<eng::ui::Shadow>(&go, "btnUpgrade")),
      btnUpgrade(Find<eng::ui::Button>(go, "btnUpgrade")),
      txtCost(Util::GetChildControl<eng::ui::Text>(&go, "btnUpgrade/Text")),
      txtCount(Util::GetChildControl<eng::ui::Text>(&go, "btnUpgrade/txtCount")),
      btnAmount(Find<eng::ui::Button>(go, "btnAmount")),
      txtAmount(Util::GetChildControl<eng::ui::Text>(&go, "btnAmount/Text")),
      imgMask(Util::GetChildControl<eng::ui::Image>(&go, "btnUpgrade/mask/fade")),
      psCoin(Util::GetChildControl<eng::fx::ParticleEffect>(&go, "btnUpgrade/FX_getCoin2/getcash")),
      btnReset(Find<eng::ui::Button>(go, "btnReset")), fillBG(go.find("StarBG/fillBg")),
      imgFill(Util::GetChildControl<eng::ui::Image>(&go, "StarBG/fillBg/fill")),
      fillFade(Util::GetChildControl<eng::ui::Image>(&go, "StarBG/fillBg/fill/fade")), rankBG(go.find("LevelRoot/rankBG")),
      imgMedal(Util::GetChildControl<eng::ui::Image>(&go, "LevelRoot/rankBG/rank")) {
  // The first child of each holder is the star that gets switched; the holder itself stays as it
  // is. A holder without a child adds nothing to starList, so its indices count stars, not
  // holders.
  if (eng::GameObject* stars = go.find("StarBG/stars")) {
    startsTR = &stars->transform();
    for (eng::Transform* holder : startsTR->children())
      if (eng::Transform* star = holder->child(0)) starList.push_back(&star->gameObject());
  }
  if (eng::ui::Button* button = btnUpgrade.get())
    button->onClick.add(eng::ui::Delegate<void()>::bind(this, &FloorUI::OnUpgradeClick));
  if (eng::ui::Button* button = btnReset.get())
    button->onClick.add(eng::ui::Delegate<void()>::bind(this, &FloorUI::OnResetClick));
  if (eng::ui::Button* button = btnAmount.get())
    button->onClick.add(eng::ui::Delegate<void()>::bind(this, &FloorUI::OnAmountClick));
}

// A delegate left on a button that outlives the panel would call into a destroyed object. A button
// may also be gone already, hence the weak references. remove must be given the same binding that
// add got.
FloorUI::~FloorUI() {
  if (eng::ui::Button* button = btnUpgrade.get())
    button->onClick.remove(eng::ui::Delegate<void()>::bind(this, &FloorUI::OnUpgradeClick));
  if (eng::ui::Button* button = btnReset.get())
    button->onClick.remove(eng::ui::Delegate<void()>::bind(this, &FloorUI::OnResetClick));
  if (eng::ui::Button* button = btnAmount.get())
    button->onClick.remove(eng::ui::Delegate<void()>::bind(this, &FloorUI::OnAmountClick));
}

void FloorUI::SetData(FloorView* view) {
  floorView = view;
  // The view must have its FloorInfo set before it calls here. Without one the texts stay as they
  // were, and the upgrade and prestige clicks do nothing.
  floorInfo = view ? view->GetFloorInfo() : nullptr;
  if (!floorInfo) {
    eng::log::error("FloorInfo is null!");
    return;
  }
  Refresh();
  itemGO->setActive(true);
}

void FloorUI::ClearData() {
  floorView = nullptr;
  floorInfo = nullptr;
  itemGO->setActive(false);
}

void FloorUI::Refresh() {
  if (!floorInfo) return;
  const FloorInfo& floor = *floorInfo;
  SetText(txtIncome, Short(floor.GetPerSecondIncome()) + "/s");
  SetText(txtLevel, std::to_string(floor.Level()));
  // Kept for Update to compare with. With Max chosen and cash for 7 levels, the toggle reads Max
  // while the count reads +7 and the cost is for those 7.
  shownLevels = BuyAmount::Instance().Levels();
  const LevelPurchase purchase = floor.GetUpgradeMany(shownLevels);
  SetText(txtCost, floor.IsMax() ? RefLanguage::GetValue("Max") : Short(purchase.cost));
  SetText(txtCount, "+" + std::to_string(purchase.levels));
  if (txtCount) txtCount->gameObject().setActive(!floor.IsMax());
  SetText(txtAmount, BuyAmount::Label(shownLevels));

  // The same check OnUpgradeClick makes, so the tint and a press follow one rule.
  const bool canUpgrade = floor.UpgradeManyRefusal(shownLevels) == Refusal::None;
  if (imgBtn) imgBtn->setRgb(Hex(canUpgrade ? COLOR_UNLOCK : COLOR_LOCK));
  if (shadowBtn) shadowBtn->effectColor = Hex(canUpgrade ? COLOR_SHADOW_UNLOCK : COLOR_SHADOW_LOCK);
  if (imgMask) imgMask->setRgb(Hex(canUpgrade ? COLOR_MASK_UNLOCK : COLOR_MASK_LOCK));
  if (eng::ui::Button* button = btnUpgrade.get()) button->setInteractable(canUpgrade);

  SetStar();
  const float progress = floor.GetStepProgress();
  if (imgFill) imgFill->setFillAmount(progress);
  if (fillFade) fillFade->setFillAmount(progress);

  // At the highest level the prestige button takes the upgrade button's place while stages are left.
  const bool offerPrestige = floor.PrestigeRefusal() == Refusal::None;
  if (eng::ui::Button* button = btnUpgrade.get()) button->gameObject().setActive(!offerPrestige);
  if (eng::ui::Button* button = btnAmount.get()) button->gameObject().setActive(!offerPrestige);
  if (eng::ui::Button* button = btnReset.get()) button->gameObject().setActive(offerPrestige);

  // A medal sprite is asked for from stage 1 upwards; at stage 0 both parts are hidden and the
  // sprite is left alone.
  const bool ranked = floor.PrestigeLv() > 0;
  if (rankBG) rankBG->setActive(ranked);
  if (imgMedal) {
    imgMedal->gameObject().setActive(ranked);
    if (ranked) Util::SetSprite(imgMedal, UiSprites::RankMedal(floor.PrestigeLv()), UiSprites::Atlas, false);
  }
}

void FloorUI::Update() {
  // With x1 chosen, pressing Shift makes Levels() 10 against a shownLevels of 1: one Refresh,
  // which stores 10, and then nothing more until the amount changes again.
  if (floorInfo && BuyAmount::Instance().Levels() != shownLevels) Refresh();
}

void FloorUI::SetStar() {
  if (!floorInfo) return;
  // The same count of stars as the step model the floor shows.
  const int shown = floorInfo->GetShowStep();
  // With a step of 3 the stars at indices 0, 1 and 2 are on and the others off; a step of 0 turns
  // all of them off.
  for (std::size_t i = 0; i < starList.size(); ++i) starList[i]->setActive(static_cast<int>(i) < shown);
}

void FloorUI::OnUpgradeClick() {
  if (!floorInfo) return;
  // Read anew at the press, since a key may have gone down after the last Refresh and shownLevels
  // would be behind.
  const int levels = BuyAmount::Instance().Levels();
  switch (floorInfo->UpgradeManyRefusal(levels)) {
  case Refusal::None:
    // The coin effect and the vibration follow only a purchase that went through.
    if (!floorInfo->TryUpgradeMany(levels)) return;
    if (psCoin) psCoin->play();
    SettingsMgr::Instance().PlayVibrate(static_cast<int>(eng::device::Haptic::Light));
    return;
  case Refusal::NotEnoughCash: MsgTip::ShowTip("Not much cash"); return;
  default: return;
  }
}

void FloorUI::OnResetClick() {
  if (floorInfo) SceneWindows::OpenResetFloor(*floorInfo);
}

void FloorUI::OnAmountClick() {
  // Only this panel is refreshed here; the others notice the new amount in their own Update.
  BuyAmount::Instance().ChooseNext();
  Refresh();
}
