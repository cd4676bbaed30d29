/*
 * Gives the developer console its economy commands, which drive the same managers and messages as
 * the game and print the outcome. AddEconomyCommands registers the handlers; those for a single
 * floor find it through ReadFloor, check whether the action is possible, perform it and print the
 * floor's new state. The handlers keep no state of their own, so what they print is read back from
 * FactoryMgr and CurrencyMgr. They index their arguments without checking the size, so the
 * argument counts given at registration must cover every word a handler reads.
 */
#include "game/model/EconomyCommands.h"

#include "game/core/DevConsole.h"
#include "game/core/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"

#include "engine/text/NumberFormat.h"

#include <cmath>
#include <ostream>
#include <string>

std::string commands::Num(double value) { return eng::text::toString(value, "0.##"); }

std::string commands::Wallet() {
  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  return "cash " + Num(wallet.Gold()) + " diamonds " + Num(wallet.Diamond());
}

namespace {

using Args = DevConsole::Args;
using commands::Num;
using commands::Wallet;

std::string StateName(FloorState state) {
  // Without a default, a compiler that checks enum switches can point out a newly added state. A
  // value outside the four prints as its number.
  switch (state) {
  case FloorState::Lock: return "Lock";
  case FloorState::Unlock: return "Unlock";
  case FloorState::WaitCutDown: return "WaitCutDown";
  case FloorState::CompleteCutDown: return "CompleteCutDown";
  }
  return std::to_string(static_cast<int>(state));
}

// Floors are named by their place in the factory on screen, 1 to 10.
FloorInfo* ReadFloor(DevConsole& console, const std::string& word) {
  // Null means the command must stop, and the callers return at once. The floor stays owned by its
  // factory, so the pointer is for use within the command.
  const auto position = console.ReadInt(word, "floor");
  if (!position) return nullptr;
  const FactoryMgr& factories = FactoryMgr::Instance();
  if (const FactoryInfo* factory = factories.FindFactory(factories.CurFactoryID()))
    for (const auto& floor : factory->FloorDic())
      if (floor->GetFloorID() == *position) return floor.get();
  console.Out() << "no floor " << word << " in factory " << factories.CurFactoryID() << "\n";
  return nullptr;
}

std::string FloorLine(const FloorInfo& floor) {
  std::string line = "floor " + std::to_string(floor.GetFloorID()) + " " + StateName(floor.State);
  // Level, gain and income are shown for an open floor; the other states show the price and build
  // time, and those past Lock also the time left.
  if (floor.State == FloorState::Unlock) {
    line += " level " + std::to_string(floor.Level());
    if (floor.PrestigeLv() > 0) line += " prestige " + std::to_string(floor.PrestigeLv());
    line += " gain " + Num(floor.Gain()) + " cost " + (floor.IsMax() ? "max" : Num(floor.GetUpgradeCost())) +
            " income/s " + Num(floor.GetPerSecondIncome());
    return line;
  }
  line += " unlock " + Num(floor.GetUnlockCost()) + " build " + Num(floor.TotalUnlockTime) + " min";
  if (floor.State != FloorState::Lock) {
    // TotalUnlockTime is in minutes. A 10 minute build at progress 0.25 has 600 × 0.75 = 450 s
    // left, and rounding up keeps a build with a fraction of a second to go from showing 0.
    const double total = floor.TotalUnlockTime * 60.0;
    const double left = std::ceil(total * (1.0 - floor.GetUnlockTimeProgress()));
    line += " left " + Num(left) + " s skip " + Num(floor.GetSkipUnlockTimeCost());
  }
  return line;
}

void Status(DevConsole& console, const Args&) {
  const FactoryMgr& factories = FactoryMgr::Instance();
  std::ostream& out = console.Out();
  out << Wallet() << " factory " << factories.CurFactoryID() << " world " << factories.CurWorldID()
      << " income/s " << Num(factories.FactorysPerSecondIncome);
  out << " boost " << (factories.BoostOpen ? std::to_string(factories.GetBoostTime()) + " s" : "off");
  out << " autocollect " << (factories.AutoCollect ? std::to_string(factories.GetCollectTime()) + " s" : "off")
      << "\n";
  // The general line above is printed even when the current id has no factory; the floor list
  // needs one.
  const FactoryInfo* factory = factories.FindFactory(factories.CurFactoryID());
  if (!factory) {
    out << "no factory " << factories.CurFactoryID() << "\n";
    return;
  }
  out << "factory " << factory->FactoryID << " buffer " << Num(factory->Coin()) << " income/s "
      << Num(factory->FloorsPerSecondIncome) << "\n";
  for (const auto& floor : factory->FloorDic()) out << FloorLine(*floor) << "\n";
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
  // Read before CollectCoin, so the line printed at the end shows the amount that was in the
  // buffer and not what remains after collecting.
  const double coin = factory->Coin();
  // An empty buffer skips the collecting, but FactoryCoinChange is still sent.
  if (coin > 0.0) factory->CollectCoin();
  Send::SendMsg(SendType::FactoryCoinChange, {std::any(factory->FactoryID)});
  console.Out() << "collected " << Num(coin) << ", " << Wallet() << "\n";
}

void Upgrade(DevConsole& console, const Args& args) {
  FloorInfo* floor = ReadFloor(console, args[0]);
  if (!floor) return;
  std::ostream& out = console.Out();
  // The order matters, because TryUpgrade in the last condition is the purchase itself. With a
  // closed floor and the highest level ruled out first, its failure is reported as a lack of cash,
  // and the final branch prints a floor that has already gained its level.
  if (floor->State != FloorState::Unlock) out << "floor " << args[0] << " is not open\n";
  else if (floor->IsMax()) out << "floor " << args[0] << " is at its highest level\n";
  else if (!floor->TryUpgrade())
    out << "not enough cash: needs " << Num(floor->GetUpgradeCost()) << ", has " << Num(CurrencyMgr::Instance().Gold())
        << "\n";
  else out << FloorLine(*floor) << ", " << Wallet() << "\n";
}

void Unlock(DevConsole& console, const Args& args) {
  FloorInfo* floor = ReadFloor(console, args[0]);
  if (!floor) return;
  std::ostream& out = console.Out();
  // Unlike upgrade, the test and the action are separate here: CanUnlock decides on the cash
  // message, and TryUnlock runs after it passes.
  if (floor->State == FloorState::Unlock) out << "floor " << args[0] << " is already open\n";
  else if (!floor->CanUnlock())
    out << "not enough cash: needs " << Num(floor->GetUnlockCost()) << ", has " << Num(CurrencyMgr::Instance().Gold())
        << "\n";
  else {
    floor->TryUnlock(false, false);
    // Prints the state the floor is in now, which tells a build that has just started from a floor
    // that has opened.
    out << FloorLine(*floor) << ", " << Wallet() << "\n";
  }
}

void Skip(DevConsole& console, const Args& args) {
  FloorInfo* floor = ReadFloor(console, args[0]);
  if (!floor) return;
  std::ostream& out = console.Out();
  const bool diamond = args[1] == "diamond";
  // The payment word is checked before the timer, and the diamond balance last and just for
  // diamond, so an ad skip is not held up by an empty wallet. An UnlockTime below 1 counts as no
  // timer.
  if (!diamond && args[1] != "ad") out << "pay a skip with diamond or ad, not \"" << args[1] << "\"\n";
  else if (floor->UnlockTime() < 1 || floor->State == FloorState::Unlock)
    out << "floor " << args[0] << " has no build timer running\n";
  else if (diamond && !floor->CanSkipUnlockTime())
    out << "not enough diamonds: needs " << Num(floor->GetSkipUnlockTimeCost()) << ", has "
        << Num(CurrencyMgr::Instance().Diamond()) << "\n";
  else {
    // The advertisement counts as watched: the façade that shows one arrives later.
    floor->TrySkipUnlockTime(diamond ? UnLockType::Diamond : UnLockType::AD);
    out << FloorLine(*floor) << ", " << Wallet() << "\n";
  }
}

void Prestige(DevConsole& console, const Args& args) {
  FloorInfo* floor = ReadFloor(console, args[0]);
  if (!floor) return;
  std::ostream& out = console.Out();
  // The prestige button is offered only on a floor at its highest level with prestige stages left.
  if (floor->State != FloorState::Unlock || !floor->IsMax())
    out << "floor " << args[0] << " must be at level " << FactoryInfo::MAX_FLOOR_LEVEL << "\n";
  else if (floor->IsPrestigeMax()) out << "floor " << args[0] << " has every prestige level\n";
  else {
    // The checks above are what limit this command to floors at the highest level with stages
    // left; the call reports no refusal here.
    floor->PrestigeUpgrade();
    out << FloorLine(*floor) << "\n";
  }
}

void Boost(DevConsole& console, const Args&) {
  // Opened through the message, not by a call to FactoryMgr. The remaining time is read straight
  // afterwards, so the message has to be handled by the time SendMsg returns.
  Send::SendMsg(SendType::OpenBoost);
  console.Out() << "speed boost on for " << FactoryMgr::Instance().GetBoostTime() << " s\n";
}

void AutoCollect(DevConsole& console, const Args&) {
  // Works like the speed boost, with the wallet printed as well so that cash collected by then
  // shows.
  Send::SendMsg(SendType::OpenAutoCollect);
  console.Out() << "auto-collect on for " << FactoryMgr::Instance().GetCollectTime() << " s, " << Wallet() << "\n";
}

void Move(DevConsole& console, bool isNext) {
  FactoryMgr& factories = FactoryMgr::Instance();
  // An id of 0 stands for no factory to go to, and must not reach SetCurFactoryID.
  const int id = factories.GetNextFactoryID(isNext);
  if (id == 0) {
    console.Out() << (isNext ? "no next factory open to move to\n" : "no previous factory in this world\n");
    return;
  }
  factories.SetCurFactoryID(id);
  console.Out() << "factory " << id << "\n";
}

void Add(DevConsole& console, const Args& args) {
  // The currency word is checked before the amount is read, so a mistake in either leaves the
  // wallet unchanged.
  const bool cash = args[0] == "cash";
  if (!cash && args[0] != "diamond") {
    console.Out() << "add cash or diamond, not \"" << args[0] << "\"\n";
    return;
  }
  const auto amount = console.ReadAmount(args[1], "amount");
  if (!amount) return;
  // Cash added here goes through AddCoin and so counts as earnings for missions; diamonds send no
  // mission progress.
  if (cash) CurrencyMgr::Instance().AddCoin(*amount);
  else CurrencyMgr::Instance().AddDiamond(*amount);
  console.Out() << Wallet() << "\n";
}

} // namespace

