// The economy's test base with what the modifier tests add: the wall clock in seconds, frames of play,
// and a restart that keeps the save and the tables.
#pragma once

#include "EconomyFixture.h"

class ModelTest : public EconomyTest {
protected:
  // One frame of play of the given length.
  static void Frame(float seconds) { eng::Time::beginFrame(seconds); }
  static std::int64_t Now() { return eng::WallClock::nowMillis() / 1000; }
  // A restart: every manager forgotten, the save and the tables kept.
  static void Restart() { ISingleton::ResetAll(); }
};
