// The hands and eyes of a simulated player: it plays through the developer commands a tester types,
// closes the windows the game opens as a player would, keeps the simulated clock and reads the measures
// of the run. A rewarded advertisement costs it the 30 s a real one costs a player. Every command that
// spends cash or diamonds counts as a purchase for the wait between purchases.
#pragma once

#include "game/app/sim/Milestones.h"

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

class DevConsole;
class FactoryInfo;
class FloorInfo;

class SimBot {
public:
  // The time a rewarded advertisement takes from the player, from its start to the reward.
  static constexpr double kAdSeconds = 30.0;

  // The console's replies go to sink, which the bot reads and clears.
  SimBot(DevConsole& console, std::ostringstream& sink);

  // One developer command; its reply is kept until the next one (LastReply).
  void Run(const std::string& line);
  const std::string& LastReply() const { return reply; }
  // Game time passes while the bot looks away.
  void Wait(double seconds);
  // Leaves the game for that long and comes back (offline earnings). The leaving hook hears of it first.
  void Away(double seconds);
  void OnLeaving(std::function<void(double seconds)> hook) { leaving = std::move(hook); }
  // A command that shows a rewarded advertisement (or stands for one); the bot's time runs on to 30 s.
  void WatchAd(const std::string& line);
  // Presses the buttons that close what the game put on screen: a new floor's OK, an advertisement's
  // close button once it shows, a treasure chest's sale.
  void CloseWindows();

  double Now() const;
  // Now without the time away: the time the player has had the game on screen.
  double PlaySeconds() const;
  bool QuitRequested() const;
  int AdsWatched() const { return adsWatched; }
  SimSnapshot Snapshot() const;

  // The factory on screen (null before the game has one), and the newest factory whose first floor is open.
  static FactoryInfo* CurrentFactory();
  static int NewestOpenFactory();
  // The first floor of the factory on screen not yet open, or null when all ten are.
  static FloorInfo* NextFloorToOpen();
  static double Cash();
  static double Diamonds();
  static double Income();

private:
  DevConsole& console;
  std::ostringstream& sink;
  std::string reply;
  double startTime;
  double awaySeconds = 0.0;
  std::function<void(double)> leaving;
  int adsWatched = 0;
  WaitMeter waits;
};
