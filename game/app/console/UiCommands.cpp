// The commands that drive the interface as a finger would: the open windows, presses on their elements and
// on the panels over the factory (through the raycasters, refused when something covers the element), taps
// and drags at screen points (pixels from the top-left corner).
#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/ConsoleText.h"
#include "game/app/console/DevConsole.h"
#include "game/ui/UiDriver.h"
#include "game/ui/WindowMgr.h"

#include "engine/text/Parse.h"

#include <cmath>
#include <optional>
#include <ostream>

namespace {

using Args = DevConsole::Args;

// A child path may hold blanks ("Root/BG/Text (1)"): the words from first on, joined again.
std::string JoinFrom(const Args& args, std::size_t first) {
  std::string path;
  for (std::size_t i = first; i < args.size(); ++i) path += (i == first ? "" : " ") + args[i];
  return path;
}

std::optional<eng::Vec2> ReadPoint(DevConsole& console, const std::string& x, const std::string& y) {
  const auto px = eng::text::parseDouble(x);
  const auto py = eng::text::parseDouble(y);
  if (!px || !py || !std::isfinite(*px) || !std::isfinite(*py)) {
    console.Out() << "a point is two numbers of pixels from the top-left corner, not \"" << x << " " << y << "\"\n";
    return std::nullopt;
  }
  return eng::Vec2(static_cast<float>(*px), static_cast<float>(*py));
}

void Windows(DevConsole& console, const Args&) {
  const std::vector<std::string> names = UiDriver::OpenWindowsTopmostFirst();
  if (names.empty()) console.Out() << "no window is open\n";
  for (const std::string& name : names) console.Out() << name << "\n";
}

// "press floor <n> <path>" and "press factory <path>" reach the panels over the factory on screen; any
// other first word names a window.
void Press(DevConsole& console, const Args& args) {
  UiDriver::FoundElement found;
  if (args[0] == "floor") {
    if (args.size() < 3) {
      console.Out() << "press floor <n> <child path>\n";
      return;
    }
    const auto number = console.ReadInt(args[1], "floor");
    if (!number) return;
    found = UiDriver::FindFloorPanelChild(*number, JoinFrom(args, 2));
  } else if (args[0] == "factory") {
    found = UiDriver::FindFactoryPanelChild(JoinFrom(args, 1));
  } else {
    found = UiDriver::FindWindowChild(args[0], JoinFrom(args, 1));
  }
  const UiDriver::PressResult result = UiDriver::Press(found);
  console.Out() << (result.pressed ? "" : "press refused: ") << result.line << "\n";
  console::PrintTip(console);
}

void Tap(DevConsole& console, const Args& args) {
  const auto at = ReadPoint(console, args[0], args[1]);
  if (!at) return;
  console.Out() << UiDriver::Tap(*at) << "\n";
  console::PrintTip(console);
}

void Drag(DevConsole& console, const Args& args) {
  const auto from = ReadPoint(console, args[0], args[1]);
  const auto to = from ? ReadPoint(console, args[2], args[3]) : std::nullopt;
  if (!to) return;
  const auto seconds = eng::text::parseDouble(args[4]);
  if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0 || *seconds > 60.0) {
    console.Out() << "a drag lasts more than 0 and at most 60 seconds, not \"" << args[4] << "\"\n";
    return;
  }
  const int frames = static_cast<int>(std::lround(*seconds / static_cast<double>(console.FrameSeconds())));
  console.Out() << UiDriver::Drag(*from, *to, frames, [&console] { return console.RunFrames(1); }) << "\n";
}

} // namespace

void AddUiCommands(DevConsole& console) {
  console.Add({"windows", "", "the open windows, the one on top first", 0, 0, Windows});
  console.Add({"press", "<window> <child path> | floor <n> <child path> | factory <child path>",
               "press and release the pointer on that element of an open window, of floor n's panel or of the "
               "factory's panel, as a finger would",
               2, 32, Press});
  console.Add({"tap", "<x> <y>", "press and release the pointer at that point (pixels from the top-left)", 2, 2, Tap});
  console.Add({"drag", "<x1> <y1> <x2> <y2> <seconds>", "drag the pointer from one point to another over that time",
               5, 5, Drag});
}