// The two numbers in an entry follow what its handler reads: 1, 1 for args[0] alone and 2, 2 for
// args[0] and args[1]. A handler that starts to read another word needs them raised.
void AddEconomyCommands(DevConsole& console) {
  console.Add({"status", "", "cash, diamonds, factory, world and every floor of the factory on screen", 0, 0, Status});
  console.Add({"collect", "", "collect the factory's buffer into cash", 0, 0, Collect});
  console.Add({"upgrade", "<floor>", "buy a level of a floor (1 to 10)", 1, 1, Upgrade});
  console.Add({"unlock", "<floor>", "start a floor's build, or complete it", 1, 1, Unlock});
  console.Add({"skip", "<floor> diamond|ad", "skip a floor's build timer", 2, 2, Skip});
  console.Add({"prestige", "<floor>", "reset a level-25 floor to level 1 for double income", 1, 1, Prestige});
  console.Add({"boost", "", "open the speed boost (x3 for 300 s)", 0, 0, Boost});
  console.Add({"autocollect", "", "open auto-collect (every second for 600 s)", 0, 0, AutoCollect});
  // next and prev share Move, which takes a direction instead of arguments, so small lambdas adapt
  // it to the handler's form.
  console.Add({"next", "", "move to the next factory", 0, 0, [](DevConsole& c, const Args&) { Move(c, true); }});
  console.Add({"prev", "", "move to the previous factory", 0, 0, [](DevConsole& c, const Args&) { Move(c, false); }});
  console.Add({"add", "cash|diamond <amount>", "add cash or diamonds", 2, 2, Add});
  console.Add({"unlockall", "", "open every floor of every factory for free", 0, 0,
               [](DevConsole& c, const Args&) {
                 FactoryMgr::Instance().UnlockAll();
                 c.Out() << "every floor open\n";
               }});
  console.Add({"alltomax", "", "buy every level the cash pays for, floor by floor", 0, 0,
               [](DevConsole& c, const Args&) {
                 FactoryMgr::Instance().AllToMax();
                 // Printed after the purchases, so it shows the cash that was left over.
                 c.Out() << Wallet() << "\n";
               }});
}
