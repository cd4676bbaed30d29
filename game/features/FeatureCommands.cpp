/*
 * Connects the feature managers to the developer console. AddFeatureCommands registers a handler
 * for each command; a handler checks its words, calls the singleton managers and prints the
 * outcome. Tip icons arrive by another path: TipStrip collects ShowTip messages, the tips command
 * prints their positions, and the tip command takes one out by such a position. Rewards that
 * depend on an advertisement are paid in a callback, which may run after the handler has returned.
 */
#include "game/features/FeatureCommands.h"

#include "game/core/DevConsole.h"
#include "game/core/ToolMgr.h"
#include "game/features/AchievementMgr.h"
#include "game/features/AdPlacement.h"
#include "game/features/MissionMgr.h"
#include "game/features/MsgTip.h"
#include "game/features/ShopMgr.h"
#include "game/features/SpinMgr.h"
#include "game/features/TipMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/services/AdManager.h"
#include "game/services/EventLog.h"

#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

using Args = DevConsole::Args;

// The tip strip of the HUD as the console sees it: the tips announced and not yet opened, in order.
struct TipStrip {
  // An icon's number is its position in this vector, so taking one out renumbers those after it:
  // with three icons, opening 0 turns 1 and 2 into 0 and 1. The pointers are borrowed; the strip
  // deletes nothing.
  std::vector<TipInfo*> shown;
  void OnShowTip(MsgArgs& args) {
    if (TipInfo* const* tip = MsgArg<TipInfo*>(args, 0, "console tip strip")) shown.push_back(*tip);
  }
  static TipStrip& Instance() {
    // The function-local static keeps one address for the whole run, which the message
    // registration in AddFeatureCommands depends on.
    static TipStrip strip;
    return strip;
  }
};

// Applied to the amount fixed when the icon is opened: a gift of 500 pays 5000 after the
// advertisement.
constexpr float kTipGiftAdMul = 10.0f;

std::string TipTypeName(TipType type) {
  switch (type) {
    case TipType::Guide: return "Guide";
    case TipType::News: return "News";
    case TipType::Gift: return "Gift";
  }
  // A value outside the named cases prints as its number instead of leaving the line without a
  // type.
  return std::to_string(static_cast<int>(type));
}

std::string Num(double value) { return eng::text::toString(value, "0.##"); }

std::string Wallet() {
  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  return "cash " + Num(wallet.Gold()) + " diamonds " + Num(wallet.Diamond());
}

// The tip the command caused, if any, on its own line.
void PrintTip(DevConsole& console) {
  if (!MsgTip::Last().empty()) console.Out() << "tip: " << MsgTip::Last() << "\n";
  // Cleared once printed, so that a later command that causes no tip does not repeat this one.
  MsgTip::ClearLast();
}

void Missions(DevConsole& console, const Args&) {
  for (const auto& slot : MissionMgr::Instance().CurMissionList) {
    console.Out() << "slot " << slot->MissionIndex << ": ";
    // An empty slot has no description or target to print, so its line ends here.
    if (slot->MissionType() == MissionType::Null) {
      console.Out() << "empty\n";
      continue;
    }
    console.Out() << slot->DescText() << " " << Num(slot->CurValue()) << "/" << Num(slot->TargetValue())
                  << " reward " << slot->Reward() << (slot->CanComplete() ? " (collect)" : "") << "\n";
  }
  // CompleteCount is the figure stored by the last RefreshMissionTip, not a fresh count of the
  // slots listed above.
  console.Out() << "collectable " << MissionMgr::Instance().CompleteCount << "\n";
}

// Registered with exactly two words, which is what lets args[0] and args[1] be read without a size
// check.
void Mission(DevConsole& console, const Args& args) {
  if (args[0] != "claim") {
    console.Out() << "mission claim <slot>, not \"" << args[0] << "\"\n";
    return;
  }
  const auto slot = console.ReadInt(args[1], "slot");
  // A word that yields no number ends the command before a slot is looked up.
  if (!slot) return;
  MissionInfo* info = MissionMgr::Instance().GetMissionInfo(*slot);
  if (!info) {
    console.Out() << "no mission slot " << *slot << "\n";
    return;
  }
  if (!info->CanComplete()) {
    console.Out() << "mission " << *slot << " is not complete\n";
    return;
  }
  // Read before CompleteMission, which sets the slot's reward to zero and then refills the slot
  // with the next mission's values.
  const int reward = info->Reward();
  info->CompleteMission();
  console.Out() << "mission " << *slot << " collected: " << reward << " diamonds, " << Wallet() << "\n";
  // Collecting refills the slot and can also fill other empty ones, so the whole list is printed
  // again. Missions ignores its arguments, hence the empty list.
  Missions(console, {});
}

