// Pointer input. The platform turns mouse and touch into PointerInput records (screen pixels, origin
// bottom-left, y up) and feeds them to the UI; the UI hands PointerEvents to the handlers below, found on
// the touched object or the nearest ancestor that has one.
#pragma once

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

struct PointerInput {
  enum class Kind { Press, Move, Release, Wheel };
  Kind kind = Kind::Move;
  Vec2 position{0.0f};
  Vec2 wheel{0.0f};  // Wheel: notches, y positive away from the user
  int pointer = 0;   // mouse 0; touches by finger
};

struct PointerEvent {
  Vec2 position{0.0f};
  Vec2 pressPosition{0.0f};
  Vec2 delta{0.0f};        // since the previous event of this pointer
  Vec2 scrollDelta{0.0f};
  GameObject* hit = nullptr;  // the topmost touch target under the pointer, or null
  bool dragging = false;
  int pointer = 0;
  PointerInput::Kind kind = PointerInput::Kind::Move;  // what the pointer did (scene listeners get them all)
};

class PointerDownHandler { public: virtual ~PointerDownHandler() = default; virtual void onPointerDown(PointerEvent& e) = 0; };
class PointerUpHandler { public: virtual ~PointerUpHandler() = default; virtual void onPointerUp(PointerEvent& e) = 0; };
class PointerClickHandler { public: virtual ~PointerClickHandler() = default; virtual void onPointerClick(PointerEvent& e) = 0; };
class PointerEnterHandler { public: virtual ~PointerEnterHandler() = default; virtual void onPointerEnter(PointerEvent& e) = 0; };
class PointerExitHandler { public: virtual ~PointerExitHandler() = default; virtual void onPointerExit(PointerEvent& e) = 0; };
class BeginDragHandler { public: virtual ~BeginDragHandler() = default; virtual void onBeginDrag(PointerEvent& e) = 0; };
class DragHandler { public: virtual ~DragHandler() = default; virtual void onDrag(PointerEvent& e) = 0; };
class EndDragHandler { public: virtual ~EndDragHandler() = default; virtual void onEndDrag(PointerEvent& e) = 0; };
class ScrollHandler { public: virtual ~ScrollHandler() = default; virtual void onScroll(PointerEvent& e) = 0; };

// Movement past this many pixels from the press point starts a drag, and the press is no longer a click.
inline constexpr float kDragThresholdPixels = 10.0f;

} // namespace eng::ui
