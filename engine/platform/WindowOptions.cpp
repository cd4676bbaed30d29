/*
 * Turns command-line arguments into window settings. readWindowOptions walks the list and steps
 * forward by the count that readWindowOption returns. The number helpers write their outputs on
 * success alone, so a rejected value leaves the earlier setting or the default standing.
 */
#include "engine/platform/WindowOptions.h"

#include "engine/core/Log.h"

#include <charconv>

namespace eng {
namespace {

// The number must fill the whole text: "60" passes, while "60fps" and an empty text fail and leave
// out untouched.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool parseSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

} // namespace

int readWindowOption(const std::vector<std::string_view>& args, std::size_t index, WindowOptions& options) {
  const std::string_view arg = args[index];
  if (arg == "--fullscreen") {
    options.fullscreen = true;
    return 1;
  }
  const bool takesValue = arg == "--window" || arg == "--fps" || arg == "--screenshot";
  if (!takesValue) return 0;
  // An option that ends the list uses up just itself.
  if (index + 1 >= args.size()) {
    log::error(std::string(arg) + " needs a value");
    return 1;
  }
  const std::string_view value = args[index + 1];
  bool ok = true;
  if (arg == "--window") {
    ok = parseSize(value, options.width, options.height);
    if (ok) options.sizeGiven = true;
  } else if (arg == "--fps") {
    int fps = 0;
    ok = parseNumber(value, fps) && fps > 0 && fps <= 1000;
    if (ok) options.fps = fps;
  } else {
    ok = !value.empty();
    if (ok) options.screenshot = std::string(value);
  }
  // A bad value still counts as used, so it is not read next as an option of its own.
  if (!ok) log::error("bad value for " + std::string(arg) + ": '" + std::string(value) + "'");
  return 2;
}

WindowOptions readWindowOptions(const std::vector<std::string_view>& args) {
  WindowOptions options;
  for (std::size_t i = 0; i < args.size();) {
    const int used = readWindowOption(args, i, options);
    // An argument that is no window option returns 0; stepping by 1 keeps the loop moving.
    i += used > 0 ? static_cast<std::size_t>(used) : 1;
  }
  return options;
}

} // namespace eng