std::string StateName(AchievementState state) {
  switch (state) {
    case AchievementState::Doing: return "Doing";
    case AchievementState::Skip: return "Skip";
    case AchievementState::Complete: return "Complete";
  }
  return std::to_string(static_cast<int>(state));
}

void Achievements(DevConsole& console, const Args&) {
  const AchievementMgr& achievements = AchievementMgr::Instance();
  // The profit in the closing line is that of the current world, while the rows above it carry
  // their own world numbers.
  const int world = FactoryMgr::Instance().CurWorldID();
  for (const AchievementData* data : achievements.GetDataList()) {
    const RefAchievement& row = *data->refAchievement;
    console.Out() << "achievement " << row.Index << " world " << row.WorldID << ": "
                  << MsgTip::Format(row.Desc, {data->GetCondition()}) << " " << data->CurValue() << "/"
                  << data->GetCondition() << " " << StateName(data->State()) << " profit " << Num(row.Profit)
                  << (data->CanComplete() ? " (collect)" : "") << "\n";
  }
  console.Out() << "world " << world << " profit " << Num(achievements.GetProfit(world)) << ", collectable "
                << achievements.GetCanCompleteCount() << "\n";
}

void Achievement(DevConsole& console, const Args& args) {
  if (args[0] != "claim") {
    console.Out() << "achievement claim <index>, not \"" << args[0] << "\"\n";
    return;
  }
  const auto index = console.ReadInt(args[1], "index");
  if (!index) return;
  for (AchievementData* data : AchievementMgr::Instance().GetDataList()) {
    // The index is matched against the table row's Index, not the position in the list.
    if (data->refAchievement->Index != *index) continue;
    // Checked before Complete so that a refusal is printed and neither the collection nor the
    // interstitial happens.
    if (!data->CanComplete()) {
      console.Out() << "achievement " << *index << " cannot be collected\n";
      return;
    }
    data->Complete();
    console.Out() << "achievement " << *index << " collected: world " << data->achInfo->worldID << " profit "
                  << Num(data->achInfo->TotalProfit) << "\n";
    // The completion panel's OK asks for an interstitial.
    VexaGames::AdManager::Instance().ShowInterstitialAD();
    // Leaving at the first match also means the loop does not step on through the list after
    // Complete has run.
    return;
  }
  console.Out() << "no achievement " << *index << " in the list\n";
}

// A time warp is shown as the cash it is worth at the present income: with 50 per second and a
// Value of 3600 that is 180000, before ACNum shortens it. A boost is shown by its bare Value.
void Shop(DevConsole& console, const Args&) {
  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  for (ItemType type : {ItemType::TimeWarp, ItemType::Boost}) {
    for (const ShopItemInfo* item : ShopMgr::Instance().GetTypeList(type)) {
      const RefShop& row = *item->refShop;
      console.Out() << "item " << row.ItemId << " " << EnumName(type) << " " << row.Desc << ": ";
      if (type == ItemType::TimeWarp) console.Out() << ToolMgr::Instance().ACNum(income * row.Value, false, 3) << " cash";
      else console.Out() << "boost " << row.Value;
      console.Out() << " for " << row.Param << " " << EnumName(row.UnLockType) << "\n";
    }
  }
  console.Out() << Wallet() << "\n";
}

void ShopCommand(DevConsole& console, const Args& args) {
  if (args.empty()) return Shop(console, args);
  // Registration allows up to two words, so "shop buy" without an item gets this far and is
  // answered with the usage line.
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
  const bool bought = item->Buy();
  // Printed between the purchase and the result line, so a message raised by Buy reads as the
  // explanation of what follows.
  PrintTip(console);
  console.Out() << (bought ? "bought item " : "not bought: item ") << *id << ", " << Wallet() << "\n";
}

