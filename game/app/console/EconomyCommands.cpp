// The economy's commands: collecting, buying levels (one or many) and floors, build skips, prestige, auto-collect,
// moving between factories, and the developer shortcuts (cash, every floor, every level).
#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/ConsoleText.h"
#include "game/app/console/DevConsole.h"
#include "game/core/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

using Args = DevConsole::Args;
using console::Amount;
using console::Exact;
using console::PrintRefusal;
using console::Wallet;

// There is no default case, so a compiler can warn when a new state is missing here. A value
// outside the list is printed as its number.
std::string StateName(FloorState state) {
  switch (state) {
  case FloorState::Lock: return "Lock";
  case FloorState::Unlock: return "Unlock";
  case FloorState::WaitCutDown: return "WaitCutDown";
  case FloorState::CompleteCutDown: return "CompleteCutDown";
  }
  return std::to_string(static_cast<int>(state));
}

std::string FloorName(const FloorInfo& floor) { return "floor " + std::to_string(floor.GetFloorID()); }

// An open floor gets its level, gain and income and returns early. Any other floor gets its
// opening price and build time, and one whose build has begun also gets its remaining time and
// skip price.
std::string FloorLine(const FloorInfo& floor, bool exact = false) {
  std::string line = FloorName(floor) + " " + StateName(floor.State);
  if (floor.State == FloorState::Unlock) {
    line += " level " + std::to_string(floor.Level());
    if (floor.PrestigeLv() > 0) line += " prestige " + std::to_string(floor.PrestigeLv());
    line += " gain " + Amount(floor.Gain(), exact) + " cost " +
            (floor.IsMax() ? "max" : Amount(floor.GetUpgradeCost(), exact)) + " income/s " +
            Amount(floor.GetPerSecondIncome(), exact);
    return line;
  }
  line += " unlock " + Amount(floor.GetUnlockCost(), exact) + " build " + Exact(floor.TotalUnlockTime) + " min";
  // A locked floor has no running build, so there is no remaining time or skip price to add.
  if (floor.State == FloorState::Lock) return line;
  // Once the timer has run out the floor offers its opening, not a skip.
  if (floor.SkipRefusal(UnLockType::AD) == Refusal::ReadyToOpen) return line + " ready to open";
  // Total time is in minutes and progress is a share from 0 to 1: a 10 minute build at 0.25 has 10
  // * 60 * 0.75 = 450 s left. Rounding up keeps a last fraction of a second from showing as 0.
  const double left = std::ceil(floor.TotalUnlockTime * 60.0 * (1.0 - floor.GetUnlockTimeProgress()));
  return line + " left " + Exact(left) + " s skip " + Exact(floor.GetSkipUnlockTimeCost());
}

// As the collect button does it.
void Collect(DevConsole& console, const Args&) {
  FactoryMgr& factories = FactoryMgr::Instance();
  Send::SendMsg(SendType::FactoryCoinCollect);
  FactoryInfo* factory = factories.FindFactory(factories.CurFactoryID());
  if (!factory) {
    console.Out() << "no factory " << factories.CurFactoryID() << "\n";
    return;
  }
  // The amount is read before CollectCoin so that the result line can still name what was
  // collected. An empty buffer skips the collection, but the change message is sent and the line
  // printed all the same, with an amount of zero.
  const double coin = factory->Coin();
  if (coin > 0.0) factory->CollectCoin();
  Send::SendMsg(SendType::FactoryCoinChange, {std::any(factory->FactoryID)});
  console.Out() << "collected " << Amount(coin) << ", " << Wallet() << "\n";
}

// Sets the pattern for the floor commands: find the floor, ask for a refusal, print it with its
// price and stop, or act and print the floor's new state. No frames run between the question and
// the purchase, so the answer still holds when TryUpgrade is called.
void Upgrade(DevConsole& console, const Args& args) {
  FloorInfo* floor = console::ReadFloor(console, args[0]);
  if (!floor) return;
  if (const Refusal refusal = floor->UpgradeRefusal(); refusal != Refusal::None) {
    PrintRefusal(console, FloorName(*floor), refusal, console::PriceDetail(refusal, floor->GetUpgradeCost()));
    return;
  }
  floor->TryUpgrade();
  console.Out() << FloorLine(*floor) << ", " << Wallet() << "\n";
}

