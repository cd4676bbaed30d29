/*
 * Finds interface elements by name and presses them through the same pointer queue and raycast
 * that touches use, answering in one line of text. The Find functions return either an element
 * with its label or a null element with the reason, and Press accepts that pair directly, so a
 * failed search becomes a refused press without further checks. Layout is brought up to date
 * before positions are read or a ray is cast. Points from callers have y running down and are
 * converted once, just before they reach the engine; the centre computed in Press is already in
 * engine coordinates.
 */
#include "game/ui/UiDriver.h"

#include "game/model/FactoryInfo.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace UiDriver {

namespace {

// Flips y, since the engine counts it from the bottom edge: on a screen 1920 high, y = 100 from
// the top becomes 1820. x is unchanged.
eng::Vec2 ToEngine(eng::Vec2 fromTopLeft) { return {fromTopLeft.x, eng::ui::screenSize().y - fromTopLeft.y}; }

// Rounds to whole pixels for the answer text alone; (10.6, 20.2) reads "11,20", while the pointer
// event keeps the fractions.
std::string PointText(eng::Vec2 fromTopLeft) {
  return std::to_string(std::lround(fromTopLeft.x)) + "," + std::to_string(std::lround(fromTopLeft.y));
}

// Expects engine coordinates. Both events are fed before the dispatch, so the click is delivered
// before this returns and the caller can look at its effect at once.
void PressAndRelease(eng::Vec2 at) {
  eng::ui::feedPointer({.kind = eng::ui::PointerInput::Kind::Press, .position = at});
  eng::ui::feedPointer({.kind = eng::ui::PointerInput::Kind::Release, .position = at});
  eng::ui::dispatchPointers();
}

// A nested canvas is not a root, so it stays in a path as an ordinary step.
bool IsRootCanvas(const eng::GameObject& go) {
  const eng::ui::Canvas* canvas = go.getComponent<eng::ui::Canvas>();
  return canvas && canvas->isRoot();
}

PressResult Refuse(std::string line) { return {false, std::move(line)}; }

} // namespace

