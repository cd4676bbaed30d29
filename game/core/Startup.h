// Running the game: the asset root, the save and its log, the random seed, the frame driver, and the
// Launch object that starts everything else.
#pragma once

#include "game/core/CommandLine.h"

#include "engine/app/App.h"

#include <filesystem>
#include <iosfwd>
#include <memory>

// The asset root of an installed build (assets/ beside the program) or else the source tree's.
std::filesystem::path DefaultAssetRoot(const char* argv0);

// Prepares the process for a run: asset root, data folder with the save store and the log file, random
// seed, wall clock and language. Returns the data folder.
std::filesystem::path PrepareRun(const Options& options, const std::filesystem::path& assetRoot);

// The app with the store's commit at the end of each frame (and its flush on focus loss and quit), and
// the Launch object in the scene. The caller runs it.
std::unique_ptr<eng::App> CreateGameApp(std::unique_ptr<eng::Platform> platform);

// Runs the game through developer commands read from in (echoed first when echo is set): the start-up
// frames until the main state, then each command between frames; at the end of the input or on "quit" the
// game leaves through its quit path. Returns the process exit code.
int RunCommands(eng::App& app, float frameSeconds, std::istream& in, std::ostream& out, bool echo);
