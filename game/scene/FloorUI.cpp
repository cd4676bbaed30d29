#include "game/scene/FloorUI.h"

#include "game/core/SettingsMgr.h"
#include "game/core/ToolMgr.h"
#include "game/core/UiSprites.h"
#include "game/core/Util.h"
#include "game/features/MsgTip.h"
#include "game/model/FloorInfo.h"
#include "game/scene/FloorView.h"
#include "game/scene/SceneWindows.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <string>

namespace {

std::string Short(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }

eng::Color Hex(std::string_view hex) { return ToolMgr::HexToColor(std::string(hex)); }

void SetText(eng::ui::Text* text, std::string value) {
  if (text && text->text() != value) text->setText(std::move(value));
}

template <class T>
eng::WeakRef<T> Find(eng::GameObject& go, std::string_view path) {
  return eng::WeakRef<T>(Util::GetChildControl<T>(&go, path));
}

} // namespace

FloorUI::FloorUI(eng::GameObject& go)
    : itemGO(&go), txtLevel(Util::GetChildControl<eng::ui::Text>(&go, "LevelRoot/levelBG/Text")),
      txtIncome(Util::GetChildControl<eng::ui::Text>(&go, "TextEfficiency")),
      imgBtn(Util::GetChildControl<eng::ui::Image>(&go, "btnUpgrade")),
      shadowBtn(Util::GetChildControl<eng::ui::Shadow>(&go, "btnUpgrade")),
      btnUpgrade(Find<eng::ui::Button>(go, "btnUpgrade")),
      txtCost(Util::GetChildControl<eng::ui::Text>(&go, "btnUpgrade/Text")),
      imgMask(Util::GetChildControl<eng::ui::Image>(&go, "btnUpgrade/mask/fade")),
      psCoin(Util::GetChildControl<eng::fx::ParticleEffect>(&go, "btnUpgrade/FX_getCoin2/getcash")),
      btnReset(Find<eng::ui::Button>(go, "btnReset")), fillBG(go.find("StarBG/fillBg")),
      imgFill(Util::GetChildControl<eng::ui::Image>(&go, "StarBG/fillBg/fill")),
      fillFade(Util::GetChildControl<eng::ui::Image>(&go, "StarBG/fillBg/fill/fade")), rankBG(go.find("LevelRoot/rankBG")),
      imgMedal(Util::GetChildControl<eng::ui::Image>(&go, "LevelRoot/rankBG/rank")) {
  if (eng::GameObject* stars = go.find("StarBG/stars")) {
    startsTR = &stars->transform();
    for (eng::Transform* holder : startsTR->children())
      if (eng::Transform* star = holder->child(0)) starList.push_back(&star->gameObject());
  }
  if (eng::ui::Button* button = btnUpgrade.get())
    button->onClick.add(eng::ui::Delegate<void()>::bind(this, &FloorUI::OnUpgradeClick));
  if (eng::ui::Button* button = btnReset.get())
    button->onClick.add(eng::ui::Delegate<void()>::bind(this, &FloorUI::OnResetClick));
}

FloorUI::~FloorUI() {
  if (eng::ui::Button* button = btnUpgrade.get())
    button->onClick.remove(eng::ui::Delegate<void()>::bind(this, &FloorUI::OnUpgradeClick));
  if (eng::ui::Button* button = btnReset.get())
    button->onClick.remove(eng::ui::Delegate<void()>::bind(this, &FloorUI::OnResetClick));
}

void FloorUI::SetData(FloorView* view) {
  floorView = view;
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
  SetText(txtCost, floor.IsMax() ? "Max" : Short(floor.GetUpgradeCost()));

  const bool canUpgrade = floor.UpgradeRefusal() == Refusal::None;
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
  if (eng::ui::Button* button = btnReset.get()) button->gameObject().setActive(offerPrestige);

  const bool ranked = floor.PrestigeLv() > 0;
  if (rankBG) rankBG->setActive(ranked);
  if (imgMedal) {
    imgMedal->gameObject().setActive(ranked);
    if (ranked) Util::SetSprite(imgMedal, UiSprites::RankMedal(floor.PrestigeLv()), UiSprites::Atlas, false);
  }
}

void FloorUI::SetStar() {
  if (!floorInfo) return;
  // The same count of stars as the step model the floor shows.
  const int shown = floorInfo->GetShowStep();
  for (std::size_t i = 0; i < starList.size(); ++i) starList[i]->setActive(static_cast<int>(i) < shown);
}

void FloorUI::OnUpgradeClick() {
  if (!floorInfo) return;
  switch (floorInfo->UpgradeRefusal()) {
  case Refusal::None:
    if (!floorInfo->TryUpgrade()) return;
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
