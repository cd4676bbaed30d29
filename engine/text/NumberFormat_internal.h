// Number texts appended in place, without exceptions: what the composite format builds on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng::text::detail {

// Each appends the text of value in format (see NumberFormat.h) to out. On an unknown standard specifier it
// appends nothing, sets failure and returns false.
bool appendNumber(std::string& out, double value, std::string_view format, std::string& failure);
bool appendNumber(std::string& out, float value, std::string_view format, std::string& failure);
bool appendNumber(std::string& out, std::int64_t value, std::string_view format, std::string& failure);

} // namespace eng::text::detail
