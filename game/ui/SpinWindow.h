// The prize wheel: one segment per row of the spin table, with its prize's icon and amount. The spin button
// shows the rewarded advertisement "Spin" on its screen; once it has been watched to its end and closed
// there a row is drawn (left early, nothing is), the wheel turns three full turns and on for 3 s until the
// drawn segment stops under the pointer, and the prize is paid. While the wheel turns, neither button does
// anything: the window cannot be closed before the prize is paid.
//
//   SpinView     one segment, a direct child of the wheel "Root/BG/spinBg", turned to its place on the wheel
//   SpinWindow   the wheel, the spin and the close button
#pragma once

#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

#include "engine/tween/Tween.h"

#include <vector>

class SpinInfo;

namespace eng {
class GameObject;
class Transform;
} // namespace eng
namespace eng::ui {
class Button;
class Image;
class Text;
} // namespace eng::ui

class SpinView {
public:
  // Finds the segment's "Image" and "Text".
  explicit SpinView(eng::GameObject& itemGO);

  // Turns the segment to angle degrees about the wheel's axis and shows the prize: a diamond icon and the
  // number, or a coin icon and the cash at the income of this moment; an item prize keeps the template's.
  void SetData(const SpinInfo& info, float angle);
  void Clear();  // hidden

  eng::GameObject& ItemGO() const { return *itemGO; }
  const SpinInfo* Info() const { return spinInfo; }
  float Angle() const { return angle; }

private:
  eng::GameObject* itemGO;
  eng::ui::Image* imgIcon = nullptr;
  eng::ui::Text* txtCount = nullptr;
  const SpinInfo* spinInfo = nullptr;
  float angle = 0.0f;
};

class SpinWindow final : public BaseWindowWrapper<SpinWindow> {
public:
  static constexpr float SPIN_TIME = 3.0f;        // seconds of interface time
  static constexpr float EXTRA_TURNS = 1080.0f;   // degrees turned beyond the way to the drawn segment
  static constexpr int FLY_COIN_COUNT = 20;       // coin icons of a cash prize; a diamond prize flies one a diamond

  SpinWindow() = default;
  SpinWindow(const SpinWindow& other) : BaseWindowWrapper(other) {}

  // Segment i of n shows row i of the table at −360 / n × i degrees; segments beyond the rows hide.
  void RefreshList();

  bool IsTurning() const { return tweener.active(); }
  // The Index of the row the last spin drew; 0 before the first.
  int SpinIndex() const { return spinIndex; }
  // The wheel's own rotation, in degrees from 0 to 360: the segment under the pointer is the one whose
  // angle it cancels.
  float WheelAngle() const;
  const std::vector<SpinView>& Views() const { return viewList; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override { RefreshList(); }
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnSpinClick();
  void OnCloseClick();
  // Draws a row and turns the wheel to it; the prize is paid when the turn ends.
  void StartSpin();
  void OnSpinComplete();

  static const ClickListener<SpinWindow> kListeners[];

  eng::ui::Button* btnSpin = nullptr;
  eng::ui::Button* btnClose = nullptr;
  eng::Transform* spinParent = nullptr;
  std::vector<SpinView> viewList;
  eng::tw::Tween tweener;
  int spinIndex = 0;
};
