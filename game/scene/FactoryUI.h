// The panels that float over a factory: at the height of the next floor to build, its purchase button
// ("Lock") or, while it is being built, its build timer with the diamond and advertisement skips
// ("TimeLock"); and on the box's stand, the factory's uncollected coins and its income per second.
//
//   FactoryUI          "FactoryUI": the next floor's purchase and build-permit panels
//   FactoryCollectUI   "collectUI": the coin buffer and the income
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace eng {
class GameObject;
} // namespace eng
namespace eng::ui {
class Button;
class Text;
} // namespace eng::ui

class FactoryInfo;
class FactoryView;
class FloorInfo;

class FactoryUI {
public:
  static constexpr float PANEL_X = 34.0f;
  // The panel of floor n stands at y = FIRST_FLOOR_Y + (n - 1) * FLOOR_HEIGHT in the panel's own units.
  static constexpr float FIRST_FLOOR_Y = 150.0f;
  static constexpr float FLOOR_HEIGHT = 412.0f;

  // Finds the panels under itemGO and wires their four buttons.
  explicit FactoryUI(eng::GameObject& itemGO);
  FactoryUI(const FactoryUI&) = delete;
  FactoryUI& operator=(const FactoryUI&) = delete;
  ~FactoryUI();

  void SetData(FactoryView* factoryView);
  void ClearData();
  // Places the panel at the next floor to build and shows its purchase or its build timer; hides it
  // once every floor is built.
  void RefreshUI();
  // The build timer and the skip's price (or the permit's price), while the panel shows.
  void RefreshUnlock();
  // Finds the next floor to build; false when every floor is built (or there is no factory).
  bool IsCanRefresh();
  // Both purchase buttons: the next floor's build starts, or the built floor opens.
  void Unlock(bool isBuilding);
  void Upgrade(bool adSelectCard);
  // The advertisement watched for floor's skip has paid.
  void SuccessAD(FloorInfo* floor);

  void OnUnlockClick() { Unlock(false); }
  void OnBuildingUnlockClick() { Unlock(true); }
  void OnSkipClick();
  void OnADClick();

  eng::GameObject& ItemGO() const { return *itemGO; }
  FloorInfo* GetFloorInfo() const { return floorInfo; }

private:
  void RefreshTime();

  eng::GameObject* itemGO;
  FactoryView* factoryView = nullptr;
  FactoryInfo* factoryInfo = nullptr;
  FloorInfo* floorInfo = nullptr;

  eng::GameObject* Lock = nullptr;
  eng::WeakRef<eng::ui::Button> btnUnlock;
  eng::ui::Text* txtCost = nullptr;
  eng::GameObject* TimeLock = nullptr;
  eng::GameObject* BuildingPermit = nullptr;
  eng::WeakRef<eng::ui::Button> btnBuilding;
  eng::ui::Text* txtBuildingCost = nullptr;
  eng::GameObject* BuildingPermitPending = nullptr;
  eng::ui::Text* txtTime = nullptr;
  eng::WeakRef<eng::ui::Button> btnSkip;
  eng::ui::Text* txtSkipCost = nullptr;
  eng::WeakRef<eng::ui::Button> btnAD;
};

class FactoryCollectUI {
public:
  explicit FactoryCollectUI(eng::GameObject& itemGO);

  void SetData(FactoryView* factoryView);
  void ClearData();
  void RefreshCoin();    // the factory's buffer
  void RefreshIncome();  // "{0}/s": the floors' income with the speed boost and the boost items

  eng::GameObject& ItemGO() const { return *itemGO; }

private:
  eng::GameObject* itemGO;
  FactoryView* factoryView = nullptr;
  eng::ui::Text* txtEarn = nullptr;
  eng::ui::Text* txtCurCoin = nullptr;
};

// A build's remaining time as whole hours, then minutes and seconds: "26:05:09".
std::string BuildTimeText(double seconds);
