#include "game/app/Startup.h"

#include "game/app/BuildInfo.h"
#include "game/app/GameStateMgr.h"
#include "game/app/Launch.h"
#include "game/app/console/ConsoleCommands.h"
#include "game/app/console/DevConsole.h"
#include "game/app/sim/Simulate.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/SettingsMgr.h"
#include "game/core/SaveTransfer.h"
#include "game/core/Singleton.h"
#include "game/core/TimeMgr.h"
#include "game/core/UiSprites.h"
#include "game/data/DataCheck.h"
#include "game/data/RefDataMgr.h"
#include "game/data/RefLanguage.h"
#include "game/features/MsgTip.h"
#include "game/services/EventLog.h"
#include "game/services/SDKBundle.h"
#include "game/services/SimAdNetwork.h"
#include "game/scene/MotionProxies.h"
#include "game/scene/SceneTemplateCheck.h"
#include "game/scene/ViewComponents.h"
#include "game/ui/LangProxy.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/SaveWarning.h"
#include "game/ui/UiComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/demo/EngineDemo.h"
#include "engine/frame/FrameSystems.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Atlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/store/DataDir.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveBackups.h"
#include "engine/text/TimeText.h"
#include "engine/ui/UiSystem.h"

#include <cstdlib>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <random>

namespace {

constexpr std::int64_t kSimulateStartMillis = 1'767'225'600'000;  // 2026-01-01 00:00 UTC

// The start-up tables missing from the asset root, as one phrase; empty when every one is there. Without
// them the managers would start from defaults and write those over the player's save.
std::string MissingTables(const std::filesystem::path& assetRoot) {
  std::vector<std::string> missing;
  StartupTables::ForEach([&]<class Row>() {
    const std::string file = std::string(LocalAssetMgr::basic_refdata) + D2TableMgr::TableName<Row>() +
                             std::string(LocalAssetMgr::kTableExtension);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(assetRoot / file, ec)) missing.push_back(file);
  });
  if (missing.empty()) return {};
  if (missing.size() == 1) return missing.front() + " is missing";
  return missing.front() + " and " + std::to_string(missing.size() - 1) + " more are missing";
}

// One line on what is wrong with the files the command line names; empty when they serve.
std::string CheckNamedFiles(const Options& options, const std::filesystem::path& assetRoot) {
  if (!options.script.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(options.script, ec))
      return "the script " + options.script + " is a folder, not a file of commands";
    if (!std::ifstream(options.script)) return "cannot read the script " + options.script;
  }
  if (const std::string missing = MissingTables(assetRoot); !missing.empty())
    return "the asset folder " + assetRoot.string() + " holds no game data: " + missing;
  return {};
}

// A save that opened well is copied to backups/ before the game touches it. One that was damaged and moved
// aside gives way to the newest good copy, unless the player (asked when ask is set) chooses a fresh game.
void KeepOrRecoverSave(bool ask) {
  eng::KeyValueStore& save = eng::store();
  if (save.inMemoryOnly() || save.fromNewerVersion()) return;
  const std::int64_t now = eng::WallClock::realMillis();
  if (save.damagedAside().empty()) {
    if (!save.entries().empty()) eng::keepBackup(save, now);
    return;
  }
  const std::filesystem::path folder = eng::folderFor(save.file());
  const auto backup = eng::newestGoodBackup(folder);
  if (!backup) {
    eng::log::warning("No good backup of the save in " + folder.string() + "; playing a fresh game");
    return;
  }
  const std::string made =
      eng::text::toIsoText(eng::text::civilFromUnixSeconds(eng::backupTime(*backup).value_or(now) / 1000)) + " UTC";
  if (ask) {
    const auto answer = eng::askQuestion(
        "Scoopworks",
        "Your save could not be opened; it was moved to " + save.damagedAside().string() +
            ".\n\nThe newest good backup was made " + made + ". Load it, or start a fresh game?",
        "Load the backup", "Start a fresh game");
    if (answer && !*answer) {
      eng::log::info("The player chose a fresh game over the backup " + backup->string());
      return;
    }
  }
  if (const auto failure = save.restoreFrom(*backup))
    eng::log::error("Could not load the backup " + backup->string() + " (" + *failure + "); playing a fresh game");
  else
    eng::log::info("Loaded the newest good backup, " + backup->string() + " (made " + made +
                   "), in place of the damaged save");
}

