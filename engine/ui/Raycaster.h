// The hit search of a root canvas, replaceable per canvas: a GraphicRaycaster component (or a subclass)
// on the canvas's object decides which of its graphics a pointer at a screen point touches. A canvas
// without one uses the standard search. Root canvases are asked from the one drawn last down; the first
// result of the first canvas that has any takes the touch.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"

#include <array>
#include <span>
#include <vector>

namespace eng::ui {

class Graphic;

// One graphic of the last layout pass, as the hit search sees it.
struct RaycastCandidate {
  GameObject* object = nullptr;
  const Graphic* graphic = nullptr;
  std::array<Vec2, 4> corners;  // on screen: bottom-left, top-left, top-right, bottom-right
  bool touchable = true;        // under no opacity group that lets touches through
  bool clipped = false;
  RectF clip;
  bool contains(Vec2 screen) const;  // inside the corners and the clip
};

struct RaycastResult {
  GameObject* object = nullptr;
  int depth = -1;
  Vec2 screenPosition{0.0f};
  int sortOrder = 0;  // of the canvas
};

class GraphicRaycaster : public Component {
public:
  // candidates: the canvas's graphics in drawing order. The standard search appends every touch target
  // under the point, the one drawn last first.
  virtual void raycast(std::span<const RaycastCandidate> candidates, Vec2 screen, int sortOrder,
                       std::vector<RaycastResult>& results) const;
};

} // namespace eng::ui
