// Layout for screens of unusual shape, applied once when the object is created.
//
//   Adapt       scales (and shifts) an element on wide (tablet-like) and very tall screens
//   SafeAdapt   moves an element down on very tall phones of old system versions
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>

// Template fields: "ipadScale", "iphoneXScale", "baseScale", "iphoneXOffsetPos", "ipadOffsetPos".
class Adapt final : public eng::Component {
public:
  float ipadScale = 0.6f;
  float iphoneXScale = 0.9f;
  float baseScale = 1.0f;
  eng::Vec3 iphoneXOffsetPos{0.0f};
  eng::Vec3 ipadOffsetPos{0.0f};

  void load(const eng::Json& fields) override;

protected:
  void onCreate() override;
};

// Template field: "AdaptMoveY".
class SafeAdapt final : public eng::Component {
public:
  enum class Device : std::int32_t { Phone = 0, PhoneX = 1, Ipad = 2 };
  // System versions from this one on lay out tall screens themselves.
  static constexpr int SAFE_SDK_VERSION = 28;

  float AdaptMoveY = -88.0f;

  // The number in the three characters after the first "-" of the system description ("... API-27 ...").
  // A description without it (the desktop's "Linux 6.1.0-18-amd64") is logged and reads as
  // SAFE_SDK_VERSION, so nothing moves.
  static int ParseSdkVersion(std::string_view osDescription);
  static Device GetDeviceType(eng::Vec2 screen);

  int AndroidSDKVersion();
  Device DeviceType() const { return device; }
  void load(const eng::Json& fields) override;

protected:
  void onCreate() override;

private:
  int _sdkVersion = -1;
  Device device = Device::Phone;
};