// Asset root, the data folder (OpenSaveFolder), random seed, wall clock and language. With a refusal only
// the asset root is set.
SaveFolder PrepareRun(const Options& options, const std::filesystem::path& assetRoot,
                      const std::filesystem::path& dataDir) {
  eng::assets::setRoot(assetRoot);
  SaveFolder folder = OpenSaveFolder(dataDir);
  if (!folder.refusal.empty()) return folder;
  if (!folder.readOnly) KeepOrRecoverSave(!options.headless);
  RegisterTemplateComponents();
  if (!folder.readOnly) VexaGames::EventLog::Open(folder.dir / VexaGames::EventLog::FileName);
  // A simulated run is the same run every time unless its seed says otherwise.
  const std::uint64_t seed = options.seed ? *options.seed : options.simulate ? 1 : std::random_device{}();
  eng::seedRandom(seed);
  // The ad network draws from its own stream: the same seed gives the same fills and failures, and the
  // game's own draws do not shift with the advertisements.
  VexaGames::SimAdNetwork::SetStartSeed(seed ^ 0xad5ULL);
  if (!options.ads.empty()) VexaGames::SimAdNetwork::SetStartProfile(options.ads);
  // Unpaced headless frames run faster than the clock; the wall clock follows game time so that build
  // timers, boosts and time away keep pace with the frames.
  // The simulate mode starts its clock at one fixed moment, so that its build timers fall alike every run.
  if (options.simulate) eng::WallClock::simulate(kSimulateStartMillis);
  else if (options.headless && !options.realtime) eng::WallClock::simulateFromNow();
  // Without a window the interface lays out at the size a window would have.
  if (options.headless) {
    eng::ui::setScreenSize({static_cast<float>(options.window.width), static_cast<float>(options.window.height)});
    eng::device::setScreenSize(options.window.width, options.window.height);
  }
  std::string chosenLanguage = LocalSave::GetString(SaveKeys::Language, "");
  if (!chosenLanguage.empty() && !LanguageOfCode(chosenLanguage)) {
    LocalSave::LogDamaged(SaveKeys::Language, chosenLanguage, "not en or zh");
    chosenLanguage.clear();
  }
  LoadLanguageAtStartup(options.lang, chosenLanguage);
  return folder;
}

int CheckData(const std::filesystem::path& assetRoot, std::ostream& out) {
  eng::assets::setRoot(assetRoot);
  RegisterTemplateComponents();
  std::vector<DataProblem> problems = RunDataCheck();
  for (DataProblem& problem : CheckSceneTemplates()) problems.push_back(std::move(problem));
  for (const DataProblem& problem : problems) out << DataProblemLine(problem) << "\n";
  out << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << " in the data set under "
      << assetRoot.string() << "\n";
  return problems.empty() ? 0 : 1;
}

int PrintEvents(const Options& options, std::ostream& out) {
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? eng::defaultDataDir() : std::filesystem::path(options.dataDir);
  std::size_t skipped = 0;
  for (const auto& event :
       VexaGames::EventLog::ReadLast(dataDir / VexaGames::EventLog::FileName, *options.events, &skipped))
    out << VexaGames::EventLog::Describe(event) << "\n";
  if (skipped > 0)
    out << "skipped " << skipped << (skipped == 1 ? " line that is not an event" : " lines that are not events")
        << "\n";
  return 0;
}

// What PrepareRun opened, closed again: the save (CloseSave), the event log and the log file.
int CloseRun(int code) {
  code = CloseSave(code);
  VexaGames::EventLog::Close();
  eng::log::closeFile();
  return code;
}

