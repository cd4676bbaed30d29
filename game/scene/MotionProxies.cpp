/*
 * Drives small template components through the engine's hooks: load reads fields over the
 * defaults, onStart captures a resting pose or a sibling component, and onUpdate advances an angle
 * or timer by the frame time. The button has no update step; it listens to the scene pointer while
 * enabled, tests a ray against its mesh and leaves the motion to a tween. Later motion is measured
 * from the values captured in onStart.
 */
#include "game/scene/MotionProxies.h"

#include "game/model/FactoryMgr.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <utility>

namespace {

using eng::Vec3;

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -370 gives -10,
// then 350.
float WrapDegrees(float a) {
  const float w = std::fmod(a, 360.0f);
  return w < 0.0f ? w + 360.0f : w;
}

using PointerListener = eng::ui::Event<const eng::ui::PointerEvent&>::Listener;

} // namespace

// ---- RotateProxy, ConveyorProxy ------------------------------------------------------------------------

void RotateProxy::load(const eng::Json& fields) {
  Component::load(fields);
  speed = eng::json::getVec3(fields, "speed", speed);
}

void RotateProxy::onStart() { angles = transform().localEulerAngles(); }

void RotateProxy::onUpdate() {
  // With the default speed of -50 on y and factor 1, a 0.1 s frame turns by -5 degrees, so 2
  // becomes -3 and is wrapped to 357.
  angles += speed * eng::Time::delta() * SpeedFactor();
  angles = Vec3(WrapDegrees(angles.x), WrapDegrees(angles.y), WrapDegrees(angles.z));
  transform().setLocalEulerAngles(angles);
}

float ConveyorProxy::SpeedFactor() const { return FactoryMgr::Instance().GetBoostSpeedMul(); }

// ---- FloatProxy -----------------------------------------------------------------------------------------

void FloatProxy::load(const eng::Json& fields) {
  Component::load(fields);
  FloatMul = eng::json::getFloat(fields, "FloatMul", FloatMul);
}

void FloatProxy::onStart() { start_y = transform().position().y; }

// x and z are read afresh, so the object may be moved sideways by others, but its world height is
// overwritten from start_y each frame. One full bob takes 2π, about 6.3 seconds.
void FloatProxy::onUpdate() {
  timer += eng::Time::delta();
  Vec3 p = transform().position();
  p.y = start_y + std::sin(timer) * FloatMul;
  transform().setPosition(p);
}

// ---- FlickerProxy ---------------------------------------------------------------------------------------

void FlickerProxy::onStart() { txt = gameObject().getComponent<eng::ui::Text>(); }

// sin(0) is 0, so the text starts each enabling fully transparent.
void FlickerProxy::onEnable() { timer = 0.0f; }

void FlickerProxy::onUpdate() {
  if (!txt) return;
  timer += eng::Time::delta() * SHAKE_RATE;
  txt->setAlpha(std::fabs(std::sin(timer)));
}

// ---- ObjectButtonProxy ----------------------------------------------------------------------------------

void ObjectButtonProxy::load(const eng::Json& fields) {
  Component::load(fields);
  if (const std::string name = eng::json::getString(fields, "PressMtr", ""); !name.empty())
    PressMtr = eng::render::loadMaterial(name);
  PressOffset = eng::json::getVec3(fields, "PressOffset", PressOffset);
}

// The resting material and world position are captured once; press and release both move to
// absolute places derived from startPos.
void ObjectButtonProxy::onStart() {
  mr = gameObject().getComponent<eng::render::MeshRenderer>();
  startMtr = mr ? mr->material : nullptr;
  startPos = transform().position();
}

void ObjectButtonProxy::onEnable() {
  eng::ui::scenePointer().add(PointerListener::bind(this, &ObjectButtonProxy::OnPointer));
}

void ObjectButtonProxy::onDisable() {
  eng::ui::scenePointer().remove(PointerListener::bind(this, &ObjectButtonProxy::OnPointer));
  pressed = false;
}

// A press must hit the mesh, but a release anywhere ends it, so dragging off the object cannot
// leave it held down.
void ObjectButtonProxy::OnPointer(const eng::ui::PointerEvent& e) {
  using Kind = eng::ui::PointerInput::Kind;
  if (e.kind == Kind::Press && !pressed && HitsMesh(e.position)) {
    pressed = true;
    if (mr && PressMtr) mr->material = PressMtr;
    MoveTo(startPos + PressOffset);
  } else if (e.kind == Kind::Release && pressed) {
    pressed = false;
    if (mr) mr->material = startMtr;
    MoveTo(startPos);
  }
}

void ObjectButtonProxy::MoveTo(Vec3 target) {
  // The running tween is stopped first; otherwise a quick release would have two tweens pulling
  // the same transform.
  moveTW.kill();
  moveTW = eng::tw::moveWorld(transform(), target, PRESS_TIME).ease(eng::tw::Ease::InSine);
}

// The pointer's ray against the mesh's box, in the object's own space.
bool ObjectButtonProxy::HitsMesh(eng::Vec2 screen) const {
  const eng::render::Camera* camera = eng::render::Camera::main();
  if (!mr || !mr->mesh || !camera) return false;
  const eng::render::Ray ray = camera->screenPointToRay(screen);
  // In local space the mesh's box is aligned to the axes even when the object is rotated or
  // scaled. The origin takes w = 1 and the direction w = 0, so translation moves only the origin.
  const eng::Mat4 toLocal = mr->transform().worldToLocal();
  const Vec3 origin = Vec3(toLocal * eng::Vec4(ray.origin, 1.0f));
  const Vec3 direction = Vec3(toLocal * eng::Vec4(ray.direction, 0.0f));
  const Vec3 lo = mr->mesh->boundsMin(), hi = mr->mesh->boundsMax();
  // Each axis narrows the stretch of ray inside the box: enter is the latest entry, leave the
  // earliest exit. Entries at 2 and 3 with exits at 5 and 4 leave 3 to 4, a hit.
  float enter = -INFINITY, leave = INFINITY;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, and dividing would blow up; it
    // misses if it starts outside them, else the axis sets no limit.
    if (std::fabs(direction[axis]) < 1e-9f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - origin[axis]) / direction[axis];
    float t1 = (hi[axis] - origin[axis]) / direction[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  // A negative leave means the box lies wholly behind the ray; a ray starting inside has a
  // negative enter and still hits.
  return enter <= leave && leave >= 0.0f;
}

void RegisterMotionProxies() {
  eng::ComponentRegistry& registry = eng::ComponentRegistry::instance();
  registry.add<RotateProxy>("RotateProxy");
  registry.add<ConveyorProxy>("ConveyorProxy");
  registry.add<FloatProxy>("FloatProxy");
  registry.add<FlickerProxy>("FlickerProxy");
  registry.add<ObjectButtonProxy>("ObjectButtonProxy");
}
