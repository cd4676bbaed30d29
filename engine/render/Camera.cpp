/*
 * Places cameras and lights in the lists of enabled components and converts between world points
 * and screen pixels. The conversions build on projection() * view(), limited to the part of the
 * screen that pixelRect gives. worldToScreen takes the product from a cache that mapping()
 * refreshes, while screenPointToRay works it out afresh, and screenToWorld walks along that ray.
 * Overloads without a screen size use the device's current one.
 */
#include "engine/render/Camera.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng::render {
namespace {

// Holds the pointer last given to setSkyMaterial, null before that; the material is not owned
// here.
Material*& sky() {
  static Material* m = nullptr;
  return m;
}

Vec2 deviceScreen() {
  return {static_cast<float>(device::screenWidth()), static_cast<float>(device::screenHeight())};
}

// An empty name means the field was left out and gives the fallback silently; an unknown one gives
// it with an error line.
Camera::Clear clearNamed(const std::string& name, Camera::Clear fallback) {
  if (name == "Sky") return Camera::Clear::Sky;
  if (name == "Color") return Camera::Clear::Color;
  if (name == "DepthOnly") return Camera::Clear::DepthOnly;
  if (name == "None") return Camera::Clear::None;
  if (!name.empty()) log::error("unknown camera clear '" + name + "'");
  return fallback;
}

} // namespace

void setSkyMaterial(Material* material) { sky() = material; }
Material* skyMaterial() { return sky(); }

void Camera::onEnable() { Enabled<Camera>::add(this); }
void Camera::onDisable() { Enabled<Camera>::remove(this); }

Camera* Camera::main() {
  for (Camera* c : Enabled<Camera>::list())
    if (c->isMain) return c;
  return nullptr;
}

