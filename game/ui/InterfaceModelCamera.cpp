/*
 * Fits an orthographic camera to the nearest root canvas above it, again at each late update, so
 * it follows changes of screen size or canvas. Without a camera or a screen-mode canvas it changes
 * nothing.
 */
#include "game/ui/InterfaceModelCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

void InterfaceModelCamera::load(const eng::Json& fields) { distance = eng::json::getFloat(fields, "distance", distance); }

void InterfaceModelCamera::onLateUpdate() {
  eng::render::Camera* camera = gameObject().getComponent<eng::render::Camera>();
  const eng::ui::Canvas* canvas = nullptr;
  for (const eng::Transform* t = transform().parent(); t && !canvas; t = t->parent())
    if (const auto* c = t->gameObject().getComponent<eng::ui::Canvas>(); c && c->isRoot()) canvas = c;
  if (!camera || !canvas || canvas->mode != eng::ui::Canvas::Mode::Screen) return;
  // The canvas spans the screen's height in canvas units, each the canvas object's world scale.
  const eng::Transform& plane = canvas->transform();
  const float canvasHeight = eng::ui::screenSize().y / canvas->scaleFactor();
  camera->orthographic = true;
  // orthoSize is half the visible height: 1920 pixels at scale factor 1.5 are 1280 canvas units,
  // at world scale 0.01 that is 12.8, so 6.4.
  camera->orthoSize = canvasHeight * plane.lossyScale().y * 0.5f;
  transform().setPosition(plane.position() - plane.rotation() * eng::Vec3(0.0f, 0.0f, distance));
  transform().setRotation(plane.rotation());
}
