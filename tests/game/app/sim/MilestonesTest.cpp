#include "game/app/sim/Milestones.h"

#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

SimSnapshot At(double seconds, int floors, int levels, int factories = 1, int prestiges = 0, int world = 100) {
  SimSnapshot snap;
  snap.seconds = seconds;
  snap.floorsOpen = floors;
  snap.floorLevels = levels;
  snap.factoriesOpen = factories;
  snap.prestiges = prestiges;
  snap.world = world;
  return snap;
}

TEST(MilestoneDetector, NamesEachStepOnceAndNoneForTheStartOrAFall) {
  MilestoneDetector detector;
  EXPECT_THAT(detector.Observe(At(0, 1, 1)), IsEmpty());
  // A new floor opens at level 1: no upgrade bought yet.
  EXPECT_THAT(detector.Observe(At(5, 2, 2)), ElementsAre("floor 2"));
  EXPECT_THAT(detector.Observe(At(8, 2, 3)), ElementsAre("first upgrade"));
  // Two floors in one turn name both; the first upgrade is not named again.
  EXPECT_THAT(detector.Observe(At(60, 4, 9)), ElementsAre("floor 3", "floor 4"));
  EXPECT_THAT(detector.Observe(At(90, 11, 40, 2, 1)), ElementsAre("floor 5", "floor 6", "floor 7", "floor 8", "floor 9",
                                                                  "floor 10", "floor 11", "factory 2", "prestige 1"));
  // The prestige reset drops the levels; nothing is passed again.
  EXPECT_THAT(detector.Observe(At(95, 11, 16, 2, 1)), IsEmpty());
  EXPECT_THAT(detector.Observe(At(99, 11, 16, 2, 1, 101)), ElementsAre("world 101"));
}

TEST(MilestoneDetector, TheFirstUpgradeIsALevelBeyondTheNewFloors) {
  MilestoneDetector detector;
  detector.Observe(At(0, 1, 1));
  // A floor opened and a level bought in the same turn.
  EXPECT_THAT(detector.Observe(At(3, 2, 3)), ElementsAre("first upgrade", "floor 2"));
}

TEST(WaitMeter, TheLongestStretchWithoutAPurchaseCountsTheOneStillRunning) {
  WaitMeter waits;
  EXPECT_EQ(waits.Longest(0), 0);
  waits.Purchase(10);
  waits.Purchase(25);
  waits.Purchase(100);
  EXPECT_EQ(waits.Longest(110), 75);
  // With nothing bought since, the present wait is the longest.
  EXPECT_EQ(waits.Longest(300), 200);
  waits.Purchase(301);
  EXPECT_EQ(waits.Longest(302), 201);
}

} // namespace
