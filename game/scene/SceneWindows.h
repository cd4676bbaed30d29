// What the scene asks of the windows, which sit in the layer above it: how many are open (the camera
// stops following drags under three or more) and the prestige window for a floor. The interface hands
// its answers over at start-up; until then no window is open and none opens.
#pragma once

#include <cstddef>
#include <functional>

class FloorInfo;

namespace SceneWindows {

struct Answers {
  std::function<std::size_t()> openCount;
  std::function<void(FloorInfo&)> openResetFloor;
};

// Empty answers bring back the defaults.
void Set(Answers answers);
std::size_t OpenCount();
void OpenResetFloor(FloorInfo& floor);

} // namespace SceneWindows