void Spin(DevConsole& console, const Args&) {
  std::ostream& out = console.Out();
  // The wheel index is drawn inside the callback, so no prize is chosen unless the advertisement
  // succeeds. The stream is captured by reference and must still exist when the callback runs; the
  // result line appears only if PayReward accepts the index.
  const bool asked = TryShowRewardAD("Spin", [&out] {
    const SpinMgr& spin = SpinMgr::Instance();
    const int index = spin.GetSpinIndex();
    if (spin.PayReward(index)) out << "spin landed on " << index << ", " << Wallet() << "\n";
  });
  // When no advertisement is ready, this prints the message TryShowRewardAD left, and it is then
  // the command's whole answer.
  PrintTip(console);
  if (asked) console.Out() << "spin: the advertisement plays; wait for the prize\n";
}

void Tips(DevConsole& console, const Args&) {
  const TipMgr& tips = TipMgr::Instance();
  const TipGift& gift = tips.tipGift;
  // The waiting times are interval minus elapsed time: a giftTime of 30 with a curTime of 12
  // prints 18 s.
  console.Out() << "gift: " << gift.curShowCount << "/" << gift.maxShowCount << " out, next gift in "
                << Num(gift.giftTime - gift.curTime) << " s, next chest in " << Num(gift.goldTime - gift.curGoldTime)
                << " s\n";
  const TipGuide& guide = tips.tipGuide;
  console.Out() << "guide: " << guide.curShowCount << "/" << guide.maxShowCount << " out, next in "
                << Num(TipGuide::randomTime - guide.curRandomTime) << " s\n";
  for (const auto& info : guide.infoList) {
    // The unchecked cast holds only while the guide's infoList contains nothing but TipGuideInfo
    // objects.
    const auto& item = static_cast<const TipGuideInfo&>(*info);
    console.Out() << "  guide " << item.refTipGuide->Index << " " << EnumName(item.refTipGuide->TipGuideType)
                  << (item.IsShow() ? "" : " dismissed") << (item.canUse ? " ready" : "") << " opened "
                  << item.ShowCount() << "\n";
  }
  console.Out() << "news: never offered\n";
  const auto& shown = TipStrip::Instance().shown;
  // These positions are the numbers that "tip open" expects, valid until the next icon is opened.
  for (std::size_t i = 0; i < shown.size(); ++i)
    console.Out() << "icon " << i << ": " << TipTypeName(shown[i]->tipType) << " " << shown[i]->GetIconStr(true, FactoryMgr::Instance().CurFactoryID())
                  << "\n";
}

// Opening a tip icon and closing its window: a guide is dismissed, a cash gift paid (ten times after a
// rewarded advertisement "TipGift"), a treasure chest set aside for the chest window.
void Tip(DevConsole& console, const Args& args) {
  if (args[0] != "open") {
    console.Out() << "tip open <icon> [ad], not \"" << args[0] << "\"\n";
    return;
  }
  const auto icon = console.ReadInt(args[1], "icon");
  if (!icon) return;
  auto& shown = TipStrip::Instance().shown;
  // The sign is tested first, so the conversion to an unsigned size sees only values from zero up.
  if (*icon < 0 || static_cast<std::size_t>(*icon) >= shown.size()) {
    console.Out() << "no tip icon " << *icon << "\n";
    return;
  }
  // A third word other than "ad" is not refused; the gift is then collected at its single amount.
  const bool withAd = args.size() == 3 && args[2] == "ad";
  TipInfo* tip = shown[static_cast<std::size_t>(*icon)];
  // Removed before the kinds of tip are told apart, so the icon is gone on each path below, even
  // when the advertisement is not ready. The pointer was copied first because the erase drops the
  // strip's own.
  shown.erase(shown.begin() + *icon);
  // The cast gives null for a tip that is not a gift; such a tip is clicked and recycled without a
  // payment here.
  auto* gift = dynamic_cast<TipGiftInfo*>(tip);
  if (!gift) {
    tip->Click();
    tip->Recycle();
    console.Out() << TipTypeName(tip->tipType) << " tip opened and closed\n";
    return;
  }
  if (gift->refTipGift->TipGiftType != TipGiftType::Cash) {
    tip->Recycle();
    console.Out() << "the treasure chest is sold in its own window; closed\n";
    return;
  }
  // The amount is fixed at opening, so income that changes while the advertisement plays does not
  // alter the payment.
  const double reward = gift->GetRewardCount();
  std::ostream& out = console.Out();
  // The gift pointer and the reward are captured by value because the callback can outlive this
  // call. The gift is recycled only after the coins are added.
  const auto collect = [gift, reward, &out](float mul) {
    CurrencyMgr::Instance().AddCoin(reward * mul);
    gift->Recycle();
    out << "gift collected: " << ToolMgr::Instance().ACNum(reward * mul, false, 3) << " cash, " << Wallet() << "\n";
  };
  if (!withAd) return collect(1.0f);
  // A false result means the callback was not handed over, so the gift is recycled here unpaid;
  // otherwise collect recycles it after paying.
  if (!TryShowRewardAD("TipGift", [collect] { collect(kTipGiftAdMul); })) gift->Recycle();
  PrintTip(console);
}

