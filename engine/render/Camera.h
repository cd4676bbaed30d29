// Cameras: orthographic or perspective, looking along their object's +z. Screen positions are pixels with
// the origin at the bottom-left and y up; a screen z is the distance in front of the camera.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Registry.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace eng::render {

class Material;

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
  enum class Clear { Sky, Color, DepthOnly, None };

  bool orthographic = true;
  float orthoSize = 5.0f;      // half the view height in world units
  float fieldOfView = 60.0f;   // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;          // lower depth draws first
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: objects on layer n are drawn
  Clear clear = Clear::Color;
  Color background{0.19f, 0.30f, 0.47f, 1.0f};
  Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as parts of the screen
  bool isMain = false;
  // Drawn after the interface, over it: a window's own camera for the models it shows.
  bool overInterface = false;

  // The first enabled camera marked main, or null.
  static Camera* main();
  // Every enabled camera on an active object, by depth (ties: in the order they were enabled).
  static std::vector<Camera*> enabledByDepth();

  Vec4 pixelRect(Vec2 screen) const;  // x, y, width, height in pixels
  Mat4 view() const;                   // world to the GL eye space (right-handed, looking down -z)
  Mat4 projection(Vec2 screen) const;
  Vec3 forward() const;

  Vec3 worldToScreen(Vec3 world, Vec2 screen) const;
  Vec3 screenToWorld(Vec3 pixelAndDistance, Vec2 screen) const;
  Ray screenPointToRay(Vec2 pixel, Vec2 screen) const;
  // The same against the device's screen size.
  Vec3 worldToScreen(Vec3 world) const;
  Vec3 screenToWorld(Vec3 pixelAndDistance) const;
  Ray screenPointToRay(Vec2 pixel) const;

  void load(const Json& fields) override;

protected:
  void onEnable() override;
  void onDisable() override;

private:
  // What worldToScreen needs, remade only when the camera's object, its settings or the screen changed:
  // world canvases map every corner and glyph through it.
  struct Mapping {
    Mat4 world{0.0f};
    Vec2 screen{-1.0f};
    Vec4 lens{0.0f};  // orthoSize, fieldOfView, nearClip, farClip
    Vec4 viewport{0.0f};
    bool orthographic = false;
    Mat4 worldToClip{1.0f};
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
  };
  const Mapping& mapping(Vec2 screen) const;
  mutable Mapping mapping_;
  friend class Enabled<Camera>;
  EnabledSlot enabledSlot_;
};

// A world point in pixels of the device's screen through the main camera; the origin when there is none.
// World canvases without a camera of their own are seen and touched through it.
Vec2 throughMainCamera(Vec3 world);

// One directional light, shining along its object's +z, and the ambient colour of the whole scene.
class Light : public Component {
public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.35f, 0.37f, 0.42f, 1.0f};

  static Light* active();  // the first enabled light, or null (then a light from the upper left is used)
  void load(const Json& fields) override;

protected:
  void onEnable() override;
  void onDisable() override;

private:
  friend class Enabled<Light>;
  EnabledSlot enabledSlot_;
};

// What cameras that clear with the sky draw: the material's colour at the top, its bottom colour below,
// its texture over the whole view when it has one.
void setSkyMaterial(Material* sky);
Material* skyMaterial();

} // namespace eng::render
