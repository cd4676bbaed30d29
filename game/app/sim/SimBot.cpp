/*
 * Plays by sending text commands to the console and reading the game's managers directly for its
 * measures. Waiting, leaving, watching advertisements and closing windows all go through Run,
 * which captures the reply and spots purchases. Two clocks result: play time from the engine, and
 * that plus the time away, which is added up by hand.
 */
#include "game/app/sim/SimBot.h"

#include "game/app/console/ConsoleText.h"
#include "game/app/console/DevConsole.h"
#include "game/features/AchievementMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/UpgradeMgr.h"
#include "game/ui/UiDriver.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool ButtonShows(const char* window, const char* path) {
  const eng::GameObject* button = UiDriver::FindWindowChild(window, path).element;
  return button && button->activeInHierarchy();
}

// The button that closes each window the game may open by itself, as a player closes it.
constexpr std::pair<const char*, const char*> kClosers[] = {
    {"NewFloorWindow", "Root/btnOK"},   {"SimAdWindow", "Root/btnClose"},    {"GoldItemWindow", "Root/btnOK"},
    {"RateWindow", "Root/BG/btnNo"},    {"OfflineWindow", "Root/BG/btnClose"}, {"FlyRewardWindow", "Root/BG/btnClose"},
};

} // namespace

SimBot::SimBot(DevConsole& dev, std::ostringstream& replies)
    : console(dev), sink(replies), startTime(eng::Time::unscaledTime()) {}

void SimBot::Run(const std::string& line) {
  const double cash = Cash();
  const double diamonds = Diamonds();
  // Emptied first, so that the reply holds this command's output alone.
  sink.str("");
  console.Execute(line);
  reply = sink.str();
  // A purchase is recognised by a balance lower after the command than before, so a command that
  // earns at least what it spends in each currency does not count.
  if (Cash() < cash || Diamonds() < diamonds) waits.Purchase(PlaySeconds());
}

void SimBot::Wait(double seconds) {
  if (seconds > 0.0) Run("wait " + console::Exact(seconds));
}

void SimBot::Away(double seconds) {
  // Called before awaySeconds grows, so the hook still sees the state and the Now() of the moment
  // of leaving.
  if (leaving) leaving(seconds);
  Run("away " + console::Exact(seconds));
  awaySeconds += seconds;
}

void SimBot::WatchAd(const std::string& line) {
  const double start = Now();
  Run(line);
  ++adsWatched;
  CloseWindows();
  // Time spent in the command and in closing windows counts towards the 30 s: after 12.4 s the
  // wait is ceil(17.6) = 18 s. Past 30 s the value is zero or negative and Wait does nothing.
  Wait(std::ceil(kAdSeconds - (Now() - start)));
}

void SimBot::CloseWindows() {
  // A press may open the next window (an interstitial after a new floor), and an advertisement shows its
  // close button only at its end: the rounds go on, a second apart, until nothing is left to close.
  constexpr int kMaxRounds = 60;
  // The cap ends the loop even if a listed window never closes.
  for (int round = 0; round < kMaxRounds; ++round) {
    const std::vector<std::string> open = UiDriver::OpenWindowsTopmostFirst();
    bool busy = false;
    for (const auto& [window, path] : kClosers) {
      if (std::find(open.begin(), open.end(), window) == open.end()) continue;
      // An advertisement still playing is waited for.
      busy = true;
      // The list was read at the start of the round, so a window opened by this press is met in
      // the next one.
      if (ButtonShows(window, path)) Run(std::string("press ") + window + " " + path);
    }
    if (!busy) return;
    Wait(1.0);
  }
}

double SimBot::Now() const { return PlaySeconds() + awaySeconds; }

double SimBot::PlaySeconds() const { return eng::Time::unscaledTime() - startTime; }

bool SimBot::QuitRequested() const { return console.QuitRequested(); }

FactoryInfo* SimBot::CurrentFactory() {
  const FactoryMgr& factories = FactoryMgr::Instance();
  return factories.FindFactory(factories.CurFactoryID());
}

// Gives the highest FactoryID among the unlocked factories, or 0 when none is.
int SimBot::NewestOpenFactory() {
  int newest = 0;
  for (const auto& factory : FactoryMgr::Instance().FactoryDic())
    if (factory->IsUnlock()) newest = std::max(newest, factory->FactoryID);
  return newest;
}

// Also null when no factory is on screen, so callers must check before use.
FloorInfo* SimBot::NextFloorToOpen() {
  FactoryInfo* factory = CurrentFactory();
  if (!factory) return nullptr;
  for (const auto& floor : factory->FloorDic())
    if (floor->State != FloorState::Unlock) return floor.get();
  return nullptr;
}

double SimBot::Cash() { return CurrencyMgr::Instance().Gold(); }
double SimBot::Diamonds() { return CurrencyMgr::Instance().Diamond(); }
double SimBot::Income() { return FactoryMgr::Instance().FactorysPerSecondIncome; }

SimSnapshot SimBot::Snapshot() const {
  SimSnapshot snap;
  snap.seconds = Now();
  snap.cash = Cash();
  snap.diamonds = Diamonds();
  snap.incomePerSecond = Income();
  const FactoryMgr& factories = FactoryMgr::Instance();
  snap.world = factories.CurWorldID();
  // Measured on play time, the clock Run passes to Purchase; Now() would count time away as
  // waiting.
  snap.longestWait = waits.Longest(PlaySeconds());
  for (const auto& factory : factories.FactoryDic()) {
    if (factory->IsUnlock()) ++snap.factoriesOpen;
    for (const auto& floor : factory->FloorDic()) {
      // Added before the check below, so floors that are not open count towards prestiges but not
      // towards floors or levels.
      snap.prestiges += floor->PrestigeLv();
      if (floor->State != FloorState::Unlock) continue;
      ++snap.floorsOpen;
      snap.floorLevels += floor->Level();
    }
  }
  for (const auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
    for (const UpgradeInfo& info : list) snap.researchLevels += info.Lv();
  for (const CEOInfo& info : CEOMgr::Instance().infoList)
    if (info.Lv() >= 1) ++snap.ceos;
  return snap;
}
