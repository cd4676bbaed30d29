// The engine's own demo scene: a lit box (drag to turn it), a quad whose texture scrolls, a sprite, a
// world-space text and a line of UI text, under a sky gradient. It shows that every part of the window
// backend works, and the window test checks its pixels.
#pragma once

#include "engine/app/App.h"
#include "engine/platform/WindowOptions.h"
#include "engine/render/UiDrawList.h"

#include <string>

namespace eng {
class GameObject;
namespace render {
class Camera;
class Material;
} // namespace render
} // namespace eng

namespace eng::demo {

struct DemoScene {
  render::Camera* camera = nullptr;
  GameObject* box = nullptr;
  GameObject* belt = nullptr;     // the scrolling quad
  render::Material* beltMaterial = nullptr;
  GameObject* sprite = nullptr;
  std::string caption;            // the UI line
};

inline constexpr float kBeltSpeed = 0.5f;  // texture repeats per second

// Where the caption is drawn on a screen of this size (pixels, origin bottom-left).
render::ScreenRect captionBox(Vec2 screen);

// Builds the scene in the main scene and adds the demo's systems (scroll, turn, UI) to the app.
DemoScene buildEngineDemo(App& app);

// Opens the window, plays the demo until it is closed (or --frames ran out) and returns the exit code.
int runEngineDemo(const WindowOptions& options);

} // namespace eng::demo
