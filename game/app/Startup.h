// Running the game: the asset root, the save and its log, the random seed, the frame driver, and the
// Launch object that starts everything else.
#pragma once

#include "game/app/CommandLine.h"

#include "engine/app/App.h"
#include "engine/app/LineInput.h"
#include "engine/store/FileLock.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

// The asset root of an installed build (assets/ beside the program) or else the source tree's.
std::filesystem::path DefaultAssetRoot(const char* argv0);

// Every component type the templates may name: the engine's and the game's.
void RegisterTemplateComponents();

// The data folder of a run, held for it: its lock, then the log file and the save store. refusal is set when
// the run must not go on (another copy of the game holds the folder, or the save comes from a newer version):
// the line to show before quitting with status 2. The save is never touched then; with another copy running,
// nothing in the folder is.
struct SaveFolder {
  std::filesystem::path dir;
  eng::FileLock lock;
  std::string refusal;
};
SaveFolder OpenSaveFolder(const std::filesystem::path& dir);

// Prepares the process for a run: asset root, the data folder (OpenSaveFolder), random seed, wall clock and
// language. With a refusal only the asset root is set.
SaveFolder PrepareRun(const Options& options, const std::filesystem::path& assetRoot);

// Closes the save once the quit path has run. Progress that could not be saved is said in one line and turns
// the exit code of a run that went well into 1.
int CloseSave(int code);

// The app with the store's commit at the end of each frame (and its flush on focus loss and quit), the
// Launch object and the save warning strip in the scene. The caller runs it.
std::unique_ptr<eng::App> CreateGameApp(std::unique_ptr<eng::Platform> platform);

// Runs the game through developer commands, one from each line (echoed first when echo is set): the
// start-up frames until the main state, then each command between frames; at the end of the lines, on
// "quit" or on a quit signal the game leaves through its quit path. Returns the process exit code.
int RunCommands(eng::App& app, float frameSeconds, const eng::LineSource& lines, std::ostream& out, bool echo);
