// The primary pointer, the wheel and the keys, read once per frame. Positions are drawable pixels with the
// origin at the bottom-left and y up. The window backend and headless tests feed the same queue; the queue
// is applied at the start of the Input phase, so every system of a frame sees the same state.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace eng {

class App;

// Key codes of the keys the game names, as the window backend reports them (SDL's key codes).
namespace key {
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int U = 'u';
inline constexpr int F11 = 68 | (1 << 30);
inline constexpr int Home = 74 | (1 << 30);
inline constexpr int PageUp = 75 | (1 << 30);
inline constexpr int End = 77 | (1 << 30);
inline constexpr int PageDown = 78 | (1 << 30);
inline constexpr int Right = 79 | (1 << 30);
inline constexpr int Left = 80 | (1 << 30);
inline constexpr int Down = 81 | (1 << 30);
inline constexpr int Up = 82 | (1 << 30);
} // namespace key

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp };
  Kind kind = Kind::PointerMove;
  Vec2 position{0.0f};  // pointer events: where the pointer is
  Vec2 wheel{0.0f};     // wheel events: notches, y up = away from the user
  int key = 0;          // key events: the SDL key code
  bool touch = false;   // pointer events: from a finger rather than the mouse
};

class Input {
public:
  // Press this far from where it went down and the pointer is dragging (the UI's drag threshold).
  static constexpr float kDragThresholdPx = 10.0f;

  // Adds an Input-phase system that applies the queue; add it before the UI's own input systems.
  static void install(App& app);

  static void push(const InputEvent& event);  // takes effect at the next beginFrame
  static void beginFrame();                   // per-frame flags cleared, queued events applied in order
  static void reset();

  static bool pressedThisFrame() { return state().pressed; }
  static bool releasedThisFrame() { return state().released; }
  static bool held() { return state().held; }
  static Vec2 position() { return state().position; }
  static Vec2 pressPosition() { return state().pressPosition; }
  static Vec2 delta() { return state().delta; }  // pointer movement during this frame
  static bool dragging() { return state().dragging; }
  static int touchCount() { return state().touches; }
  static Vec2 wheel() { return state().wheel; }
  static bool keyHeld(int key);
  static bool keyPressedThisFrame(int key);

  // This frame's events in arrival order, for pointer dispatch that needs every step of a fast gesture.
  static const std::vector<InputEvent>& events() { return state().frameEvents; }

private:
  struct State {
    std::vector<InputEvent> queue;
    std::vector<InputEvent> frameEvents;
    std::vector<int> keysHeld;
    std::vector<int> keysPressed;
    Vec2 position{0.0f}, pressPosition{0.0f}, delta{0.0f}, wheel{0.0f};
    bool pressed = false, released = false, held = false, dragging = false;
    int touches = 0;
  };
  static State& state();
  static void apply(const InputEvent& event);
};

} // namespace eng
