// Why an operation the player asks for would be refused. Each Try operation of the model and of the
// features has a query that answers with one of these before anything changes, and every caller (a
// window, the developer console) shows that answer instead of working it out again.
#pragma once

#include <cstdint>
#include <string_view>

enum class Refusal : std::int32_t {
  None = 0,           // the operation goes ahead
  NotOpen,            // the floor has not been built
  AlreadyOpen,        // the floor is built already
  BeingBuilt,         // the floor's build timer is running
  NoBuildTimer,       // nothing to skip
  ReadyToOpen,        // the build timer has finished: the floor only needs opening
  AtMax,              // the highest level
  NotAtMax,           // prestige needs the highest level first
  PrestigeMax,        // every prestige level taken
  NotEnoughCash,
  NotEnoughDiamonds,
  NoAdvertisement,    // no rewarded advertisement is ready
  OtherWorld,         // research of a world the player is not in
  NotForSale,         // no price the player can pay (a task, an advertisement, a missing world row)
  NotHired,
  NoneInStock,
  Empty,              // an empty mission slot
  NotComplete,
  AlreadyCollected,
  Abandoned,          // an achievement left behind in an earlier world
  NothingToGrant,     // the row grants nothing (it names no boost, no prize can be drawn, no CEO is left)
};

// The reason as a short predicate that follows the name of what was asked for: "floor 6" + " " +
// "is being built: wait, or skip it". Empty for None.
std::string_view RefusalText(Refusal refusal);
