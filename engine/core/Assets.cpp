/*
 * Turns asset names into files under one root directory and reads them as text. A name passes two
 * checks: first its spelling, then, once the file is known to exist, its real location on disk.
 * Failures come back as an empty optional.
 */
#include "engine/core/Assets.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace eng::assets {
namespace {

std::filesystem::path& rootPath() {
  static std::filesystem::path p = "assets";
  return p;
}

// Compares whole path components after symbolic links are resolved: a link that leads out of the
// root is refused, and "assets2/x" does not count as inside "assets".
bool insideRoot(const std::filesystem::path& file) {
  std::error_code ec;
  const auto realRoot = std::filesystem::weakly_canonical(rootPath(), ec);
  if (ec) return false;
  const auto realFile = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  auto r = realRoot.begin();
  auto f = realFile.begin();
  for (; r != realRoot.end(); ++r, ++f)
    if (f == realFile.end() || *r != *f) return false;
  return true;
}

} // namespace

void setRoot(const std::filesystem::path& root) { rootPath() = root; }
const std::filesystem::path& root() { return rootPath(); }

bool isSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  // The bound includes name.size() so that a trailing slash is caught: for "a/" the second pass
  // starts at 2 and finds an empty part.
  while (start <= name.size()) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos) return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::filesystem::path> resolve(std::string_view name, std::string_view extension) {
  if (!isSafeName(name)) return std::nullopt;
  // Only the name has been checked by isSafeName; the extension is appended as given.
  std::filesystem::path file = rootPath() / std::filesystem::path(std::string(name) + std::string(extension));
  std::error_code ec;
  // The file must exist as a regular file, so a directory gives nothing; the error code keeps a
  // failed lookup from throwing.
  if (!std::filesystem::is_regular_file(file, ec) || !insideRoot(file)) return std::nullopt;
  return file;
}

std::optional<std::string> readText(std::string_view name, std::string_view extension) {
  const auto file = resolve(name, extension);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace eng::assets