// Sorts a copy, so the shared list keeps its order; the stable sort leaves cameras of equal depth
// in list order.
std::vector<Camera*> Camera::enabledByDepth() {
  std::vector<Camera*> cameras = Enabled<Camera>::list();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

// The viewport is in fractions of the screen: (0.5, 0, 0.5, 1) on 800x600 gives x 400, y 0, width
// 400, height 600.
Vec4 Camera::pixelRect(Vec2 screen) const {
  return {viewport.x * screen.x, viewport.y * screen.y, viewport.z * screen.x, viewport.w * screen.y};
}

Vec3 Camera::forward() const { return glm::normalize(transform().rotation() * Vec3(0.0f, 0.0f, 1.0f)); }

// The pose is built from position and rotation alone, so the object's scale does not distort the
// picture. A point 5 units ahead has z 5 after the inverse and -5 after the flip.
Mat4 Camera::view() const {
  const Transform& t = transform();
  const Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Our world is left-handed (z away from the viewer); GL's eye space looks down -z.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Mat4 Camera::projection(Vec2 screen) const {
  const Vec4 rect = pixelRect(screen);
  const float aspect = rect.w > 0.0f ? rect.z / rect.w : 1.0f;
  // orthoSize is half the visible height: 5 with an aspect of 2 shows 20 by 10 units.
  if (orthographic) return glm::ortho(-orthoSize * aspect, orthoSize * aspect, -orthoSize, orthoSize, nearClip, farClip);
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// Rebuilds the cached matrix when something it depends on has changed. A new field that
// projection() or view() reads must join both the comparison and the copies below, or stale
// results come back. The reference is to the one shared mapping_, which a call with another screen
// size overwrites.
const Camera::Mapping& Camera::mapping(Vec2 screen) const {
  Mapping& m = mapping_;
  const Mat4& world = transform().localToWorld();
  const Vec4 lens{orthoSize, fieldOfView, nearClip, farClip};
  if (m.world == world && m.screen == screen && m.lens == lens && m.viewport == viewport &&
      m.orthographic == orthographic)
    return m;
  m.world = world;
  m.screen = screen;
  m.lens = lens;
  m.viewport = viewport;
  m.orthographic = orthographic;
  m.worldToClip = projection(screen) * view();
  m.position = transform().position();
  m.forward = forward();
  return m;
}

Vec3 Camera::worldToScreen(Vec3 world, Vec2 screen) const {
  const Mapping& m = mapping(screen);
  const Vec4 clip = m.worldToClip * Vec4(world, 1.0f);
  // Keeps the division finite for a point level with a perspective camera. Points behind it keep
  // their negative w and land mirrored, so callers must look at the returned z, which is negative
  // there.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const Vec2 ndc = Vec2(clip) / w;
  const Vec4 rect = pixelRect(screen);
  const Vec2 pixel = Vec2(rect.x, rect.y) + (ndc * 0.5f + 0.5f) * Vec2(rect.z, rect.w);
  return {pixel, glm::dot(world - m.position, m.forward)};
}

Ray Camera::screenPointToRay(Vec2 pixel, Vec2 screen) const {
  const Vec4 rect = pixelRect(screen);
  // The lower bound avoids dividing by zero when the viewport has no width or height.
  const Vec2 ndc = (pixel - Vec2(rect.x, rect.y)) / glm::max(Vec2(rect.z, rect.w), Vec2(1e-6f)) * 2.0f - 1.0f;
  const Mat4 inverse = glm::inverse(projection(screen) * view());
  const auto unproject = [&](float z) {
    const Vec4 p = inverse * Vec4(ndc, z, 1.0f);
    return Vec3(p) / p.w;
  };
  // GL's depth range runs from -1 at the near plane to 1 at the far plane, so the ray starts on
  // the near plane, not at the camera.
  const Vec3 nearPoint = unproject(-1.0f), farPoint = unproject(1.0f);
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vec3 Camera::screenToWorld(Vec3 pixelAndDistance, Vec2 screen) const {
  const Ray ray = screenPointToRay(Vec2(pixelAndDistance), screen);
  const Vec3 f = forward();
  // Walk along the ray until the point is the asked distance in front of the camera.
  const float ahead = glm::dot(ray.origin - transform().position(), f);
  // Distance is measured along forward, as in worldToScreen's z, so a slanted ray must travel
  // further: from 0.1 ahead to 10 at a rate of 0.5 takes 9.9 / 0.5 = 19.8 units.
  const float rate = glm::dot(ray.direction, f);
  return ray.at((pixelAndDistance.z - ahead) / (rate > 1e-6f ? rate : 1e-6f));
}

Vec3 Camera::worldToScreen(Vec3 world) const { return worldToScreen(world, deviceScreen()); }

Vec2 throughMainCamera(Vec3 world) {
  const Camera* camera = Camera::main();
  return camera ? Vec2(camera->worldToScreen(world)) : Vec2(0.0f);
}
Vec3 Camera::screenToWorld(Vec3 pixelAndDistance) const { return screenToWorld(pixelAndDistance, deviceScreen()); }
Ray Camera::screenPointToRay(Vec2 pixel) const { return screenPointToRay(pixel, deviceScreen()); }

// Current values are passed as the fallbacks for fields the JSON lacks.
void Camera::load(const Json& f) {
  Component::load(f);
  orthographic = json::getBool(f, "orthographic", orthographic);
  orthoSize = json::getFloat(f, "orthoSize", orthoSize);
  fieldOfView = json::getFloat(f, "fieldOfView", fieldOfView);
  nearClip = json::getFloat(f, "near", nearClip);
  farClip = json::getFloat(f, "far", farClip);
  depth = json::getFloat(f, "depth", depth);
  // The mask passes through int and back without losing bits: all 32 set becomes -1, then all set
  // again.
  cullingMask = static_cast<std::uint32_t>(json::getInt(f, "cullingMask", static_cast<int>(cullingMask)));
  clear = clearNamed(json::getString(f, "clear", ""), clear);
  background = json::getColor(f, "background", background);
  viewport = json::getVec4(f, "viewport", viewport);
  isMain = json::getBool(f, "main", isMain);
  overInterface = json::getBool(f, "overInterface", overInterface);
}

void Light::onEnable() { Enabled<Light>::add(this); }
void Light::onDisable() { Enabled<Light>::remove(this); }

// The first enabled light in the list counts; null when there is none.
Light* Light::active() {
  const auto& lights = Enabled<Light>::list();
  return lights.empty() ? nullptr : lights.front();
}

void Light::load(const Json& f) {
  Component::load(f);
  color = json::getColor(f, "color", color);
  intensity = json::getFloat(f, "intensity", intensity);
  ambient = json::getColor(f, "ambient", ambient);
}

} // namespace eng::render
