#include "game/ui/KeyboardShortcuts.h"

#include "game/scene/CameraViewMgr.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiDriver.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <limits>

namespace {

// Page Up and Page Down move about a screenful of floors.
constexpr float kPageFloors = 3.0f;

void PressHud(std::string_view path) {
  const UiDriver::PressResult result = UiDriver::PressWindowChild("MainWindow", path);
  if (!result.pressed) eng::log::info("shortcut: " + result.line);
}

void Collect() { PressHud("Root/Bottom/btnCollect"); }
void PreviousFactory() { PressHud("Root/Bottom/btnPre"); }
void NextFactory() { PressHud("Root/Bottom/btnNext"); }
void ScrollUp() { CameraViewMgr::Instance().ScrollFloors(1.0f); }
void ScrollDown() { CameraViewMgr::Instance().ScrollFloors(-1.0f); }
void PageUp() { CameraViewMgr::Instance().ScrollFloors(kPageFloors); }
void PageDown() { CameraViewMgr::Instance().ScrollFloors(-kPageFloors); }
void Ground() { CameraViewMgr::Instance().ScrollToGround(); }
void Top() { CameraViewMgr::Instance().ScrollToTop(); }

// The upgrade button of the open floor whose panel lies nearest the middle of the screen.
void UpgradeFloorInView() {
  const FactoryView* factory = FactoryViewMgr::Instance().CurrentFactoryView();
  if (!factory) return;
  const float middle = eng::ui::screenSize().y / 2.0f;
  eng::GameObject* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const auto& view : factory->AllFloorViews()) {
    const FloorUI* panel = view ? view->GetFloorUI() : nullptr;
    eng::GameObject* button = panel ? panel->ItemGO().find("btnUpgrade") : nullptr;
    if (!button || !panel->ItemGO().activeInHierarchy()) continue;
    const auto corners = eng::ui::screenCorners(panel->ItemGO());
    if (!corners) continue;
    const float centre = ((*corners)[0].y + (*corners)[1].y + (*corners)[2].y + (*corners)[3].y) / 4.0f;
    if (std::abs(centre - middle) < nearestDistance) {
      nearestDistance = std::abs(centre - middle);
      nearest = button;
    }
  }
  if (!nearest) return;
  const UiDriver::PressResult result = UiDriver::Press(*nearest, "the upgrade of the floor in view");
  if (!result.pressed) eng::log::info("shortcut: " + result.line);
}

// The first shown descendant named "btnClose", depth first.
eng::GameObject* FindCloseButton(eng::GameObject& object) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == "btnClose") return &object;
  for (eng::Transform* child : object.transform().children())
    if (eng::GameObject* found = FindCloseButton(child->gameObject())) return found;
  return nullptr;
}

// The window Esc answers for: the topmost one that is neither the HUD (and its counters) nor a banner.
// Null when only those are open.
BaseWindow* EscapeTarget() {
  for (const std::string& name : UiDriver::OpenWindowsTopmostFirst()) {
    if (name == "MainWindow" || name == "TopDataWindow") continue;
    BaseWindow* window = WindowMgr::Instance().FindWindow(name);
    if (window && window->windowInfo().windowType != WindowType::Tips) return window;
  }
  return nullptr;
}

// The topmost window is closed by its own close button (or the counters' close button it borrows); a
// system window (loading, an advertisement) is not the player's to close. With none open, the settings
// open.
void Escape() {
  BaseWindow* window = EscapeTarget();
  if (!window) {
    WindowMgr::Instance().OpenWindow("SettingsWindow");
    return;
  }
  const std::string name(window->WindowName());
  if (window->windowInfo().windowType == WindowType::System) {
    eng::log::info("shortcut: " + name + " closes on its own");
    return;
  }
  eng::GameObject* close = FindCloseButton(window->gameObject());
  if (!close)
    if (BaseWindow* counters = WindowMgr::Instance().FindWindow("TopDataWindow"))
      close = FindCloseButton(counters->gameObject());
  if (!close) {
    eng::log::info("shortcut: " + name + " has no close button to press");
    return;
  }
  const UiDriver::PressResult result = UiDriver::Press(*close, name + "'s close button");
  if (!result.pressed) eng::log::info("shortcut: " + result.line);
}

constexpr Shortcut kShortcuts[] = {
    {eng::key::Space, "Space", "collect", Collect},
    {eng::key::Left, "Left", "previous factory", PreviousFactory},
    {eng::key::Right, "Right", "next factory", NextFactory},
    {eng::key::Up, "Up", "up a floor", ScrollUp},
    {eng::key::Down, "Down", "down a floor", ScrollDown},
    {eng::key::PageUp, "Page Up", "up three floors", PageUp},
    {eng::key::PageDown, "Page Down", "down three floors", PageDown},
    {eng::key::Home, "Home", "the ground floor", Ground},
    {eng::key::End, "End", "the top of the tower", Top},
    {eng::key::U, "U", "upgrade the floor in view", UpgradeFloorInView},
    {eng::key::Escape, "Esc", "close the window on top, or the settings", Escape},
    {eng::key::F11, "F11", "fullscreen", nullptr},
};

} // namespace

std::span<const Shortcut> Shortcuts() { return kShortcuts; }

void KeyboardShortcuts::onUpdate() {
  // The keys stand for the HUD's buttons: they wait for the HUD, past the loading.
  if (!WindowMgr::Instance().IsOpen("MainWindow")) return;
  for (const Shortcut& shortcut : kShortcuts)
    if (shortcut.run && eng::Input::keyPressedThisFrame(shortcut.key)) shortcut.run();
}
