// What draws scene objects: a mesh with a shared material, a sprite facing the camera's way, and
// world-space text (the earning pop-ups). Each registers itself while enabled on an active object.
#pragma once

#include "engine/render/Registry.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace eng::render {

class Material;
class Mesh;
class Font;
struct Sprite;

class MeshRenderer : public Component {
public:
  const Mesh* mesh = nullptr;
  Material* material = nullptr;  // shared; null draws with the default material
  int sortOrder = 0;             // transparent objects: lower draws first

  static const std::vector<MeshRenderer*>& enabled();
  void load(const Json& fields) override;

protected:
  void onEnable() override;
  void onDisable() override;

private:
  friend class Enabled<MeshRenderer>;
  EnabledSlot enabledSlot_;
};

class SpriteRenderer : public Component {
public:
  const Sprite* sprite = nullptr;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  int sortOrder = 0;

  static const std::vector<SpriteRenderer*>& enabled();
  void load(const Json& fields) override;

protected:
  void onEnable() override;
  void onDisable() override;

private:
  friend class Enabled<SpriteRenderer>;
  EnabledSlot enabledSlot_;
};

class TextMesh : public Component {
public:
  // Text is laid out at this many pixels per line and scaled down to `size` world units per line.
  static constexpr float kLayoutPixels = 64.0f;

  std::string text;
  Font* font = nullptr;  // null: the standard font
  float size = 0.5f;     // world height of one line
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  HAlign align = HAlign::Center;
  float width = 0.0f;    // wrap width in world units; 0 does not wrap
  int sortOrder = 0;

  static const std::vector<TextMesh*>& enabled();
  void load(const Json& fields) override;

protected:
  void onEnable() override;
  void onDisable() override;

private:
  friend class Enabled<TextMesh>;
  EnabledSlot enabledSlot_;
};

// Names the render components for templates: "Camera", "Light", "MeshRenderer", "SpriteRenderer",
// "TextMesh". Call once at start-up, before templates load.
void registerComponents();

} // namespace eng::render
