// The measures of a simulated run at one moment, and the milestones a run passes between two of them.
#pragma once

#include <string>
#include <vector>

struct SimSnapshot {
  double seconds = 0.0;  // simulated time since the run began
  double cash = 0.0;
  double diamonds = 0.0;
  double incomePerSecond = 0.0;
  int floorsOpen = 0;
  int factoriesOpen = 0;
  int prestiges = 0;      // prestige levels summed over every floor
  int researchLevels = 0;
  int ceos = 0;           // CEOs hired
  int floorLevels = 0;    // levels summed over every open floor
  int world = 0;
  double longestWait = 0.0;  // the longest play without a purchase so far, seconds (WaitMeter)
};

// Names each step of the progression as it first happens: "first upgrade", "floor N" (N open in all),
// "factory N", "prestige N" and "world N". A measure that falls (a prestige resets levels) is no milestone,
// and a step already named is not named again.
class MilestoneDetector {
public:
  // The milestones passed since the last snapshot; the first snapshot sets the start and names nothing.
  std::vector<std::string> Observe(const SimSnapshot& now);

private:
  bool started = false;
  bool upgraded = false;
  SimSnapshot best;  // the highest value each measure has reached
};

// The longest stretch of play without a purchase: the time a player waits with nothing to buy. Time away
// from the game is no wait and is left out of the seconds given.
class WaitMeter {
public:
  void Purchase(double playSeconds);
  // The longest wait up to now, the one still running included.
  double Longest(double playSeconds) const;

private:
  double lastPurchase = 0.0;
  double longest = 0.0;
};
