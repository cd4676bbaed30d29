/*
 * Builds the short texts that the command handlers print, reading the wallet and the current
 * factory from their shared managers each time, so a line shows the state at the moment of the
 * call. Amount is the base of the wallet and price texts and chooses between the game's short
 * notation and Exact. The printing helpers write whole lines to the console's output.
 */
#include "game/app/console/ConsoleText.h"

#include "game/app/console/DevConsole.h"
#include "game/core/ToolMgr.h"
#include "game/features/MsgTip.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"

#include "engine/text/NumberFormat.h"

#include <ostream>

namespace console {

std::string Exact(double value) { return eng::text::toString(value, "0.##"); }

std::string Amount(double value, bool exact) {
  return exact ? Exact(value) : ToolMgr::Instance().ACNum(value, false, 3);
}

std::string Wallet(bool exact) {
  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  return "cash " + Amount(wallet.Gold(), exact) + " diamonds " + Amount(wallet.Diamond(), exact);
}

std::string PriceDetail(Refusal refusal, double price) {
  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  if (refusal == Refusal::NotEnoughCash) return "costs " + Amount(price) + ", has " + Amount(wallet.Gold());
  if (refusal == Refusal::NotEnoughDiamonds)
    return "costs " + Amount(price) + " diamonds, has " + Amount(wallet.Diamond());
  return {};
}

void PrintRefusal(DevConsole& console, std::string_view subject, Refusal refusal, std::string_view detail) {
  console.Out() << subject << " " << RefusalText(refusal);
  if (!detail.empty()) console.Out() << ": " << detail;
  console.Out() << "\n";
}

// The tip is cleared even when none was printed, so a later command cannot show an earlier one's
// message.
void PrintTip(DevConsole& console) {
  if (!MsgTip::Last().empty()) console.Out() << "tip: " << MsgTip::Last() << "\n";
  MsgTip::ClearLast();
}

// A word that is no number gets its line from ReadInt, and a number without a floor gets one here,
// so callers return silently on null. The floor still belongs to its factory; the caller must not
// delete it.
FloorInfo* ReadFloor(DevConsole& console, const std::string& word) {
  const auto position = console.ReadInt(word, "floor");
  if (!position) return nullptr;
  const FactoryMgr& factories = FactoryMgr::Instance();
  if (const FactoryInfo* factory = factories.FindFactory(factories.CurFactoryID()))
    for (const auto& floor : factory->FloorDic())
      if (floor->GetFloorID() == *position) return floor.get();
  console.Out() << "no floor " << word << " in factory " << factories.CurFactoryID() << "\n";
  return nullptr;
}

} // namespace console
