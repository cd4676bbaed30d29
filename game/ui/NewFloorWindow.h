// A floor has just opened: its ice cream turns in the window, on the holder its floor row names
// ("Root/Model/Model_" + TipModel). Each kind of ice cream is built once and kept for the next floor of
// that kind. OK asks for an interstitial advertisement, except for the first floor of a factory and for a
// floor opened through an advertisement.
#pragma once

#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

#include <vector>

class FloorInfo;

namespace eng {
class GameObject;
class Transform;
} // namespace eng
namespace eng::ui {
class Button;
} // namespace eng::ui

class NewFloorWindow final : public BaseWindowWrapper<NewFloorWindow> {
public:
  using BaseWindowWrapper::BaseWindowWrapper;

  // Called right after the window opens on the new floor.
  void SetData(FloorInfo* floor);

  const FloorInfo* Floor() const { return floorInfo; }
  const std::vector<eng::GameObject*>& Models() const { return chickenList; }

protected:
  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;
  // The model is drawn over the interface: only while no other window but a short message lies above.
  void onUpdate() override;

private:
  void OnBtnOKClick();
  // The model of the floor's kind, shown alone; built and placed on its holder the first time.
  void ShowModel(const FloorInfo& floor);

  static const ClickListener<NewFloorWindow> kListeners[];

  eng::Transform* animalModelParent = nullptr;
  eng::GameObject* modelCamera = nullptr;
  eng::ui::Button* btnOK = nullptr;
  std::vector<eng::GameObject*> chickenList;
  FloorInfo* floorInfo = nullptr;
  int FloorID = 0;
};