// As the upgrade button does it with its toggle at x10 or Max: the levels bought one by one, in one press.
void Buy(DevConsole& console, const Args& args) {
  FloorInfo* floor = console::ReadFloor(console, args[0]);
  if (!floor) return;
  // "max" is simply a request for MAX_LEVELS; GetUpgradeMany then works out the levels and cost of
  // the purchase for that request.
  int count = FloorInfo::MAX_LEVELS;
  if (args[1] != "max") {
    const auto levels = console.ReadInt(args[1], "levels");
    if (!levels) return;
    // Zero and negative counts are turned away here, so the purchase functions get a request of at
    // least 1.
    if (*levels < 1) {
      console.Out() << "buy 1 level or more, or max, not " << *levels << "\n";
      return;
    }
    count = *levels;
  }
  // This must be worked out before TryUpgradeMany, because buying changes the level and the cash
  // it depends on. Its cost also serves the refusal line, and its levels, not the requested count,
  // are what the result line reports.
  const LevelPurchase purchase = floor->GetUpgradeMany(count);
  if (const Refusal refusal = floor->UpgradeManyRefusal(count); refusal != Refusal::None) {
    PrintRefusal(console, FloorName(*floor), refusal, console::PriceDetail(refusal, purchase.cost));
    return;
  }
  // The same count goes to the quote, the refusal and the purchase; a different one here would
  // make the printed levels and cost untrue.
  floor->TryUpgradeMany(count);
  console.Out() << "bought " << purchase.levels << (purchase.levels == 1 ? " level" : " levels") << " for "
                << Amount(purchase.cost) << ", " << FloorLine(*floor) << ", " << Wallet() << "\n";
}

// As the floor's purchase button does it: starts the build, or opens a floor whose build has finished.
void Unlock(DevConsole& console, const Args& args) {
  // One command covers both steps of opening a floor, and the floor's own state decides which is
  // taken. The line printed afterwards tells them apart, since it shows the state the floor has
  // reached.
  FloorInfo* floor = console::ReadFloor(console, args[0]);
  if (!floor) return;
  if (const Refusal refusal = floor->UnlockRefusal(); refusal != Refusal::None) {
    PrintRefusal(console, FloorName(*floor), refusal, console::PriceDetail(refusal, floor->GetUnlockCost()));
    return;
  }
  floor->TryUnlock(false, false);
  console.Out() << FloorLine(*floor) << ", " << Wallet() << "\n";
}

// As the build panel's two buttons do it: diamonds at once, or a rewarded advertisement watched first.
void Skip(DevConsole& console, const Args& args) {
  FloorInfo* floor = console::ReadFloor(console, args[0]);
  if (!floor) return;
  // The word is checked in full before any refusal is asked for, so a misspelt payment is reported
  // as such and never falls through to the advertisement.
  const bool diamond = args[1] == "diamond";
  if (!diamond && args[1] != "ad") {
    console.Out() << "pay a skip with diamond or ad, not \"" << args[1] << "\"\n";
    return;
  }
  const UnLockType pay = diamond ? UnLockType::Diamond : UnLockType::AD;
  // Asked before payment, so no advertisement is watched for a skip that would be refused. The
  // price detail appears only for want of cash or diamonds, so other reasons print without one.
  if (const Refusal refusal = floor->SkipRefusal(pay); refusal != Refusal::None) {
    PrintRefusal(console, FloorName(*floor), refusal,
                 console::PriceDetail(refusal, floor->GetSkipUnlockTimeCost()));
    return;
  }
  // Diamonds skip the build at once. With an advertisement the skip happens inside the reward
  // callback while game frames run, so the floor pointer must stay valid until then. When nothing
  // was paid this returns without a result line, as the floor was not skipped.
  if (diamond) floor->TrySkipUnlockTime(pay);
  else if (!PlayRewardAD(console, "skip_unlock_time", FloorName(*floor) + " skip",
                         [floor] { floor->TrySkipUnlockTime(UnLockType::AD); }))
    return;
  console.Out() << FloorLine(*floor) << ", " << Wallet() << "\n";
}

// As the reset-floor window does it: offered on a floor at its highest level with prestige stages left,
// and paid by a rewarded advertisement.
void Prestige(DevConsole& console, const Args& args) {
  // Prestige costs no currency, so its refusal carries no price. The reset runs in the reward
  // callback, and the floor's line is printed only after PlayRewardAD reports payment; by then it
  // shows the new level and prestige.
  FloorInfo* floor = console::ReadFloor(console, args[0]);
  if (!floor) return;
  if (const Refusal refusal = floor->PrestigeRefusal(); refusal != Refusal::None) {
    PrintRefusal(console, FloorName(*floor), refusal);
    return;
  }
  if (PlayRewardAD(console, "Prestige", FloorName(*floor) + " prestige", [floor] { floor->PrestigeUpgrade(); }))
    console.Out() << FloorLine(*floor) << "\n";
}

// Only sends the message that asks for auto-collect; the seconds printed are then read back from
// FactoryMgr, not taken from a figure kept here.
void AutoCollect(DevConsole& console, const Args&) {
  Send::SendMsg(SendType::OpenAutoCollect);
  console.Out() << "auto-collect on for " << FactoryMgr::Instance().GetCollectTime() << " s, " << Wallet() << "\n";
}

