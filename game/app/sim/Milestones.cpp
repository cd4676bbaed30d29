/*
 * Compares each snapshot with the highest values seen so far to name new milestones, and tracks
 * the longest stretch between purchases.
 */
#include "game/app/sim/Milestones.h"

#include <algorithm>

namespace {

// A jump names every step: best 3 and now 5 give "floor 4" and "floor 5".
void Climb(int& best, int now, const char* name, std::vector<std::string>& passed) {
  for (int step = best + 1; step <= now; ++step) passed.push_back(std::string(name) + " " + std::to_string(step));
  best = std::max(best, now);
}

} // namespace

std::vector<std::string> MilestoneDetector::Observe(const SimSnapshot& now) {
  std::vector<std::string> passed;
  if (!started) {
    started = true;
    best = now;
    return passed;
  }
  // A level bought: more levels than the open floors' starting levels account for.
  const int levelsFromFloors = now.floorLevels - (now.floorsOpen - best.floorsOpen);
  // Must run before best.floorsOpen climbs: from 1 floor with 1 level to 2 floors with 2 levels, 2
  // - 1 = 1 is no upgrade.
  if (!upgraded && levelsFromFloors > best.floorLevels) {
    upgraded = true;
    passed.push_back("first upgrade");
  }
  best.floorLevels = std::max(best.floorLevels, now.floorLevels);
  Climb(best.floorsOpen, now.floorsOpen, "floor", passed);
  Climb(best.factoriesOpen, now.factoriesOpen, "factory", passed);
  Climb(best.prestiges, now.prestiges, "prestige", passed);
  Climb(best.world, now.world, "world", passed);
  return passed;
}

void WaitMeter::Purchase(double playSeconds) {
  // Taken before lastPurchase moves, or the wait just ended would be lost.
  longest = Longest(playSeconds);
  lastPurchase = playSeconds;
}

double WaitMeter::Longest(double playSeconds) const { return std::max(longest, playSeconds - lastPurchase); }
