// Typed reads of template fields with defaults: a missing or mistyped field gives the default.
#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng::json {

using Json = nlohmann::json;

// find() gives end() when o is not a JSON object, so a malformed node yields the default here and
// in the readers below.
inline bool getBool(const Json& o, std::string_view key, bool def) {
  const auto it = o.find(key);
  return it != o.end() && it->is_boolean() ? it->get<bool>() : def;
}

// Only numbers written as integers pass: 3 is read, while 3.0 counts as a float and gives the
// default.
inline int getInt(const Json& o, std::string_view key, int def) {
  const auto it = o.find(key);
  return it != o.end() && it->is_number_integer() ? it->get<int>() : def;
}

// Integers pass too, so a field written as 2 reads as 2.0f.
inline float getFloat(const Json& o, std::string_view key, float def) {
  const auto it = o.find(key);
  return it != o.end() && it->is_number() ? it->get<float>() : def;
}

inline std::string getString(const Json& o, std::string_view key, std::string_view def) {
  const auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string(def);
}

// The length is checked before anything is written, but elements are stored as they are read. A
// non-number in the middle therefore leaves out partly overwritten, and callers must use it only
// after a true result.
inline bool readFloats(const Json& a, float* out, std::size_t n) {
  if (!a.is_array() || a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!a[i].is_number()) return false;
    out[i] = a[i].get<float>();
  }
  return true;
}

inline Vec2 getVec2(const Json& o, std::string_view key, Vec2 def) {
  const auto it = o.find(key);
  float v[2];
  return it != o.end() && readFloats(*it, v, 2) ? Vec2(v[0], v[1]) : def;
}

inline Vec3 getVec3(const Json& o, std::string_view key, Vec3 def) {
  const auto it = o.find(key);
  float v[3];
  return it != o.end() && readFloats(*it, v, 3) ? Vec3(v[0], v[1], v[2]) : def;
}

inline Vec4 getVec4(const Json& o, std::string_view key, Vec4 def) {
  const auto it = o.find(key);
  float v[4];
  return it != o.end() && readFloats(*it, v, 4) ? Vec4(v[0], v[1], v[2], v[3]) : def;
}

// [r, g, b] or [r, g, b, a] in 0..1.
inline Color getColor(const Json& o, std::string_view key, Color def) {
  const auto it = o.find(key);
  if (it == o.end()) return def;
  float v[4] = {0, 0, 0, 1};
  // A three-element array fails the first read on length alone, before v is touched, so v[3] keeps
  // its 1: [1, 0.5, 0] becomes opaque.
  if (readFloats(*it, v, 4) || readFloats(*it, v, 3)) return Color{v[0], v[1], v[2], v[3]};
  return def;
}

} // namespace eng::json
