// What the game asks of the device: screen size, sleep and frame pacing, language, haptics, the operating
// system string and the platform. Desktop and headless backends answer; haptics are a logged no-op here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng::device {

int screenWidth();   // drawable pixels
int screenHeight();
void setScreenSize(int width, int height);  // the window backend, on start and on every resize

void setNeverSleep(bool never);
void setVSync(bool on);
void setTargetFrameRate(int fps);  // 0 or less: the display's rate
int targetFrameRate();

enum class Language { English, Chinese, ChineseSimplified, ChineseTraditional, Other, Unknown };
Language language();  // from the environment's locale
Language languageFromLocale(std::string_view locale);  // "zh_CN.UTF-8" -> ChineseSimplified
std::string_view languageName(Language language);

// Numbers are always written the en-US way, whatever the process locale says.
inline constexpr std::string_view kCulture = "en-US";

std::string operatingSystem();

enum class Platform { Desktop, Android, IOS, Headless };
Platform platform();
void setPlatform(Platform platform);

enum class Haptic { Light, Medium, Heavy, Selection, Success, Warning, Failure };
std::string_view hapticName(Haptic kind);
void haptic(Haptic kind);  // desktop has no motor: logged and recorded
const std::vector<Haptic>& hapticsPlayed();
void clearHaptics();

// Calls a static method of the app's native side; the desktop has none and logs the call.
void callNativeStatic(std::string_view className, std::string_view method);

} // namespace eng::device
