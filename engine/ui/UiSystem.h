// The UI pass and pointer dispatch. Each frame the Input phase lays out the enabled canvases and hands
// queued pointer input to the topmost touch target; the Render phase lays out what changed since and
// builds the draw list. A pass redoes only the elements whose rectangle, pose or components changed and
// never enters an inactive subtree, so closed windows cost nothing; the draw list is rebuilt only when
// something drawn changed. Drawing order is canvas sort order, then depth-first order within a canvas;
// each root canvas's raycaster (Raycaster.h) picks what a pointer touches, the standard one the touch
// target drawn last. Input that hits no UI goes to the scene.
#pragma once

#include "engine/ui/DrawList.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/Pointer.h"

#include <array>
#include <functional>
#include <optional>

namespace eng {
class GameObject;
}

namespace eng::ui {

class Canvas;
class SpriteLookup;
class TextMeasurer;

// ---- What the platform and renderer supply ----------------------------------------------------------
Vec2 screenSize();
void setScreenSize(Vec2 pixels);
// The player's size for the whole interface: every screen canvas is scaled by it on top of its scaler
// (1: as designed). Kept between 0.5 and 2.
float interfaceScale();
void setInterfaceScale(float scale);
const TextMeasurer& measurer();
void setMeasurer(const TextMeasurer* m);  // null: the headless fixed-advance measurer
const SpriteLookup& sprites();
void setSprites(const SpriteLookup* s);   // null: the headless lookup where every sprite exists
// How world canvases without a projection of their own reach the screen: the main camera's, in a window.
const std::function<Vec2(Vec3)>& worldProjection();
void setWorldToScreen(std::function<Vec2(Vec3)> project);  // empty: world canvases wait for their own

// ---- Input --------------------------------------------------------------------------------------------
void feedPointer(const PointerInput& input);  // queued until the next dispatch
void dispatchPointers();                      // the Input phase
// Pointer input that did not start on the UI: presses on no touch target and their moves and releases.
Event<const PointerEvent&>& scenePointer();
// Every pointer input as it is dispatched, whatever it touches (before the touched element hears of it):
// for gestures that work anywhere on the screen.
Event<const PointerEvent&>& everyPointer();

// ---- The pass -----------------------------------------------------------------------------------------
void layout();                                  // places the elements of the enabled canvases
GameObject* raycast(Vec2 screen);               // the topmost touch target under a point, after layout()
const UiDrawList& buildDrawList();              // layout, then the draw list of this frame (kept when unchanged)
const UiDrawList& drawList();                   // the last one built
// A screen point in an element's own space (screen canvases), nothing when it cannot be inverted.
std::optional<Vec2> screenToLocal(const GameObject& element, Vec2 screen);
// The element's rectangle on screen (bottom-left, top-left, top-right, bottom-right), on a screen canvas
// or a world canvas that can be projected; nothing otherwise.
std::optional<std::array<Vec2, 4>> screenCorners(const GameObject& element);

// Component kinds that templates may name (see assets/README.md). The frame builder (engine/frame) runs the
// dispatch and builds the draw list each frame.
void registerComponents();
void resetForTests();  // empties queues, pressed state, listeners and the draw list; restores defaults

namespace detail {
void enrollCanvas(Canvas& c);
void forgetCanvas(Canvas& c);
}

} // namespace eng::ui
