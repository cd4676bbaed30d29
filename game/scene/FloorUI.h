// The panel that floats over an open floor ("productLineUI"): the floor's level and rank medal, its income
// per second, the star row with the bar towards the next star, and the upgrade button with the count and
// total cost of the levels one press buys, beside the toggle of that amount; the upgrade button gives way
// to the prestige button once the floor is at its highest level with prestige stages left.
//
//   BuyAmount   how many levels one press buys, on every floor's panel alike
//   FloorUI     the panel of one floor
#pragma once

#include "game/core/Singleton.h"

#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
class Transform;
} // namespace eng
namespace eng::fx {
class ParticleEffect;
} // namespace eng::fx
namespace eng::ui {
class Button;
class Image;
class Shadow;
class Text;
} // namespace eng::ui

class FloorInfo;
class FloorView;

// The toggle's choice, x1, x10 or Max (as many levels as the cash pays for), kept in the save; while Shift
// is held a press buys ten levels, while Ctrl is held as many as the cash pays for.
class BuyAmount : public Singleton<BuyAmount> {
public:
  int Chosen() const { return chosen; }  // 1, 10 or FloorInfo::MAX_LEVELS
  void ChooseNext();                     // x1, x10, Max, then x1 again; saved
  int Levels() const;                    // what a press buys now: the choice, or what a held key asks for
  static std::string Label(int levels);  // "x1", "x10", "Max"

private:
  friend class Singleton<BuyAmount>;
  BuyAmount();  // reads the saved choice; any other number is damaged and reads as x1
  int chosen = 1;
};

class FloorUI {
public:
  // Button tints, affordable and not: the face, its lip and the band over it.
  static constexpr std::string_view COLOR_UNLOCK = "#FFCC58";
  static constexpr std::string_view COLOR_LOCK = "#B4B4B4";
  static constexpr std::string_view COLOR_SHADOW_UNLOCK = "#B27233";
  static constexpr std::string_view COLOR_SHADOW_LOCK = "#737373";
  static constexpr std::string_view COLOR_MASK_UNLOCK = "#DB944D";
  static constexpr std::string_view COLOR_MASK_LOCK = "#8E8787";

  // Finds the panel's parts under itemGO and wires its two buttons.
  explicit FloorUI(eng::GameObject& itemGO);
  FloorUI(const FloorUI&) = delete;
  FloorUI& operator=(const FloorUI&) = delete;
  ~FloorUI();

  void SetData(FloorView* floorView);
  void Refresh();
  // Each frame: a held Shift or Ctrl, or another panel's toggle, changes what the button buys.
  void Update();
  void SetStar();
  void ClearData();
  void OnUpgradeClick();
  void OnResetClick();
  void OnAmountClick();

  eng::GameObject& ItemGO() const { return *itemGO; }
  FloorInfo* GetFloorInfo() const { return floorInfo; }

private:
  eng::GameObject* itemGO;
  FloorView* floorView = nullptr;
  FloorInfo* floorInfo = nullptr;

  eng::ui::Text* txtLevel = nullptr;
  eng::ui::Text* txtIncome = nullptr;
  eng::ui::Image* imgBtn = nullptr;
  eng::ui::Shadow* shadowBtn = nullptr;
  eng::WeakRef<eng::ui::Button> btnUpgrade;
  eng::ui::Text* txtCost = nullptr;
  eng::ui::Text* txtCount = nullptr;
  eng::WeakRef<eng::ui::Button> btnAmount;
  eng::ui::Text* txtAmount = nullptr;
  int shownLevels = 1;  // the amount the button shows
  eng::ui::Image* imgMask = nullptr;
  eng::fx::ParticleEffect* psCoin = nullptr;
  eng::WeakRef<eng::ui::Button> btnReset;
  eng::GameObject* fillBG = nullptr;
  eng::ui::Image* imgFill = nullptr;
  eng::ui::Image* fillFade = nullptr;
  eng::Transform* startsTR = nullptr;
  std::vector<eng::GameObject*> starList;
  eng::GameObject* rankBG = nullptr;
  eng::ui::Image* imgMedal = nullptr;
};
