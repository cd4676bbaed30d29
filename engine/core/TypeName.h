// Readable names of C++ types, for singleton objects ("SpinMgr") and log lines.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace eng {

std::string demangle(const char* mangled);  // "eng::Camera" for a mangled name

template <class T>
const std::string& fullTypeName() {
  static const std::string name = demangle(typeid(T).name());
  return name;
}

template <class T>
std::string_view shortTypeName() {
  const std::string& full = fullTypeName<T>();
  const auto pos = full.rfind("::");
  return pos == std::string::npos ? std::string_view(full) : std::string_view(full).substr(pos + 2);
}

} // namespace eng
