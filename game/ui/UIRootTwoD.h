// The interface root: four screen canvases, one per window layer ("NormalPanel", "ModalPanel",
// "TipsPanel", "SystemPanel"), drawn in that order. Built from the template "ui/Prefab/UIRoot" at start;
// the system layer also holds the flying coins and diamonds of the HUD.
#pragma once

#include "game/ui/BaseWindow.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {
class Transform;
} // namespace eng

namespace eng::ui {
class Canvas;
} // namespace eng::ui

class UIRootTwoD final : public eng::Component {
public:
  UIRootTwoD() = default;
  UIRootTwoD(const UIRootTwoD& other) : eng::Component(other) {}

  // The root in the scene, or null before it is created.
  static UIRootTwoD* Instance();
  // Instantiates the root from its template, once; the existing root afterwards. Null when the template
  // is missing (logged).
  static UIRootTwoD* Create();

  // Attaches the window's root under the canvas of its layer, keeping its local placement; a value outside
  // WindowType leaves it where it is.
  void SortWindow(eng::Transform& winTR, WindowType type);
  // The canvas node of a layer, or null for a value outside WindowType.
  eng::Transform* LayerNode(WindowType type) const;

  // The screen scalers' width/height match for a screen: height above an aspect of 0.7, else width.
  static float MatchFor(eng::Vec2 screen);

  eng::ui::Canvas* normalCanvas = nullptr;
  eng::ui::Canvas* modalCanvas = nullptr;
  eng::ui::Canvas* tipCanvas = nullptr;
  eng::ui::Canvas* systemCanvas = nullptr;

protected:
  void onCreate() override;
  void onUpdate() override;  // follows the window's shape when it changes

private:
  void ApplyScreenShape();
  eng::Vec2 shapeSeen{0.0f};
};