// Climbs the parents, putting each name in front, and stops below the root canvas, whose own name
// is left out. An object with no such canvas above it gets the path from the top of its tree.
std::string PathOf(const eng::GameObject& object) {
  std::string path = object.name();
  for (const eng::Transform* t = object.transform().parent(); t && !IsRootCanvas(t->gameObject()); t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// The checks run from the element's own state to what lies over it, so the answer names the first
// obstacle met. The pointer is fed after the last check has passed.
PressResult Press(eng::GameObject& element, std::string_view label) {
  const std::string name(label);
  if (!element.activeInHierarchy()) return Refuse(name + " is hidden");
  // Placing the elements first: a window opened a moment ago has not been laid out yet.
  eng::ui::layout();
  const auto corners = eng::ui::screenCorners(element);
  if (!corners) return Refuse(name + " is not on a canvas that is shown");
  // Averaging the four corners gives the centre of a rotated element too.
  const eng::Vec2 centre = ((*corners)[0] + (*corners)[1] + (*corners)[2] + (*corners)[3]) / 4.0f;
  const eng::Vec2 d1 = (*corners)[2] - (*corners)[0], d2 = (*corners)[3] - (*corners)[1];
  // Half the cross product of the diagonals is the area, whatever the rotation. For a 100 by 40
  // rectangle the diagonals are (100, 40) and (100, -40), giving 8000 / 2 = 4000; below one square
  // pixel the element is refused.
  if (std::abs(d1.x * d2.y - d1.y * d2.x) / 2.0f < 1.0f) return Refuse(name + " has no size on screen");
  const eng::Vec2 screen = eng::ui::screenSize();
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y)
    return Refuse(name + " is off screen");
  // An element without a Button passes this check, since other controls can take a press as well.
  if (const auto* button = element.getComponent<eng::ui::Button>(); button && !button->interactable())
    return Refuse(name + " is not interactable");
  eng::GameObject* hit = eng::ui::raycast(centre);
  if (!hit) return Refuse(name + " takes no touch: nothing of the interface is under its centre");
  // A hit on a descendant counts as reaching the element, such as a label inside a button. If the
  // hit is an ancestor instead, the element itself let the touch through; an unrelated object is
  // reported as covering it.
  if (!hit->transform().isChildOf(element.transform())) {
    if (element.transform().isChildOf(hit->transform()))
      return Refuse(name + " takes no touch: its centre reaches " + PathOf(*hit));
    return Refuse(name + " is covered by " + PathOf(*hit));
  }
  PressAndRelease(centre);
  return {true, "pressed " + name};
}

// The line has two roles: with an element it is the label, without one it is the reason for
// refusing.
PressResult Press(const FoundElement& found) {
  if (!found.element) return Refuse(found.line);
  return Press(*found.element, found.line);
}

// A window may be found by name and still not be open, so both are asked before its children are
// searched.
FoundElement FindWindowChild(std::string_view windowName, std::string_view path) {
  const std::string label = std::string(windowName) + "/" + std::string(path);
  BaseWindow* window = WindowMgr::Instance().FindWindow(windowName);
  if (!window || !WindowMgr::Instance().IsOpen(windowName)) return {nullptr, std::string(windowName) + " is not open"};
  eng::GameObject* element = window->gameObject().find(path);
  if (!element) return {nullptr, std::string(windowName) + " has no " + std::string(path)};
  return {element, label};
}

PressResult PressWindowChild(std::string_view windowName, std::string_view path) {
  return Press(FindWindowChild(windowName, path));
}

// Goes from the floor number to the model's floor, then to that floor's view and panel. A number
// the factory lacks and a floor that has no panel yet give different answers.
FoundElement FindFloorPanelChild(int floorNumber, std::string_view path) {
  const std::string floorName = "floor " + std::to_string(floorNumber);
  const FactoryView* factory = FactoryViewMgr::Instance().CurrentFactoryView();
  if (!factory || !factory->GetFactoryInfo()) return {nullptr, "no factory is on screen"};
  const FloorInfo* floor = nullptr;
  for (const auto& candidate : factory->GetFactoryInfo()->FloorDic())
    if (candidate->GetFloorID() == floorNumber) floor = candidate.get();
  if (!floor)
    return {nullptr, "factory " + std::to_string(factory->GetFactoryInfo()->FactoryID) + " has no " + floorName};
  const FloorView* view = factory->GetFloorViewWithInfo(floor);
  if (!view || !view->GetFloorUI()) return {nullptr, floorName + " is not open"};
  eng::GameObject* element = view->GetFloorUI()->ItemGO().find(path);
  if (!element) return {nullptr, floorName + " has no " + std::string(path)};
  return {element, floorName + "/" + std::string(path)};
}

FoundElement FindFactoryPanelChild(std::string_view path) {
  const FactoryView* factory = FactoryViewMgr::Instance().CurrentFactoryView();
  if (!factory || !factory->GetFactoryUI()) return {nullptr, "no factory is on screen"};
  eng::GameObject* element = factory->GetFactoryUI()->ItemGO().find(path);
  if (!element) return {nullptr, "the factory has no " + std::string(path)};
  return {element, "factory/" + std::string(path)};
}

// Sorts by the layer canvas's order, then by place among siblings, then by place in the open list,
// each descending. A window at sibling 0 on a layer of order 10 thus comes before one at sibling 5
// on a layer of order 0.
std::vector<std::string> OpenWindowsTopmostFirst() {
  struct Entry {
    int layerOrder, sibling, opened;
    std::string name;
  };
  std::vector<Entry> entries;
  const auto& open = WindowMgr::Instance().OpenList();
  for (std::size_t i = 0; i < open.size(); ++i) {
    const BaseWindow* window = WindowMgr::Instance().FindWindow(open[i]);
    if (!window) continue;
    const eng::Transform* layer = window->transform().parent();
    const eng::ui::Canvas* canvas = layer ? layer->gameObject().getComponent<eng::ui::Canvas>() : nullptr;
    // A window whose parent carries no canvas is sorted as if its layer had order 0.
    entries.push_back({canvas ? canvas->sortOrder : 0, window->transform().siblingIndex(), static_cast<int>(i), open[i]});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.layerOrder, a.sibling, a.opened) > std::tie(b.layerOrder, b.sibling, b.opened);
  });
  std::vector<std::string> names;
  for (const Entry& e : entries) names.push_back(e.name);
  return names;
}

std::string TouchTargetAt(eng::Vec2 pixelsFromTopLeft) {
  eng::ui::layout();
  const eng::GameObject* hit = eng::ui::raycast(ToEngine(pixelsFromTopLeft));
  return hit ? PathOf(*hit) : "the scene";
}

// The target is read before the press, because the click may close or move what was under the
// point.
std::string Tap(eng::Vec2 pixelsFromTopLeft) {
  const std::string target = TouchTargetAt(pixelsFromTopLeft);
  PressAndRelease(ToEngine(pixelsFromTopLeft));
  return "tapped " + PointText(pixelsFromTopLeft) + " on " + target;
}

std::string Drag(eng::Vec2 from, eng::Vec2 to, int frames, const std::function<bool()>& stepFrame) {
  const std::string target = TouchTargetAt(from);
  // At least one step, which also keeps the division below from dividing by zero.
  frames = std::max(frames, 1);
  eng::ui::feedPointer({.kind = eng::ui::PointerInput::Kind::Press, .position = ToEngine(from)});
  for (int i = 1; i <= frames; ++i) {
    // t runs from 1/frames to 1: with 4 frames the moves are at 0.25, 0.5, 0.75 and 1, so the last
    // one already lies on the end point.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    eng::ui::feedPointer({.kind = eng::ui::PointerInput::Kind::Move, .position = ToEngine(from + (to - from) * t)});
    if (!stepFrame()) return "the game quit during the drag";
  }
  // No game frame follows the release within this call, so it is dispatched here.
  eng::ui::feedPointer({.kind = eng::ui::PointerInput::Kind::Release, .position = ToEngine(to)});
  eng::ui::dispatchPointers();
  return "dragged " + PointText(from) + " to " + PointText(to) + " over " + std::to_string(frames) + " frames, from " +
         target;
}

} // namespace UiDriver