// The simulate mode on the started app: its rows to --csv or standard output, its progress to standard error.
int Simulate(eng::App& app, const Options& options, Terminal terminal) {
  const SimulateOptions simulate{options.hours, options.strategy, options.csv, options.resources};
  const float step = FrameStep(options);
  if (options.csv.empty()) return RunSimulation(app, step, simulate, terminal.out, terminal.err);
  std::ofstream rows(options.csv);
  if (!rows) {
    terminal.err << "scoopworks: cannot write " << options.csv << "\n";
    app.quitNow();
    return 1;
  }
  const int code = RunSimulation(app, step, simulate, rows, terminal.err);
  rows.flush();
  if (!rows) {
    terminal.err << "scoopworks: writing " << options.csv << " failed\n";
    return 1;
  }
  return code;
}

// The game itself, once the command line and what it names have been checked, on the save in dataDir.
int RunGame(const Options& options, const std::filesystem::path& assetRoot, const std::filesystem::path& dataDir,
            std::istream& script, Terminal terminal) {
  // The save folder is ours before any window opens, so a second copy says why it stops at once.
  const SaveFolder save = PrepareRun(options, assetRoot, dataDir);
  if (!save.refusal.empty()) {
    terminal.err << save.refusal << "\n";
    if (!options.headless) eng::showErrorMessage("Scoopworks", save.refusal);
    return CloseRun(2);
  }
  std::unique_ptr<eng::Platform> platform;
  if (options.headless) {
    platform = std::make_unique<eng::HeadlessPlatform>(FrameStep(options), options.realtime);
  } else {
    // The interface's pictures decode on another core while the window and its GL context open.
    eng::render::prefetchAtlas(UiSprites::Atlas);
    platform = eng::SdlPlatform::open(options.window);
    if (!platform) {
      terminal.err << "scoopworks: no window could be opened (is there a display?); try --headless\n";
      return CloseRun(1);
    }
    eng::audio::openDevice();
    SaveTransfer::SetClipboard(&eng::setClipboardText, &eng::clipboardText);
  }
  const auto app = CreateGameApp(std::move(platform), options.simulate && !options.fullScene);
  // --fps outranks the frame-rate cap of the settings for this run.
  if (options.window.fps > 0) SettingsMgr::Instance().HoldFrameCapForRun(options.window.fps);
  if (options.renderScale > 0) SettingsMgr::Instance().HoldRenderScaleForRun(options.renderScale);
  app->measureFrames(options.frameStats);
  eng::App::installSignalHandlers();
  const bool commands = !options.script.empty() || options.console;
  // A picture alone is of the first frame; with a run length or commands, of the last.
  const bool pictureOnly =
      !options.window.screenshot.empty() && options.frames == 0 && options.seconds == 0.0 && !commands;
  app->limitRun(pictureOnly ? 1 : options.frames, options.seconds);
  int code = 0;
  if (options.simulate) code = Simulate(*app, options, terminal);
  else if (!options.script.empty()) code = RunCommands(*app, FrameStep(options), eng::linesOf(script), terminal.out, true);
  else if (options.console) code = RunCommands(*app, FrameStep(options), terminal.console, terminal.out, false);
  else code = app->run();
  if (options.frameStats) {
    const auto gpuObjects = options.headless ? std::nullopt : std::optional(eng::render::renderer().gpuObjects().total());
    terminal.out << eng::frameStatsLine(app->frameTimes(), eng::peakResidentBytes(), gpuObjects) << "\n";
  }
  code = CloseRun(code);
  if (!options.headless) {
    SaveTransfer::SetClipboard({}, {});
    eng::audio::closeDevice();
  }
  return code;
}

// The game's own objects in the scene: every other one comes from them.
void CreateGameObjects() {
  eng::Scene::main().create("Launch").addComponent<Launch>();
  eng::Scene::main().create("SaveWarning").addComponent<SaveWarning>();
  VexaGames::SDKBundle::CreateRoot();
}

