// Where the game keeps its save and log when no folder is given on the command line, and whether it can.
#pragma once

#include <filesystem>

namespace eng {

// $XDG_DATA_HOME/scoopworks, or ~/.local/share/scoopworks when XDG_DATA_HOME is unset, empty or not an
// absolute path. The home folder is $HOME, or the account's home when HOME is unset or empty.
std::filesystem::path defaultDataDir();

// The folder is there but takes no new files: a read-only mount, or no permission to write in it.
bool isReadOnlyFolder(const std::filesystem::path& folder);

} // namespace eng
