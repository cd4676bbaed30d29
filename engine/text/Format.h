// The composite format: "Stage {0} - {1}" with arguments, items "{index[,alignment][:format]}", "{{" and "}}".
// Culture-invariant; numbers take the texts of NumberFormat.h.
#pragma once

#include "engine/text/NumberFormat.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace eng::text {

// One argument. Its text without a format: integers in decimal, a double in "G" (15 digits), a float in "G"
// (7 digits), a bool "True" / "False", a text as it is (enumerations are passed by member name), none empty.
// A format after ':' applies to numbers; texts, bools and none ignore it.
class Arg {
public:
  Arg() = default;
  template <WholeNumber Integer>
  Arg(Integer value) : value_(static_cast<std::int64_t>(value)) {}
  Arg(double value) : value_(value) {}
  Arg(float value) : value_(value) {}
  Arg(bool value) : value_(value) {}
  Arg(std::string value) : value_(std::move(value)) {}
  Arg(std::string_view value) : value_(std::string(value)) {}
  Arg(const char* value) {  // a null pointer is none, not a crash
    if (value) value_ = std::string(value);
  }

  // False (failure set) only for a number with a standard specifier we do not provide.
  bool appendTo(std::string& out, std::string_view format, std::string& failure) const;

private:
  std::variant<std::monostate, std::int64_t, double, float, bool, std::string> value_;
};

// The text, or none with the reason in failure (when given): an unmatched "{" or "}", a malformed item, an index
// beyond the arguments, or an unknown standard specifier.
std::optional<std::string> tryFormat(std::string_view composite, std::span<const Arg> args,
                                     std::string* failure = nullptr);
std::optional<std::string> tryFormat(std::string_view composite, std::initializer_list<Arg> args,
                                     std::string* failure = nullptr);

// The same, throwing FormatError with the reason. A text with no arguments still has its "{{" / "}}" undone.
std::string format(std::string_view composite, std::span<const Arg> args);
std::string format(std::string_view composite, std::initializer_list<Arg> args);
std::string format(std::string_view composite);

} // namespace eng::text
