// SDL's pointer, touch, wheel and key events turned into the engine's input events. SDL reports window
// points with y down and fingers in 0..1; the engine wants drawable pixels with y up. Only the primary
// pointer is followed: the left mouse button, or the first finger down until it lifts.
#pragma once

#include "engine/platform/Input.h"

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace eng {

struct PointerSpace {
  Vec2 windowSize{1.0f};    // SDL window size in points
  Vec2 drawableSize{1.0f};  // GL drawable size in pixels (larger on HiDPI screens)
};

class EventMapper {
public:
  std::optional<InputEvent> map(const SDL_Event& event, const PointerSpace& space);

private:
  std::optional<InputEvent> pointer(InputEvent::Kind kind, Vec2 pixels, bool touch);

  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID primaryFinger_ = 0;
  SDL_TouchID primaryTouch_ = 0;
};

} // namespace eng
