/*
 * Picks the data folder from the environment first and the account database last, and tests
 * whether a folder can be written. Nothing here creates a folder; with no known home the result is
 * relative to the working directory.
 */
#include "engine/store/DataDir.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace eng {
namespace {

std::filesystem::path accountHome() {
  long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 16384));
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 with found null when the account has no entry, so both are tested.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
      !*found->pw_dir)
    return {};
  // pw_dir points into buffer, so the path is built before buffer goes.
  return found->pw_dir;
}

std::filesystem::path homeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  return accountHome();
}

} // namespace

std::filesystem::path defaultDataDir() {
  const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
  if (xdgDataHome && *xdgDataHome) {
    // The base directory rules say a relative value is invalid and must be ignored.
    if (*xdgDataHome == '/') return std::filesystem::path(xdgDataHome) / "scoopworks";
    log::warning("XDG_DATA_HOME is not an absolute path (" + std::string(xdgDataHome) +
                 "); using ~/.local/share instead");
  }
  const std::filesystem::path home = homeDir();
  if (home.empty()) {
    log::warning("No home folder is known (HOME is unset and the account has none); keeping data in ./scoopworks");
    return "scoopworks";
  }
  return home / ".local" / "share" / "scoopworks";
}

bool isReadOnlyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) == 0) return false;
  // errno comes from access(), which ran last; other errors, such as a folder gone meanwhile, give
  // false.
  return errno == EROFS || errno == EACCES || errno == EPERM;
}

} // namespace eng
