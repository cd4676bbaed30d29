// How the window starts, read from the command line: --window WxH, --fullscreen, --fps N and
// --screenshot FILE.png (written when the app quits, of the last frame).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct WindowOptions {
  std::string title = "Scoopworks";
  int width = 720;            // a phone-like portrait window...
  int height = 1280;
  bool sizeGiven = false;     // ...scaled to fit the screen unless --window asked for a size
  bool fullscreen = false;    // desktop-size fullscreen; F11 toggles
  int fps = 0;                // frame cap; 0: the display's refresh rate
  std::string screenshot;     // written when the app quits, of what its last frame showed
};

// Reads the window option at args[index], if it is one, into options. Returns how many arguments it used
// (0: not a window option). A malformed value is logged and ignored, using the option and its value.
int readWindowOption(const std::vector<std::string_view>& args, std::size_t index, WindowOptions& options);

// Every window option of a whole command line; the other arguments are left for the caller.
WindowOptions readWindowOptions(const std::vector<std::string_view>& args);

} // namespace eng
