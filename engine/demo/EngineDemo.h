// The engine's own demo scene: a lit box (drag the scene to turn it), a quad whose texture scrolls, a
// sprite, a world-space text and a line of UI text, under a sky gradient. It shows that every part of the
// window backend works, and the window test checks its pixels. The window demo puts the UI toolkit's demo
// panel over it.
#pragma once

#include "engine/app/App.h"
#include "engine/platform/WindowOptions.h"
#include "engine/ui/DrawList.h"

#include <iosfwd>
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
ui::RectF captionBox(Vec2 screen);

// Builds the scene in the main scene and adds the demo's belt scroll to the app. The caption is a UI
// canvas and the box turns by scene drags, so the app needs its frame systems built (buildFrameSystems).
DemoScene buildEngineDemo(App& app);

// Opens the window with the UI toolkit in it, shows the scene under the UI demo panel (ui/EngineDemo)
// until the window is closed or the frames ran out (0: no limit; one frame when only a screenshot is
// asked for) and returns the exit code. With frameStats, the run's frame statistics line (frameStatsLine)
// goes there at quit.
int runEngineDemo(const WindowOptions& options, std::uint64_t frames = 0, std::ostream* frameStats = nullptr);

} // namespace eng::demo
