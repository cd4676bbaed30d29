// The asset root: every file the game loads by name lives under it. A name from data never leaves it:
// names must be relative, with no empty, "." or ".." parts, no backslash and no NUL.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::assets {

void setRoot(const std::filesystem::path& root);
const std::filesystem::path& root();

bool isSafeName(std::string_view name);

// The file for name + extension (extension with its dot, or empty) when the name is safe, the file exists
// and it resolves (links included) inside the root.
std::optional<std::filesystem::path> resolve(std::string_view name, std::string_view extension);

std::optional<std::string> readText(std::string_view name, std::string_view extension);

} // namespace eng::assets
