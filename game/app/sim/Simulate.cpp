#include "game/app/sim/Simulate.h"

#include "game/app/Startup.h"
#include "game/app/console/DevConsole.h"
#include "game/app/sim/Milestones.h"
#include "game/app/sim/SimBot.h"
#include "game/app/sim/Strategies.h"

#include "game/core/ObjectPool.h"

#include "engine/app/App.h"
#include "engine/app/FrameStats.h"
#include "engine/scene/Scene.h"
#include "engine/text/NumberFormat.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

std::string Number(double value) { return eng::text::toString(value, "G6"); }

// Far less than any frame time.
constexpr double kClockSlackSeconds = 1e-3;

// What a long run must keep flat, after the milestones of each row when asked for.
constexpr std::string_view kResourceHeader = ",peak_rss_bytes,scene_objects,pooled_objects";
std::string ResourceColumns() {
  return "," + std::to_string(eng::peakResidentBytes()) + "," + std::to_string(eng::Scene::main().objectCount()) +
         "," + std::to_string(ObjectPool::Instance().IdleTotal());
}

// The progress line is redrawn at most this often (wall seconds).
constexpr double kProgressEverySeconds = 0.5;

class Progress {
public:
  Progress(std::ostream& stream, double totalSeconds) : out(stream), total(totalSeconds), start(Clock::now()) {}

  void Show(double simulated, bool last = false) {
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (!last && wall - shownAt < kProgressEverySeconds) return;
    shownAt = wall;
    constexpr int kWidth = 30;
    const double done = std::min(1.0, simulated / total);
    const int filled = static_cast<int>(done * kWidth);
    out << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
        << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] "
        << eng::text::toString(simulated / 3600.0, "0.00") << "/" << eng::text::toString(total / 3600.0, "0.##")
        << " h, " << eng::text::toString(wall > 0.0 ? simulated / wall : 0.0, "0") << " simulated s per s";
    if (last) out << "\n";
    out.flush();
  }

private:
  using Clock = std::chrono::steady_clock;
  std::ostream& out;
  double total;
  Clock::time_point start;
  double shownAt = -1.0;
};

} // namespace

std::string SimulationCsvHeader() {
  return "time_s,cash,diamonds,income_per_s,floors_open,factories_open,prestiges,research_levels,ceos,ads_watched,"
         "longest_wait_s,milestones";
}

std::string SimulationCsvRow(const SimSnapshot& snap, int adsWatched, const std::string& milestones) {
  return Number(std::round(snap.seconds)) + "," + Number(snap.cash) + "," + Number(snap.diamonds) + "," +
         Number(snap.incomePerSecond) + "," + std::to_string(snap.floorsOpen) + "," +
         std::to_string(snap.factoriesOpen) + "," + std::to_string(snap.prestiges) + "," +
         std::to_string(snap.researchLevels) + "," + std::to_string(snap.ceos) + "," + std::to_string(adsWatched) +
         "," + Number(std::round(snap.longestWait)) + "," + milestones;
}

int RunSimulation(eng::App& app, float frameSeconds, const SimulateOptions& options, std::ostream& rows,
                  std::ostream& progressOut) {
  const std::unique_ptr<SimStrategy> strategy = MakeStrategy(options.strategy);
  if (!strategy) return 2;
  switch (StepUntilMain(app)) {
    case StartResult::Quit: return 1;
    case StartResult::NotStarted:
      progressOut << "scoopworks: the game did not start; see the log\n";
      app.quitNow();
      return 1;
    case StartResult::Main: break;
  }
  std::ostringstream replies;
  const std::unique_ptr<DevConsole> console = MakeGameConsole(app, replies, frameSeconds);
  SimBot bot(*console, replies);
  MilestoneDetector milestones;
  milestones.Observe(bot.Snapshot());

  const double total = options.hours * 3600.0;
  Progress progress(progressOut, total);
  rows << SimulationCsvHeader() << (options.resources ? kResourceHeader : "") << "\n";
  double nextRow = 0.0;
  // Milestones wait for the first row at or after their time.
  std::vector<std::pair<std::string, double>> pending;
  // A row for every minute boundary up to limit, with the state as it is now.
  const auto writeRows = [&](double limit) {
    while (nextRow <= limit && nextRow <= total) {
      SimSnapshot snap = bot.Snapshot();
      snap.seconds = nextRow;
      std::string passed;
      std::erase_if(pending, [&](const auto& milestone) {
        if (milestone.second > nextRow) return false;
        passed += (passed.empty() ? "" : ";") + milestone.first + "@" + Number(std::round(milestone.second));
        return true;
      });
      // Each row is flushed, so a run stopped early keeps its rows up to then.
      rows << SimulationCsvRow(snap, bot.AdsWatched(), passed) << (options.resources ? ResourceColumns() : "") << "\n"
           << std::flush;
      nextRow += 60.0;
    }
  };
  // While the player is away the game shows nothing new: the minutes away keep the state of the leaving.
  bot.OnLeaving([&](double seconds) { writeRows(bot.Now() + seconds - 1e-6); });
  while (!bot.QuitRequested()) {
    // Game time is a sum of frame times: a minute of frames may fall short of 60 s by a rounding.
    const double now = bot.Now() + kClockSlackSeconds;
    writeRows(now);
    if (now >= total) break;
    progress.Show(now);
    strategy->PlayTurn(bot);
    for (std::string& name : milestones.Observe(bot.Snapshot())) pending.emplace_back(std::move(name), bot.Now());
    bot.Wait(strategy->TurnSeconds());
  }
  progress.Show(std::min(bot.Now(), total), true);
  app.quitNow();
  return 0;
}
