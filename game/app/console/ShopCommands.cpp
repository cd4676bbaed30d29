// The commands of the shop and the spin wheel: what is on offer, buying, a spin for a rewarded
// advertisement, each saying what it paid, and the wheel as its window shows it.
#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/ConsoleText.h"
#include "game/app/console/DevConsole.h"
#include "game/features/ShopMgr.h"
#include "game/features/SpinMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/SpinWindow.h"
#include "game/ui/WindowMgr.h"

#include "engine/text/NumberFormat.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

using Args = DevConsole::Args;
using console::Amount;
using console::Wallet;

// A time warp's seconds of the current income, as its row shows them.
double TimeWarpCash(const RefShop& row) { return FactoryMgr::Instance().FactorysPerSecondIncome * row.Value; }

void List(DevConsole& console) {
  for (ItemType type : {ItemType::TimeWarp, ItemType::Boost}) {
    for (const ShopItemInfo* item : ShopMgr::Instance().GetTypeList(type)) {
      const RefShop& row = *item->refShop;
      console.Out() << "item " << row.ItemId << " " << EnumName(type) << " " << row.Desc << ": ";
      if (type == ItemType::TimeWarp) console.Out() << Amount(TimeWarpCash(row)) << " cash";
      else console.Out() << "boost " << row.Value;
      console.Out() << " for " << row.Param << " " << EnumName(row.UnLockType) << "\n";
    }
  }
  console.Out() << Wallet() << "\n";
}

// What the purchase granted: the cash of a time warp, or the boost started.
std::string Granted(const RefShop& row, double cash) {
  if (row.ItemType == ItemType::TimeWarp) return "+" + Amount(cash) + " cash";
  const BoostInfo* boost = BoostMgr::Instance().GetInfo(row.Value);
  return boost ? "boost " + std::to_string(row.Value) + " started, income x" +
                     eng::text::toString(BoostMgr::Instance().GetTotalMul())
               : std::string("nothing");
}

void Shop(DevConsole& console, const Args& args) {
  if (args.empty()) return List(console);
  if (args[0] != "buy" || args.size() != 2) {
    console.Out() << "shop, or shop buy <item>\n";
    return;
  }
  const auto id = console.ReadInt(args[1], "item");
  if (!id) return;
  ShopItemInfo* item = ShopMgr::Instance().GetItemInfo(*id);
  if (!item) {
    console.Out() << "no shop item " << *id << "\n";
    return;
  }
  const RefShop& row = *item->refShop;
  const std::string name = "item " + std::to_string(*id);
  if (const Refusal refusal = item->BuyRefusal(); refusal != Refusal::None) {
    std::string detail = console::PriceDetail(refusal, row.Param);
    if (refusal == Refusal::NothingToGrant) detail = "it names boost " + std::to_string(row.Value) + ", which is no boost item";
    if (refusal == Refusal::NotForSale) detail = "its price is " + EnumName(row.UnLockType);
    console::PrintRefusal(console, name, refusal, detail);
    return;
  }
  const double cash = TimeWarpCash(row);
  item->Buy();
  console::PrintTip(console);
  console.Out() << "bought " << name << ": " << Granted(row, cash) << ", " << Wallet() << "\n";
}

// What a prize pays, as the wheel's segment shows it.
std::string Prize(const SpinInfo& info) {
  const RefSpin& row = *info.refSpin;
  switch (row.RewardType) {
    case RewardType::Coin: return Amount(info.GetRewardValue()) + " cash (" + std::to_string(row.Value) + " s of income)";
    case RewardType::Diamond: return Amount(info.GetRewardValue()) + " diamonds";
    case RewardType::Item: return "an item, which pays nothing";
  }
  return "nothing";
}

// As the wheel's button does it: the advertisement "Spin" first, then one draw paid at once.
void Spin(DevConsole& console, const Args&) {
  const SpinMgr& spin = SpinMgr::Instance();
  if (const Refusal refusal = spin.SpinRefusal(); refusal != Refusal::None) {
    console::PrintRefusal(console, "spin", refusal, refusal == Refusal::NothingToGrant ? "no prize can be drawn" : "");
    return;
  }
  std::ostream& out = console.Out();
  PlayRewardAD(console, "Spin", "spin", [&spin, &out] {
    const int index = spin.GetSpinIndex();
    const SpinInfo* info = spin.GetSpinInfo(index);
    const std::string prize = info ? Prize(*info) : std::string("nothing");
    spin.PayReward(index);
    out << "spin landed on " << index << ": paid " << prize << ", " << Wallet() << "\n";
  });
}

// The open wheel: turning or still, its angle, the segment under the pointer (the one whose angle the
// wheel's cancels) with its prize, and the wallet.
void Wheel(DevConsole& console, const Args&) {
  if (!WindowMgr::Instance().IsOpen("SpinWindow")) {
    console.Out() << "the wheel is not open\n";
    return;
  }
  const SpinWindow& window = *SpinWindow::Instance();
  const float angle = window.WheelAngle();
  std::ostream& out = console.Out();
  out << "wheel " << (window.IsTurning() ? "turning" : "still") << " at " << eng::text::toString(angle, "0.#")
      << " degrees";
  for (const SpinView& view : window.Views())
    if (view.Info() && std::abs(std::remainder(angle + view.Angle(), 360.0f)) < 0.5f)
      out << ", under the pointer: prize " << view.Info()->refSpin->Index << ", " << Prize(*view.Info());
  out << "; " << Wallet() << "\n";
}

} // namespace

void AddShopCommands(DevConsole& console) {
  console.Add({"shop", "[buy <item>]", "the shop's items, or buy one", 0, 2, Shop});
  console.Add({"spin", "", "spin the wheel for a rewarded advertisement", 0, 0, Spin});
  console.Add({"wheel", "", "the open wheel: its angle, the prize under the pointer, the wallet", 0, 0, Wheel});
}
