#include "game/app/Startup.h"

#include "game/app/GameStateMgr.h"
#include "game/app/Launch.h"
#include "game/app/console/ConsoleCommands.h"
#include "game/app/console/DevConsole.h"
#include "game/data/RefLanguage.h"
#include "game/services/EventLog.h"
#include "game/services/SDKBundle.h"
#include "game/services/SimAdNetwork.h"
#include "game/ui/LangProxy.h"
#include "game/ui/SaveWarning.h"

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WindowUi.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiSystem.h"
#include "engine/store/DataDir.h"
#include "engine/store/KeyValueStore.h"

#include <ostream>
#include <random>

std::filesystem::path DefaultAssetRoot(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path beside = std::filesystem::canonical(argv0, ec).parent_path() / "assets";
  if (!ec && std::filesystem::is_directory(beside / "refdata", ec)) return beside;
  return SCOOPWORKS_SOURCE_ASSETS;
}

void RegisterTemplateComponents() {
  eng::render::registerComponents();
  eng::audio::registerComponents();
  eng::ui::registerComponents();
  eng::ComponentRegistry::instance().add<LangProxy>("LangProxy");
}

SaveFolder OpenSaveFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Taken before the log file: a second copy of the game must not rotate or write the first one's log.
  SaveFolder folder{dir, eng::FileLock(dir / "save.db.lock"), {}};
  if (folder.lock.state() == eng::FileLock::State::HeldElsewhere) {
    folder.refusal = "Scoopworks is already running with this save (" + dir.string() + ")";
    return folder;
  }
  if (!eng::log::openFile(dir / "scoopworks.log"))
    eng::log::warning("cannot write the log file in " + dir.string() + "; logging to the terminal only");
  if (folder.lock.state() == eng::FileLock::State::Unavailable)
    eng::log::warning("cannot lock the save folder (" + folder.lock.problem() +
                      "); another copy of the game could use the same save");
  if (eng::openStore(dir / "save.db").fromNewerVersion())
    folder.refusal = "The save in " + dir.string() +
                     " comes from a newer version of Scoopworks; this version leaves it as it is and quits";
  return folder;
}

SaveFolder PrepareRun(const Options& options, const std::filesystem::path& assetRoot) {
  eng::assets::setRoot(assetRoot);
  SaveFolder folder =
      OpenSaveFolder(options.dataDir.empty() ? eng::defaultDataDir() : std::filesystem::path(options.dataDir));
  if (!folder.refusal.empty()) return folder;
  RegisterTemplateComponents();
  VexaGames::EventLog::Open(folder.dir / VexaGames::EventLog::FileName);
  const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  eng::seedRandom(seed);
  // The ad network draws from its own stream: the same seed gives the same fills and failures, and the
  // game's own draws do not shift with the advertisements.
  VexaGames::SimAdNetwork::SetStartSeed(seed ^ 0xad5ULL);
  if (!options.ads.empty()) VexaGames::SimAdNetwork::SetStartProfile(options.ads);
  // Unpaced headless frames run faster than the clock; the wall clock follows game time so that build
  // timers, boosts and time away keep pace with the frames.
  if (options.headless && !options.realtime) eng::WallClock::simulateFromNow();
  LoadLanguageAtStartup(options.lang);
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

std::unique_ptr<eng::App> CreateGameApp(std::unique_ptr<eng::Platform> platform) {
  auto app = std::make_unique<eng::App>(std::move(platform));
  eng::App* self = app.get();
  // A window brings the real pointer, font and atlases to the interface; headless keeps the stand-ins.
  if (auto* window = dynamic_cast<eng::SdlPlatform*>(&app->platform())) {
    eng::installWindowUi(*app, *window);
  } else {
    eng::Input::install(*app);
    eng::ui::install(*app);
  }
  // One transaction per frame makes every multi-key step (a paid upgrade, a collect) land together. On
  // focus loss and quit the save is also synced to the disk.
  app->addSystem(eng::App::Phase::EndOfFrame, "save store", [self] {
    if (!self->focused() || self->quit()) eng::store().flush();
    else eng::store().commit();
  });
  eng::Scene::main().create("Launch").addComponent<Launch>();
  eng::Scene::main().create("SaveWarning").addComponent<SaveWarning>();
  VexaGames::SDKBundle::CreateRoot();
  return app;
}

int RunCommands(eng::App& app, float frameSeconds, const eng::LineSource& lines, std::ostream& out, bool echo) {
  // The tables load over a few frames; commands make sense once the game has reached its main state.
  constexpr int kMaxStartFrames = 600;
  for (int frame = 0; frame < kMaxStartFrames && GameStateMgr::Instance().curState != GameState::Main; ++frame)
    if (!app.step()) return 0;
  if (GameStateMgr::Instance().curState != GameState::Main) {
    out << "the game did not start; see the log\n";
    app.quitNow();
    return 1;
  }
  DevConsole console(
      out,
      [&app](std::int64_t frames) {
        for (std::int64_t i = 0; i < frames; ++i)
          if (!app.step()) return false;
        return true;
      },
      frameSeconds);
  RegisterConsoleCommands(console);
  console.Run(lines, echo);
  app.quitNow();
  return 0;
}