// Shared by "next" and "prev", which differ only in the flag. An id of 0 means there is no factory
// to move to in that direction, and it must not reach SetCurFactoryID. Later floor commands act on
// the factory set here.
void Move(DevConsole& console, bool isNext) {
  FactoryMgr& factories = FactoryMgr::Instance();
  const int id = factories.GetNextFactoryID(isNext);
  if (id == 0) {
    console.Out() << (isNext ? "no next factory open to move to\n" : "no previous factory in this world\n");
    return;
  }
  factories.SetCurFactoryID(id);
  console.Out() << "factory " << id << "\n";
}

// Both words are checked before the wallet is touched. ReadAmount accepts only finite numbers of 0
// or more, so this command cannot take currency away.
void Add(DevConsole& console, const Args& args) {
  const bool cash = args[0] == "cash";
  if (!cash && args[0] != "diamond") {
    console.Out() << "add cash or diamond, not \"" << args[0] << "\"\n";
    return;
  }
  const auto amount = console.ReadAmount(args[1], "amount");
  if (!amount) return;
  if (cash) CurrencyMgr::Instance().AddCoin(*amount);
  else CurrencyMgr::Instance().AddDiamond(*amount);
  console.Out() << Wallet() << "\n";
}

} // namespace

// Prints the wallet, the totals over all factories and the two timers first, so these still appear
// when the current factory cannot be found. The current factory's buffer and its floors follow,
// one line for each floor. The exact flag is passed down to the amounts.
void EconomyStatus(DevConsole& console, bool exact) {
  const FactoryMgr& factories = FactoryMgr::Instance();
  std::ostream& out = console.Out();
  out << Wallet(exact) << " factory " << factories.CurFactoryID() << " world " << factories.CurWorldID()
      << " income/s " << Amount(factories.FactorysPerSecondIncome, exact);
  out << " boost " << (factories.BoostOpen ? std::to_string(factories.GetBoostTime()) + " s" : "off");
  out << " autocollect " << (factories.AutoCollect ? std::to_string(factories.GetCollectTime()) + " s" : "off")
      << "\n";
  // The id is looked up instead of assumed valid, as the lookup can return null; everything below
  // reads through this pointer.
  const FactoryInfo* factory = factories.FindFactory(factories.CurFactoryID());
  if (!factory) {
    out << "no factory " << factories.CurFactoryID() << "\n";
    return;
  }
  out << "factory " << factory->FactoryID << " buffer " << Amount(factory->Coin(), exact) << " income/s "
      << Amount(factory->FloorsPerSecondIncome, exact) << "\n";
  for (const auto& floor : factory->FloorDic()) out << FloorLine(*floor, exact) << "\n";
}

// The two numbers in each row are the fewest and most arguments, and they must match what the
// handler indexes: Buy reads args[0] and args[1], so its row says 2 and 2. Lowering the first
// number would let it read past the end of the list. Rows are added in the order help lists them.
void AddEconomyCommands(DevConsole& console) {
  console.Add({"collect", "", "collect the factory's buffer into cash", 0, 0, Collect});
  console.Add({"upgrade", "<floor>", "buy a level of a floor (1 to 10)", 1, 1, Upgrade});
  console.Add({"buy", "<floor> <n>|max",
               "buy n levels of a floor with one press, or as many as the cash pays for (max)", 2, 2, Buy});
  console.Add({"unlock", "<floor>", "start a floor's build, or open it once the build is done", 1, 1, Unlock});
  console.Add({"skip", "<floor> diamond|ad", "skip a floor's build timer (ad: watch a rewarded advertisement)", 2,
               2, Skip});
  console.Add({"prestige", "<floor>", "reset a level-25 floor to level 1 for double income (after an advertisement)",
               1, 1, Prestige});
  console.Add({"autocollect", "", "open auto-collect (every second for 600 s)", 0, 0, AutoCollect});
  // A table function takes only the console and the arguments, so a small lambda supplies the
  // direction to Move.
  console.Add({"next", "", "move to the next factory", 0, 0, [](DevConsole& c, const Args&) { Move(c, true); }});
  console.Add({"prev", "", "move to the previous factory", 0, 0, [](DevConsole& c, const Args&) { Move(c, false); }});
  console.Add({"add", "cash|diamond <amount>", "add cash or diamonds", 2, 2, Add});
  console.Add({"wallet", "", "the cash and diamonds in the wallet", 0, 0,
               [](DevConsole& c, const Args&) { c.Out() << Wallet() << "\n"; }});
  console.Add({"unlockall", "", "open every floor of every factory for free", 0, 0,
               [](DevConsole& c, const Args&) {
                 FactoryMgr::Instance().UnlockAll();
                 c.Out() << "every floor open\n";
               }});
  // Prints only the wallet afterwards, as the purchases may span many floors; "status" shows the
  // levels on the current factory.
  console.Add({"alltomax", "", "buy every level the cash pays for, floor by floor", 0, 0,
               [](DevConsole& c, const Args&) {
                 FactoryMgr::Instance().AllToMax();
                 c.Out() << Wallet() << "\n";
               }});
}
