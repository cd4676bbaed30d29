/*
 * Fits elements to the screen by its width divided by its height. Both components use the same
 * limits: above 0.7 counts as tablet-like, 0.5 or less as very tall. So 1536x2048 (0.75) is a
 * tablet, 1080x1920 (about 0.56) a normal phone and 1080x2400 (0.45) a tall one. onCreate reads
 * the values that load takes from the template, so they must be set before it runs.
 */
#include "game/ui/Adapt.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTransform.h"

#include <cctype>
#include <charconv>

namespace {

float Aspect(eng::Vec2 screen) { return screen.x / screen.y; }

} // namespace

// Each member is its own fallback, so a field left out keeps its default.
void Adapt::load(const eng::Json& fields) {
  ipadScale = eng::json::getFloat(fields, "ipadScale", ipadScale);
  iphoneXScale = eng::json::getFloat(fields, "iphoneXScale", iphoneXScale);
  baseScale = eng::json::getFloat(fields, "baseScale", baseScale);
  iphoneXOffsetPos = eng::json::getVec3(fields, "iphoneXOffsetPos", iphoneXOffsetPos);
  ipadOffsetPos = eng::json::getVec3(fields, "ipadOffsetPos", ipadOffsetPos);
}

void Adapt::onCreate() {
  eng::Transform& t = transform();
  const float aspect = Aspect(eng::ui::screenSize());
  if (aspect > 0.7f) {
    t.setLocalScale(eng::Vec3(ipadScale));
    // The scale is replaced, but the offset is added to the position, so a second run would shift
    // the element again.
    t.setLocalPosition(t.localPosition() + ipadOffsetPos);
  } else if (aspect <= 0.5f) {
    t.setLocalScale(eng::Vec3(iphoneXScale));
    t.setLocalPosition(t.localPosition() + iphoneXOffsetPos);
  } else {
    t.setLocalScale(eng::Vec3(baseScale));
  }
}

int SafeAdapt::ParseSdkVersion(std::string_view osDescription) {
  // For "API-27 (" the three characters are "27 ", trimmed to 27. Fewer than three characters
  // after the dash count as no number.
  const std::size_t dash = osDescription.find('-');
  std::string_view digits =
      dash == std::string_view::npos || osDescription.size() - dash - 1 < 3 ? std::string_view{} : osDescription.substr(dash + 1, 3);
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) digits.remove_prefix(1);
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.remove_suffix(1);
  int version = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  // The number must fill the whole piece: "18-" stops at the dash and is refused.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    eng::log::info("SafeAdapt: no system version in \"" + std::string(osDescription) + "\"; nothing is moved");
    return SAFE_SDK_VERSION;
  }
  return version;
}

SafeAdapt::Device SafeAdapt::GetDeviceType(eng::Vec2 screen) {
  const float aspect = Aspect(screen);
  if (aspect > 0.7f) return Device::Ipad;
  if (aspect <= 0.5f) return Device::PhoneX;
  return Device::Phone;
}

int SafeAdapt::AndroidSDKVersion() {
  // -1 means not read yet, so each component parses the description once.
  if (_sdkVersion == -1) _sdkVersion = ParseSdkVersion(eng::device::operatingSystem());
  return _sdkVersion;
}

void SafeAdapt::load(const eng::Json& fields) { AdaptMoveY = eng::json::getFloat(fields, "AdaptMoveY", AdaptMoveY); }

void SafeAdapt::onCreate() {
  // Returning here leaves device at Phone, whatever the screen's shape.
  if (AndroidSDKVersion() >= SAFE_SDK_VERSION) return;
  device = GetDeviceType(eng::ui::screenSize());
  if (device != Device::PhoneX) return;
  eng::ui::UiTransform* rect = gameObject().getComponent<eng::ui::UiTransform>();
  if (!rect) {
    eng::log::error("RectTransfrom is null!");
    return;
  }
  // Added to the current position: a y of 10 becomes -78 with the default AdaptMoveY.
  rect->setAnchoredY(rect->anchoredPosition().y + AdaptMoveY);
}