// The game as it stands is saved and kept as a backup, the store takes the import's entries, and the game
// starts again on them from nothing, as at a start.
void StartAgainOnImport() {
  Launch::SaveData();
  const std::string loaded = SaveTransfer::ReplaceSaveWithImport(eng::WallClock::realMillis());
  ISingleton::ResetAll();
  eng::Scene::resetMain();
  CreateGameObjects();
  eng::log::info(loaded);
}

} // namespace

std::filesystem::path AssetRootOf(const std::filesystem::path& program) {
  std::error_code ec;
  const std::filesystem::path installed =
      (std::filesystem::canonical(program, ec).parent_path() / SCOOPWORKS_INSTALLED_ASSETS).lexically_normal();
  if (!ec && std::filesystem::is_directory(installed / "refdata", ec)) return installed;
  return SCOOPWORKS_SOURCE_ASSETS;
}

std::unique_ptr<eng::App> CreateGameApp(std::unique_ptr<eng::Platform> platform, bool simulated) {
  auto app = std::make_unique<eng::App>(std::move(platform));
  eng::App* self = app.get();
  eng::buildFrameSystems(*app);
  // One transaction per frame makes every multi-key step (a paid upgrade, a collect) land together. On
  // focus loss and quit the save is also synced to the disk. A simulated run plays thousands of seconds a
  // wall second: it commits once a minute of play, as often as the game marks the time it was last seen.
  const double commitEvery = simulated ? static_cast<double>(TimeMgr::MARK_SAVE_SECONDS) : 0.0;
  SettingsMgr::Instance().ShowEffectsForRun(!simulated);
  app->addSystem(eng::App::Phase::EndOfFrame, "save store",
                 [self, commitEvery, committedAt = -commitEvery]() mutable {
                   const double now = eng::Time::unscaledTime();
                   if (!self->focused() || self->quit()) eng::store().flush();
                   else if (now - committedAt >= commitEvery || now < committedAt || SaveTransfer::ImportWaiting())
                     eng::store().commit();
                   else return;
                   committedAt = now;
                 });
  // After the frame's commit, so the backup an import keeps holds the frame's last changes.
  app->addSystem(eng::App::Phase::EndOfFrame, "save import", [] {
    if (SaveTransfer::ImportWaiting()) StartAgainOnImport();
  });
  // The moment a player can play, which start-up measurements wait for: the first frame of the main state
  // drawn (it goes to its swap next), whose HUD takes the next frame's input.
  app->addSystem(eng::App::Phase::Drawn, "first interactive frame", [announced = false]() mutable {
    if (announced || GameStateMgr::Instance().curState != GameState::Main) return;
    announced = true;
    eng::log::info("First interactive frame: the HUD is shown and takes input");
  });
  // Every short message of the game shows in the message banner.
  MsgTip::SetSink(&MsgTipWindow::Show);
  CreateGameObjects();
  return app;
}

int RunProgram(const std::vector<std::string>& args, Terminal terminal) {
  const ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    terminal.err << "scoopworks: " << parsed.error << "\n" << UsageText();
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    terminal.out << UsageText();
    return 0;
  }
  if (options.version) {
    terminal.out << "scoopworks " << SCOOPWORKS_VERSION << " (commit " << kBuildCommit << ")\n";
    return 0;
  }
  const std::filesystem::path assetRoot =
      options.assets.empty() ? AssetRootOf("/proc/self/exe") : std::filesystem::path(options.assets);
  if (options.engineDemo) {
    eng::assets::setRoot(assetRoot);
    eng::render::registerComponents();
    eng::audio::registerComponents();
    return eng::demo::runEngineDemo(options.window, options.frames, options.frameStats ? &terminal.out : nullptr);
  }
  if (options.checkData) return CheckData(assetRoot, terminal.out);
  if (options.events) return PrintEvents(options, terminal.out);

  if (const std::string problem = CheckNamedFiles(options, assetRoot); !problem.empty()) {
    terminal.err << "scoopworks: " << problem << "\n";
    return 2;
  }
  std::string failure;
  const DataFolder folder = ChooseDataFolder(options, failure);
  if (folder.path.empty()) {
    terminal.err << "scoopworks: " << failure << "\n";
    return 1;
  }
  if (folder.temporary)
    terminal.err << "scoopworks: a headless run on the simulated clock plays on a fresh save in "
                 << folder.path.string() << " (removed at the end), never on yours; --data-dir DIR keeps it\n";
  std::ifstream script;
  if (!options.script.empty()) script.open(options.script);
  const int code = RunGame(options, assetRoot, folder.path, script, terminal);
  if (folder.temporary) {
    std::error_code ec;
    std::filesystem::remove_all(folder.path, ec);
  }
  return code;
}

