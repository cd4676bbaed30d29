// Running the program: the command line and what it names, the asset root, the save and its log, the
// random seed, the frame driver, and the Launch object that starts everything else.
#pragma once

#include "game/app/CommandLine.h"

#include "engine/app/App.h"
#include "engine/app/LineInput.h"
#include "engine/store/FileLock.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class DevConsole;

// Where a run talks: --console reads its commands from console (standard input, which a quit signal stops
// waiting for); results, the usage and the frame statistics go to out; one-line failures and notices to err.
struct Terminal {
  eng::LineSource console;
  std::ostream& out;
  std::ostream& err;
};

// The whole program behind main: reads the command line, checks the files it names before any save is
// touched, then runs the game, the data check, the event list or the engine demo. Returns the exit
// status: 0, 1 (no window, a broken data set, a failed start, progress not saved) or 2 (a bad command
// line, a file it names, a save folder the run must not use).
int RunProgram(const std::vector<std::string>& args, Terminal terminal);

// The assets of the game whose program file is program: those of the installed game (share/scoopworks
// beside the program's bin/ folder) when they are there, else the source tree's, for a program run from its
// build folder.
std::filesystem::path AssetRootOf(const std::filesystem::path& program);

// The app the game runs on: its frame systems (eng::buildFrameSystems), the store's commit at the end of each
// frame (and its flush on focus loss and quit), the Launch object and the save warning strip in the scene.
// Tests build theirs with it, so that the scene's motion runs the game's own frame loop. A simulated app
// (the simulate mode) commits once a minute of play instead of every frame and spawns no pop-ups or bursts.
std::unique_ptr<eng::App> CreateGameApp(std::unique_ptr<eng::Platform> platform, bool simulated = false);

// Every component type the templates may name: the engine's and the game's.
void RegisterTemplateComponents();

// The folder of the save and the log: --data-dir, else the player's own. A headless run on the
// simulated clock without --data-dir plays in a fresh temporary folder instead (temporary is set and
// the folder is removed at the end), so that its clock never reaches the player's save.
struct DataFolder {
  std::filesystem::path path;
  bool temporary = false;
};
// Empty path (and a line in failure) when the temporary folder cannot be made.
DataFolder ChooseDataFolder(const Options& options, std::string& failure);

// The data folder of a run, held for it: its lock, then the log file and the save store. refusal is set when
// the run must not go on (another copy of the game holds the folder, or the save comes from a newer version):
// the line to show before quitting with status 2. The save is never touched then; with another copy running,
// nothing in the folder is.
// In a read-only folder (readOnly set) the save, if there is one, is played and nothing is written: the
// store's one line says so, and the log file, the lock, the backup and the event log are left out silently.
struct SaveFolder {
  std::filesystem::path dir;
  eng::FileLock lock;
  std::string refusal;
  bool readOnly = false;
};
SaveFolder OpenSaveFolder(const std::filesystem::path& dir);

// Closes the save once the quit path has run. Progress that could not be saved is said in one line and turns
// the exit code of a run that went well into 1.
int CloseSave(int code);

// Runs the game through developer commands, one from each line (echoed first when echo is set): the
// start-up frames until the main state, then each command between frames; at the end of the lines, on
// "quit", on a quit signal or once the app's run limits are reached, the game leaves through its quit
// path. Returns the exit status.
int RunCommands(eng::App& app, float frameSeconds, const eng::LineSource& lines, std::ostream& out, bool echo);

// The tables load over a few frames; commands and bots play once the game has reached its main state.
enum class StartResult { Main, Quit, NotStarted };
StartResult StepUntilMain(eng::App& app);
// The developer console over the game, every command registered, its waits stepping the app.
std::unique_ptr<DevConsole> MakeGameConsole(eng::App& app, std::ostream& out, float frameSeconds);
