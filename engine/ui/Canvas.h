// Canvases: the roots of interface trees. A screen canvas covers the screen, scaled from its reference
// resolution by its screen scaler; a world canvas sits on a scene object and is seen through a camera's
// projection. Root canvases draw in sort order (equal orders: the order they were enabled); a canvas
// inside another canvas draws in its place in the tree.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"

#include <functional>

namespace eng::ui {

class Canvas final : public Component {
public:
  enum class Mode { Screen, World };
  Mode mode = Mode::Screen;
  int sortOrder = 0;
  // World canvases: world point to screen pixels through the event camera; when empty, the projection
  // the window gives every world canvas (setWorldToScreen). Without either, a world canvas is neither
  // drawn nor touched.
  std::function<Vec2(Vec3)> worldToScreen;
  bool canProject() const;
  Vec2 project(Vec3 world) const;

  // Screen canvases: screen pixels per canvas unit, the player's interface scale included.
  float scaleFactor() const;
  bool isRoot() const;  // no canvas above it

  void load(const Json& fields) override;

protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

// Matches a reference resolution to the screen: match 0 scales by width, 1 by height, between them
// on a logarithmic scale.
class ScreenScaler final : public Component {
public:
  Vec2 referenceResolution{750.0f, 1334.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFor(Vec2 screen) const;
  void load(const Json& fields) override;
};

// Multiplies the opacity of everything under it; with blocksHits off, nothing under it takes touches.
class OpacityGroup final : public Component {
public:
  float alpha = 1.0f;
  bool blocksHits = true;
  void load(const Json& fields) override;
};

// Clips everything under it to its rectangle, for drawing and for touches.
class RectClip final : public Component {};

} // namespace eng::ui