void RegisterTemplateComponents() {
  eng::render::registerComponents();
  eng::audio::registerComponents();
  eng::ui::registerComponents();
  eng::anim::registerComponents();
  eng::fx::registerComponents();
  eng::ComponentRegistry::instance().add<LangProxy>("LangProxy");
  RegisterViewComponents();
  RegisterMotionProxies();
  RegisterUiComponents();
}

DataFolder ChooseDataFolder(const Options& options, std::string& failure) {
  if (!options.dataDir.empty()) return {options.dataDir, false};
  if (!options.headless || options.realtime) return {eng::defaultDataDir(), false};
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "scoopworks-XXXXXX").string();
  if (ec || !::mkdtemp(pattern.data())) {
    failure = "cannot make a temporary folder for the headless run's save in " +
              std::filesystem::temp_directory_path(ec).string() + "; give --data-dir DIR";
    return {};
  }
  return {pattern, true};
}

SaveFolder OpenSaveFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Taken before the log file: a second copy of the game must not rotate or write the first one's log.
  SaveFolder folder{dir, eng::FileLock(dir / "save.db.lock"), {}, eng::isReadOnlyFolder(dir)};
  if (folder.lock.state() == eng::FileLock::State::HeldElsewhere) {
    folder.refusal = "Scoopworks is already running with this save (" + dir.string() + ")";
    return folder;
  }
  if (!eng::log::openFile(dir / "scoopworks.log") && !folder.readOnly)
    eng::log::warning("cannot write the log file in " + dir.string() + "; logging to the terminal only");
  if (folder.lock.state() == eng::FileLock::State::Unavailable && !folder.readOnly)
    eng::log::warning("cannot lock the save folder (" + folder.lock.problem() +
                      "); another copy of the game could use the same save");
  if (eng::openStore(dir / "save.db").fromNewerVersion())
    folder.refusal = "The save in " + dir.string() +
                     " comes from a newer version of Scoopworks; this version leaves it as it is and quits";
  return folder;
}

int CloseSave(int code) {
  if (eng::store().hasUnsavedChanges()) {
    eng::log::error("Quitting with progress that could not be saved (" + eng::store().problem() + ")");
    if (code == 0) code = 1;
  }
  eng::closeStore();
  return code;
}

StartResult StepUntilMain(eng::App& app) {
  constexpr int kMaxStartFrames = 600;
  for (int frame = 0; frame < kMaxStartFrames && GameStateMgr::Instance().curState != GameState::Main; ++frame)
    if (!app.step()) return StartResult::Quit;
  return GameStateMgr::Instance().curState == GameState::Main ? StartResult::Main : StartResult::NotStarted;
}

std::unique_ptr<DevConsole> MakeGameConsole(eng::App& app, std::ostream& out, float frameSeconds) {
  auto console = std::make_unique<DevConsole>(
      out,
      [&app](std::int64_t frames) {
        for (std::int64_t i = 0; i < frames; ++i)
          if (!app.step()) return false;
        return true;
      },
      frameSeconds);
  RegisterConsoleCommands(*console);
  return console;
}

int RunCommands(eng::App& app, float frameSeconds, const eng::LineSource& lines, std::ostream& out, bool echo) {
  switch (StepUntilMain(app)) {
    case StartResult::Quit: return 0;
    case StartResult::NotStarted:
      out << "the game did not start; see the log\n";
      app.quitNow();
      return 1;
    case StartResult::Main: break;
  }
  MakeGameConsole(app, out, frameSeconds)->Run(lines, echo);
  app.quitNow();
  return 0;
}
