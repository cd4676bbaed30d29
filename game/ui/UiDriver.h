// Driving the interface without a person, for the developer console, tests and tools: pointer presses on
// named elements (through the raycasters, as a finger would), taps and drags at screen points, and the
// open windows in drawing order. Screen points here are pixels from the top-left corner, y down, as a
// screenshot shows them.
#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
} // namespace eng

class BaseWindow;

namespace UiDriver {

// A full pointer press and release at the centre of element. Refused, with nothing sent, when the
// element is hidden, has no size on screen, lies off screen, is a button that takes no clicks, or when
// another touch target covers its centre. label names the element in the answer. The answer is one line:
// "pressed <label>" or why not.
struct PressResult {
  bool pressed = false;
  std::string line;
};
PressResult Press(eng::GameObject& element, std::string_view label);

// An element found by name with its label, or no element and the line that says why.
struct FoundElement {
  eng::GameObject* element = nullptr;
  std::string line;
};
// Presses what was found, or refuses with the line.
PressResult Press(const FoundElement& found);

// The child at path of an open window.
FoundElement FindWindowChild(std::string_view windowName, std::string_view path);
PressResult PressWindowChild(std::string_view windowName, std::string_view path);
// The child at path of a panel floating over the factory on screen: the panel of its floor number
// (1 to 10: "btnUpgrade") or the factory's own ("Lock/btnUpgrade").
FoundElement FindFloorPanelChild(int floorNumber, std::string_view path);
FoundElement FindFactoryPanelChild(std::string_view path);

// The open windows' names, the one drawn on top first.
std::vector<std::string> OpenWindowsTopmostFirst();

// The object a touch at the point reaches: its path from its canvas ("Win_MainWindow/Root/btnShop"), or
// "the scene" when no interface element takes it.
std::string TouchTargetAt(eng::Vec2 pixelsFromTopLeft);
// A press and release at the point; answers what took it.
std::string Tap(eng::Vec2 pixelsFromTopLeft);
// Press at from, moves over the given frames (stepFrame runs one game frame and answers false when the
// game has quit), release at to.
std::string Drag(eng::Vec2 from, eng::Vec2 to, int frames, const std::function<bool()>& stepFrame);

// The path of an object from the root of its tree, for answers and logs.
std::string PathOf(const eng::GameObject& object);

} // namespace UiDriver
