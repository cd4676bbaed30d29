// Composite formatting of table texts: "{0}" … "{n}" replaced by arguments, "{{" and "}}" as braces.
// Kept to what the table texts use; a malformed format is reported instead of producing half a text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace text {

struct FormatResult {
  std::optional<std::string> text;  // empty when the format is malformed
  std::string error;                // why, when it is
};

FormatResult FormatComposite(std::string_view format, std::span<const std::string> args);

} // namespace text
