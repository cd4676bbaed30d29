/*
 * Filters SDL events down to one pointer, the wheel and the keys, and converts positions to the
 * engine's pixels. Mouse and finger shut each other out: while one is down, a press of the other
 * is dropped. The mapper remembers which is down between calls, so it has to see the events in the
 * order they arrived.
 */
#include "engine/platform/EventMapping.h"

namespace eng {

// Input.h writes these codes as plain numbers, and map passes SDL's key codes through unchanged,
// so a mismatch has to stop the build.
static_assert(key::Escape == SDLK_ESCAPE && key::Space == SDLK_SPACE && key::U == SDLK_u && key::F11 == SDLK_F11 &&
              key::Home == SDLK_HOME && key::PageUp == SDLK_PAGEUP && key::End == SDLK_END &&
              key::PageDown == SDLK_PAGEDOWN && key::Right == SDLK_RIGHT && key::Left == SDLK_LEFT &&
              key::Down == SDLK_DOWN && key::Up == SDLK_UP);

namespace {

Vec2 fromWindowPoints(float x, float y, const PointerSpace& space) {
  // The lower bound of 1 avoids dividing by an empty window. For a 400x800 window with an 800x1600
  // drawable the scale is 2, and point (100, 200) becomes (200, 1600 - 400) = (200, 1200).
  const Vec2 scale = space.drawableSize / glm::max(space.windowSize, Vec2(1.0f));
  return {x * scale.x, space.drawableSize.y - y * scale.y};
}

Vec2 fromFinger(float x, float y, const PointerSpace& space) {
  return {x * space.drawableSize.x, (1.0f - y) * space.drawableSize.y};
}

} // namespace

std::optional<InputEvent> EventMapper::pointer(InputEvent::Kind kind, Vec2 pixels, bool touch) {
  InputEvent e;
  e.kind = kind;
  e.position = pixels;
  e.touch = touch;
  return e;
}

std::optional<InputEvent> EventMapper::map(const SDL_Event& event, const PointerSpace& space) {
  switch (event.type) {
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    // Touch screens also send synthetic mouse events; the finger events already speak for them.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerDown_)
      return std::nullopt;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Drops a release whose press was ignored, such as one made while a finger was down, so
    // presses and releases come out in pairs.
    if (down == mouseDown_) return std::nullopt;
    mouseDown_ = down;
    return pointer(down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                   fromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y), space),
                   false);
  }
  case SDL_MOUSEMOTION:
    if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return std::nullopt;
    return pointer(InputEvent::Kind::PointerMove,
                   fromWindowPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), space),
                   false);
  case SDL_FINGERDOWN:
    if (fingerDown_ || mouseDown_) return std::nullopt;
    fingerDown_ = true;
    primaryFinger_ = event.tfinger.fingerId;
    primaryTouch_ = event.tfinger.touchId;
    return pointer(InputEvent::Kind::PointerDown, fromFinger(event.tfinger.x, event.tfinger.y, space), true);
  case SDL_FINGERMOTION:
  case SDL_FINGERUP: {
    if (!fingerDown_ || event.tfinger.fingerId != primaryFinger_ || event.tfinger.touchId != primaryTouch_)
      return std::nullopt;
    const bool up = event.type == SDL_FINGERUP;
    // Other fingers still resting on the screen do not take over: their motion is ignored until a
    // new finger goes down.
    if (up) fingerDown_ = false;
    return pointer(up ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove,
                   fromFinger(event.tfinger.x, event.tfinger.y, space), true);
  }
  case SDL_MOUSEWHEEL: {
    // Position stays at zero, so the reader has to supply the pointer's last place.
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    // SDL marks reversed scrolling as flipped; the sign turns it back.
    const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    e.wheel = Vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip;
    return e;
  }
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    if (event.key.repeat) return std::nullopt;
    InputEvent e;
    e.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = static_cast<int>(event.key.keysym.sym);
    return e;
  }
  default:
    return std::nullopt;
  }
}

} // namespace eng
