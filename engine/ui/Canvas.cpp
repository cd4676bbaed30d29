/*
 * Computes a canvas's scale and its projection of world points, and keeps the UI system's record
 * of canvases in step with their lifetime. Enabling enrols a canvas; disabling and destroying both
 * take it out. The scale combines the optional screen scaler with the interface scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

float Canvas::scaleFactor() const {
  const ScreenScaler* scaler = gameObject().getComponent<ScreenScaler>();
  return (scaler ? scaler->scaleFor(screenSize()) : 1.0f) * interfaceScale();
}

bool Canvas::canProject() const { return worldToScreen || worldProjection(); }

// Needs canProject() to be true, since with both projections empty there is nothing to call.
Vec2 Canvas::project(Vec3 world) const { return worldToScreen ? worldToScreen(world) : worldProjection()(world); }

bool Canvas::isRoot() const {
  for (const Transform* t = gameObject().transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

void Canvas::load(const Json& f) {
  mode = json::getString(f, "mode", "screen") == "world" ? Mode::World : Mode::Screen;
  sortOrder = json::getInt(f, "sortOrder", sortOrder);
}

void Canvas::onEnable() { detail::enrollCanvas(*this); }
void Canvas::onDisable() { detail::forgetCanvas(*this); }
void Canvas::onDestroy() { detail::forgetCanvas(*this); }

float ScreenScaler::scaleFor(Vec2 screen) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  // Working in powers of two makes opposite ratios cancel: a screen twice as wide and half as high
  // gives 1 and -1, so a match of 0.5 yields 2^0 = 1.
  const float byWidth = std::log2(screen.x / referenceResolution.x);
  const float byHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(byWidth + (byHeight - byWidth) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

void ScreenScaler::load(const Json& f) {
  referenceResolution = json::getVec2(f, "referenceResolution", referenceResolution);
  matchWidthOrHeight = json::getFloat(f, "matchWidthOrHeight", matchWidthOrHeight);
}

void OpacityGroup::load(const Json& f) {
  alpha = json::getFloat(f, "alpha", alpha);
  blocksHits = json::getBool(f, "blocksHits", blocksHits);
}

} // namespace eng::ui
