/*
 * Collects events as they are pushed and turns them into one state per frame. Calling beginFrame
 * clears what belongs to a single frame, applies the queue in order and then publishes the same
 * events as this frame's list. Position, the held button and held keys carry over from frame to
 * frame.
 */
#include "engine/platform/Input.h"

#include "engine/app/App.h"

#include <algorithm>

namespace eng {
namespace {

// Events pile up while no frame runs (hidden window); past this the oldest are of no use to anyone.
constexpr std::size_t kMaxQueued = 1024;

} // namespace

Input::State& Input::state() {
  static State s;
  return s;
}

void Input::install(App& app) { app.addSystem(App::Phase::Input, "input", [] { beginFrame(); }); }

void Input::push(const InputEvent& event) {
  auto& queue = state().queue;
  if (queue.size() >= kMaxQueued) queue.erase(queue.begin());
  queue.push_back(event);
}

void Input::reset() { state() = State{}; }

bool Input::keyHeld(int key) {
  const auto& keys = state().keysHeld;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::keyPressedThisFrame(int key) {
  const auto& keys = state().keysPressed;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Input::beginFrame() {
  State& s = state();
  s.pressed = s.released = false;
  s.delta = s.wheel = Vec2(0.0f);
  s.keysPressed.clear();
  s.frameEvents.clear();
  std::vector<InputEvent> queued;
  // Taking the whole queue first means an event pushed later waits for the next frame.
  queued.swap(s.queue);
  for (const InputEvent& e : queued) apply(e);
  s.frameEvents = std::move(queued);
}

void Input::apply(const InputEvent& e) {
  State& s = state();
  switch (e.kind) {
  case InputEvent::Kind::PointerDown:
    // Each event adds its own step, so delta ends as the net movement: 10 to 14 to 11 gives 1.
    s.delta += e.position - s.position;
    s.position = s.pressPosition = e.position;
    s.pressed = s.held = true;
    s.dragging = false;
    s.touches = e.touch ? 1 : 0;
    break;
  case InputEvent::Kind::PointerMove:
    s.delta += e.position - s.position;
    s.position = e.position;
    // Dragging stays set until the release or the next press, even if the pointer comes back.
    // Exactly 10 pixels is not yet a drag.
    if (s.held && glm::length(s.position - s.pressPosition) > kDragThresholdPx) s.dragging = true;
    break;
  case InputEvent::Kind::PointerUp:
    s.delta += e.position - s.position;
    s.position = e.position;
    // A press and release inside one frame still reads as pressed this frame, then released.
    s.released = true;
    s.held = s.dragging = false;
    s.touches = 0;
    break;
  case InputEvent::Kind::Wheel:
    s.wheel += e.wheel;
    break;
  case InputEvent::Kind::KeyDown:
    // A second KeyDown with no KeyUp between is not a new press.
    if (!keyHeld(e.key)) {
      s.keysHeld.push_back(e.key);
      s.keysPressed.push_back(e.key);
    }
    break;
  case InputEvent::Kind::KeyUp:
    // The pressed list is left alone, so a key tapped within one frame still reads as pressed.
    std::erase(s.keysHeld, e.key);
    break;
  }
}

} // namespace eng
