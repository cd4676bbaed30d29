// What the scene asks of the windows, which sit in the layer above it: how many are open (the camera
// stops following drags under three or more), the new-floor and prestige windows for a floor, and the
// portal's window while the portal shows. The interface hands its answers over at start-up; until then no
// window is open and none opens.
#pragma once

#include <cstddef>
#include <functional>

class FloorInfo;

namespace SceneWindows {

struct Answers {
  std::function<std::size_t()> openCount;
  std::function<void(FloorInfo&)> openResetFloor;
  std::function<void(FloorInfo&)> openNewFloor;
  std::function<void(bool shown)> showNewWorld;
};

// Empty answers bring back the defaults.
void Set(Answers answers);
std::size_t OpenCount();
void OpenResetFloor(FloorInfo& floor);
void OpenNewFloor(FloorInfo& floor);
void ShowNewWorld(bool shown);

} // namespace SceneWindows