void Ads(DevConsole& console, const Args& args) {
  VexaGames::AdsHandler& handler = VexaGames::AdsHandler::Instance();
  if (!handler.Network()) {
    console.Out() << "the advertisement network is not started\n";
    return;
  }
  // The condition itself performs the switch. Without a word it is skipped, and the command only
  // reports the current profile.
  if (!args.empty() && !handler.Network()->SelectProfile(args[0])) {
    console.Out() << "no advertisement profile \"" << args[0] << "\"\n";
    return;
  }
  console.Out() << "ads " << handler.Network()->Profile().name << ": rewarded "
                << (handler.IsRewardReady() ? "ready" : "not ready") << ", interstitial "
                << (handler.IsInterReady() ? "ready" : "not ready") << ", rewarded paid "
                << VexaGames::AdManager::Instance().RewardAdCount() << "\n";
}

void Events(DevConsole& console, const Args& args) {
  std::size_t count = 20;
  if (!args.empty()) {
    const auto n = console.ReadInt(args[0], "count");
    // A negative count must stop here: converted to an unsigned size, -1 would become a huge
    // number. Zero is accepted.
    if (!n || *n < 0) return;
    count = static_cast<std::size_t>(*n);
  }
  for (const auto& event : VexaGames::EventLog::Last(count))
    console.Out() << VexaGames::EventLog::Describe(event) << "\n";
}

} // namespace

// The two numbers in each entry are the least and most words the command takes, and handlers index
// their arguments on the strength of them. Changing a minimum means checking the handler's use of
// args[0] and args[1].
void AddFeatureCommands(DevConsole& console) {
  TipStrip& strip = TipStrip::Instance();
  // Emptied before the registration, so the icon numbers start again from zero with the tips
  // announced from here on.
  strip.shown.clear();
  Send::RegisterMsg(SendType::ShowTip, BroadcastCallBack(&strip, &TipStrip::OnShowTip));
  console.Add({"missions", "", "the three mission slots", 0, 0, Missions});
  console.Add({"mission", "claim <slot>", "collect a complete mission (slot 0 to 2)", 2, 2, Mission});
  console.Add({"achievements", "", "the achievements of the list", 0, 0, Achievements});
  console.Add({"achievement", "claim <index>", "collect an achievement by its index", 2, 2, Achievement});
  console.Add({"shop", "[buy <item>]", "the shop's items, or buy one", 0, 2, ShopCommand});
  console.Add({"spin", "", "spin the wheel for a rewarded advertisement", 0, 0, Spin});
  console.Add({"tips", "", "the tip timers, the guides and the icons shown", 0, 0, Tips});
  console.Add({"tip", "open <icon> [ad]", "open a tip icon and close its window (a gift: collect, ten times with ad)",
               2, 3, Tip});
  console.Add({"ads", "[always|never|flaky]", "the advertisement profile, or switch it", 0, 1, Ads});
  console.Add({"events", "[N]", "the last N events of the event log (20)", 0, 1, Events});
}
