/*
 * Keeps one process-wide record of what the device is like and answers the game from it. The
 * window backend writes the size, frame rate and platform through the setters, and the getters
 * return the last value written. Sleep and vsync requests go straight to SDL and are not
 * remembered, so they count only once video is up. Language and operating system are worked out
 * afresh on each call.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

namespace eng::device {
namespace {

struct State {
  int width = 720;
  int height = 1280;
  int targetFps = 0;
  Platform platform = Platform::Headless;
  std::vector<Haptic> haptics;
};

// Built on the first call, so the record is ready even for a caller that runs during another
// file's static initialisation.
State& state() {
  static State s;
  return s;
}

bool videoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

std::string lowered(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
  // char can hold for bytes above 127.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

} // namespace

int screenWidth() { return state().width; }
int screenHeight() { return state().height; }
void setScreenSize(int width, int height) {
  // Sizes are held at 1 or more, so a caller may divide by them.
  state().width = width > 0 ? width : 1;
  state().height = height > 0 ? height : 1;
}

void setNeverSleep(bool never) {
  if (!videoUp()) return;
  if (never) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void setVSync(bool on) {
  // Some displays (a virtual X server) have no swap control; the frame cap paces frames either way.
  if (videoUp() && SDL_GL_GetCurrentContext() && SDL_GL_SetSwapInterval(on ? 1 : 0) != 0)
    log::info(std::string("vsync stays as the display has it: ") + SDL_GetError());
}

void setTargetFrameRate(int fps) { state().targetFps = fps > 0 ? fps : 0; }
int targetFrameRate() { return state().targetFps; }

Language languageFromLocale(std::string_view locale) {
  // Drops the encoding and modifier, so "zh_CN.UTF-8" becomes "zh_cn"; with neither present the
  // whole string is kept.
  const std::string l = lowered(locale.substr(0, locale.find_first_of(".@")));
  if (l.empty() || l == "c" || l == "posix") return Language::Unknown;
  const std::string lang = l.substr(0, l.find_first_of("_-"));
  if (lang == "en") return Language::English;
  if (lang != "zh") return Language::Other;
  // The language is "zh" here, so any separator sits at index 2 and the region starts at 3.
  // "zh-Hans-CN" leaves "hans-cn", which is why scripts are matched by prefix.
  const std::string region = l.size() > 2 ? l.substr(3) : std::string();
  if (region.empty()) return Language::Chinese;
  if (region == "cn" || region == "sg" || region.starts_with("hans")) return Language::ChineseSimplified;
  if (region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant"))
    return Language::ChineseTraditional;
  return Language::Chinese;
}

// The first variable that is set and not empty decides alone: LC_ALL=C gives Unknown even when
// LANG names a language.
Language language() {
  // The usual precedence of the C library: LC_ALL, then LC_MESSAGES, then LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return languageFromLocale(value);
  return Language::Unknown;
}

std::string_view languageName(Language language) {
  switch (language) {
  case Language::English: return "English";
  case Language::Chinese: return "Chinese";
  case Language::ChineseSimplified: return "ChineseSimplified";
  case Language::ChineseTraditional: return "ChineseTraditional";
  case Language::Other: return "Other";
  case Language::Unknown: break;
  }
  return "Unknown";
}

std::string operatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

Platform platform() { return state().platform; }
void setPlatform(Platform platform) { state().platform = platform; }

std::string_view hapticName(Haptic kind) {
  switch (kind) {
  case Haptic::Light: return "Light";
  case Haptic::Medium: return "Medium";
  case Haptic::Heavy: return "Heavy";
  case Haptic::Selection: return "Selection";
  case Haptic::Success: return "Success";
  case Haptic::Warning: return "Warning";
  case Haptic::Failure: break;
  }
  return "Failure";
}

void haptic(Haptic kind) {
  state().haptics.push_back(kind);
  log::info("haptic " + std::string(hapticName(kind)));
}

const std::vector<Haptic>& hapticsPlayed() { return state().haptics; }
void clearHaptics() { state().haptics.clear(); }

void callNativeStatic(std::string_view className, std::string_view method) {
  log::info("native call " + std::string(className) + "." + std::string(method) + " has no desktop side");
}

} // namespace eng::device
