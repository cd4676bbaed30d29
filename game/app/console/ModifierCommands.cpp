// The modifiers' commands: research, CEOs, the speed boost and the boost items, and their status lines.
#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/ConsoleText.h"
#include "game/app/console/DevConsole.h"
#include "game/core/Send.h"
#include "game/core/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/UpgradeMgr.h"

#include "engine/text/NumberFormat.h"

#include <ostream>
#include <string>

namespace {

using Args = DevConsole::Args;
using console::Amount;
using console::PrintRefusal;
using console::Wallet;

// Lists, buys and uses what modifies the game's income and times: research, CEOs and boosts.
// ResearchLine, CEOLine and BoostLine each build the text for one entry, and both the lists and
// the result of a command use them, so an entry reads the same everywhere. A purchase parses the
// index, finds the entry, asks for a refusal, acts, and then prints the entry again from its
// changed state. ModifierStatus reads the same managers without changing them and sums up what is
// in effect.
std::string Percent(float value) { return eng::text::toString(value, "0%"); }

// ---- research -------------------------------------------------------------------------------------

UpgradeInfo* FindResearch(int index) {
  // Both loops bind by reference, because the address of the match is handed out and Upgrade is
  // later called through it. With copies, the pointer would dangle and the purchase would be lost.
  for (auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
    for (UpgradeInfo& info : list)
      if (info.refUpgrade.Index == index) return &info;
  return nullptr;
}

std::string ResearchLine(const UpgradeInfo& info) {
  const RefUpgrade& row = info.refUpgrade;
  std::string line = "research " + std::to_string(row.Index) + " " + row.Name + " " + EnumName(row.UpgradeType) +
                     " " + EnumName(row.ProfitType) + " level " + std::to_string(info.Lv()) + "/" +
                     std::to_string(row.Max) + " bonus " + info.GetProfitStr(0);
  // At the top level there is no next bonus or price, so "max" stands in for both. Below it,
  // research at level 3 shows the bonus of level 4 and the cost of getting there, in diamonds for
  // Epic and in cash otherwise.
  if (info.IsMax()) line += " max";
  else line += " next " + info.GetProfitStr(info.Lv() + 1) + " cost " + Amount(info.GetCost()) +
               (row.UpgradeType == UpgradeType::Epic ? " diamonds" : " cash");
  if (!info.IsUnLock()) line += " locked (world " + std::to_string(row.WorldID) + ")";
  return line;
}

void Research(DevConsole& console, const Args& args) {
  std::ostream& out = console.Out();
  if (args[0] == "list" && args.size() == 1) {
    for (const UpgradeType type : {UpgradeType::Common, UpgradeType::Epic})
      for (const UpgradeInfo* info : UpgradeMgr::Instance().GetTypeList(type)) out << ResearchLine(*info) << "\n";
    return;
  }
  // Each form must match its word count exactly, so "research list 5" ends here as well as an
  // unknown verb. Past this point args[1] is known to exist.
  if (args[0] != "buy" || args.size() != 2) {
    out << "usage: research list | research buy <index>\n";
    return;
  }
  const auto index = console.ReadInt(args[1], "research index");
  if (!index) return;
  UpgradeInfo* info = FindResearch(*index);
  if (!info) {
    out << "no research " << args[1] << "\n";
    return;
  }
  const std::string name = "research " + std::to_string(*index);
  if (const Refusal refusal = info->UpgradeRefusal(); refusal != Refusal::None) {
    // For research of another world the useful detail is which world it belongs to; other refusals
    // get the detail that PriceDetail makes from the cost.
    const std::string detail = refusal == Refusal::OtherWorld ? "world " + std::to_string(info->refUpgrade.WorldID)
                                                              : console::PriceDetail(refusal, info->GetCost());
    PrintRefusal(console, name, refusal, detail);
    return;
  }
  info->Upgrade(false);
  // Built after Upgrade, so the level, the next bonus and the cost are already the new ones.
  out << ResearchLine(*info) << ", " << Wallet() << "\n";
}

// ---- CEOs -----------------------------------------------------------------------------------------

std::string CEOLine(const CEOInfo& info) {
  std::string line = "ceo " + std::to_string(info.refCEO.Index) + " " + info.GetName() + " level " +
                     std::to_string(info.Lv());
  for (const RefCEOSkill* skill : info.skillList) line += " " + EnumName(skill->CEOSkillType);
  // Level 0 means not hired, so such a CEO shows neither "max" nor an upgrade price.
  if (info.Lv() >= 1) line += info.IsMax() ? " max" : " upgrade " + Amount(info.GetCost()) + " diamonds";
  return line;
}

// Skill sums as the player reads them: minutes for AwayTime, percentages for the rest.
std::string SkillText(CEOSkillType type, float sum) {
  // A negative number brings its own minus, so only zero and above need a sign added.
  const std::string sign = sum < 0.0f ? "" : "+";
  if (type == CEOSkillType::AwayTime) return sign + eng::text::toString(sum) + " min";
  return sign + Percent(sum);
}

void Hire(DevConsole& console) {
  CEOMgr& ceos = CEOMgr::Instance();
  if (const Refusal refusal = ceos.HireRefusal(); refusal != Refusal::None) {
    std::string detail = console::PriceDetail(refusal, ceos.GetHireCost(0));
    // This replaces the price detail, since here the cost is not the obstacle. HasCEOLock tells
    // apart CEOs that remain but cannot be drawn from a full set.
    if (refusal == Refusal::NothingToGrant)
      detail = ceos.HasCEOLock() ? "no CEO left can be drawn" : "every CEO is hired";
    PrintRefusal(console, "ceo hire", refusal, detail);
    return;
  }
  // The draw is random and its result is found by comparing levels. With levels 1, 0, 0 before and
  // 1, 0, 1 after, the third CEO is reported as hired.
  std::vector<int> before;
  for (const CEOInfo& info : ceos.infoList) before.push_back(info.Lv());
  ceos.RandomHire(false);
  // The comparison goes by position, so it relies on RandomHire keeping the order and the size of
  // infoList.
  for (std::size_t i = 0; i < before.size(); ++i)
    if (ceos.infoList[i].Lv() != before[i]) console.Out() << "hired " << CEOLine(ceos.infoList[i]) << ", " << Wallet() << "\n";
}

void Ceo(DevConsole& console, const Args& args) {
  std::ostream& out = console.Out();
  CEOMgr& ceos = CEOMgr::Instance();
  if (args[0] == "list" && args.size() == 1) {
    for (const CEOInfo& info : ceos.infoList) out << CEOLine(info) << "\n";
    return;
  }
  if (args[0] == "hire" && args.size() == 1) return Hire(console);
  if (args[0] != "upgrade" || args.size() != 2) {
    out << "usage: ceo list | ceo hire | ceo upgrade <index>\n";
    return;
  }
  const auto index = console.ReadInt(args[1], "CEO index");
  if (!index) return;
  CEOInfo* info = ceos.GetInfo(*index);
  if (!info) {
    out << "no CEO " << args[1] << "\n";
    return;
  }
  if (const Refusal refusal = info->UpgradeRefusal(); refusal != Refusal::None) {
    PrintRefusal(console, "ceo " + std::to_string(*index), refusal, console::PriceDetail(refusal, info->GetCost()));
    return;
  }
  info->Upgrade(false);
  out << CEOLine(*info) << ", " << Wallet() << "\n";
}

// ---- the speed boost and boost items ----------------------------------------------------------------

std::string BoostLine(const BoostInfo& info) {
  // Timers belong to a boost type, not to an item, so items of one type show the same time left.
  // The pointer is checked before use because a type may have no timer.
  const BoostTimer* timer = BoostMgr::Instance().GetTimer(info.refBoost.BoostType);
  std::string line = "boost " + std::to_string(info.index) + " x" + eng::text::toString(info.refBoost.Multiple) +
                     " " + std::to_string(info.refBoost.Time) + " s stock " + std::to_string(info.BoostBackpack());
  // TotalTime is used as the moment the boost ends, not as a duration: an end at 1000 with the
  // clock at 940 leaves 60 s.
  if (timer && timer->inUse)
    line += " running " + std::to_string(timer->TotalTime() - TimeMgr::GetTimeStamp(true)) + " s left";
  return line;
}

std::string TotalMulText() {
  // Only the presence of a description matters here; it tells whether a boost is running, and its
  // text is not printed.
  const auto des = BoostMgr::Instance().GetBoostMulDes();
  return "income x" + eng::text::toString(BoostMgr::Instance().GetTotalMul()) + (des ? "" : " (no boost running)");
}

void Boost(DevConsole& console, const Args& args) {
  std::ostream& out = console.Out();
  BoostMgr& boosts = BoostMgr::Instance();
  // The bare command opens the speed boost by message and leaves the stock of boost items alone.
  // It must come first, since everything below reads args[0].
  if (args.empty()) {
    Send::SendMsg(SendType::OpenBoost);
    out << "speed boost on for " << FactoryMgr::Instance().GetBoostTime() << " s\n";
    return;
  }
  if (args[0] == "list" && args.size() == 1) {
    for (const BoostInfo& info : boosts.infoList) out << BoostLine(info) << "\n";
    return;
  }
  // The word counts are part of both tests, so after the usage check exactly one of them holds.
  // The else branch below is therefore "give", and args[2] exists there.
  const bool use = args[0] == "use" && args.size() == 2;
  const bool give = args[0] == "give" && args.size() == 3;
  if (!use && !give) {
    out << "usage: boost | boost list | boost use <index> | boost give <index> <count>\n";
    return;
  }
  const auto index = console.ReadInt(args[1], "boost index");
  if (!index) return;
  BoostInfo* info = boosts.GetInfo(*index);
  if (!info) {
    out << "no boost item " << args[1] << "\n";
    return;
  }
  if (use) {
    if (const Refusal refusal = info->UseRefusal(); refusal != Refusal::None) {
      PrintRefusal(console, "boost " + std::to_string(*index), refusal, "boost give adds some");
      return;
    }
    info->Use(1);
  } else {
    const auto count = console.ReadInt(args[2], "count");
    if (!count) return;
    // Giving can only add: 0 or -2 is turned away before the stock is touched.
    if (*count < 1) {
      out << "count must be 1 or more, not \"" << args[2] << "\"\n";
      return;
    }
    info->SetBoostBackpack(info->BoostBackpack() + *count);
  }
  out << BoostLine(*info) << ", " << TotalMulText() << "\n";
}

} // namespace

// The exact flag reaches only the cost of the next hire; the other figures keep their usual form.
// Types whose sum is zero are left out, and "none" is printed when nothing remains.
void ModifierStatus(DevConsole& console, bool exact) {
  std::ostream& out = console.Out();
  const UpgradeMgr& research = UpgradeMgr::Instance();
  out << "research bonuses:";
  bool any = false;
  for (const auto& member : EnumInfo<ProfitType>::members) {
    const float sum = research.GetProfit(member.value);
    if (sum == 0.0f) continue;
    // ResearchCost is shown as a reduction, so its positive sum gets a minus. AutoCollectTime and
    // BoostTime are sums of minutes, the rest are fractions shown as percentages.
    out << " " << member.name << " " << (member.value == ProfitType::ResearchCost ? "-" : "+")
        << (member.value == ProfitType::AutoCollectTime || member.value == ProfitType::BoostTime
                ? eng::text::toString(sum) + " min"
                : Percent(sum));
    any = true;
  }
  out << (any ? "\n" : " none\n");

  const CEOMgr& ceos = CEOMgr::Instance();
  out << "ceo hires " << ceos.HireCount() << ", next costs " << Amount(ceos.GetHireCost(0), exact)
      << " diamonds; skills:";
  // The flag is shared with the research line above and must be cleared, or an empty skill list
  // would not say "none".
  any = false;
  for (const auto& member : EnumInfo<CEOSkillType>::members) {
    const float sum = ceos.GetTypeAddition(member.value);
    if (sum == 0.0f) continue;
    out << " " << member.name << " " << SkillText(member.value, sum);
    any = true;
  }
  out << (any ? "\n" : " none\n");
  for (const CEOInfo& info : ceos.infoList)
    if (info.Lv() >= 1) out << CEOLine(info) << "\n";

  out << "boost items: " << TotalMulText() << "\n";
  for (const BoostInfo& info : BoostMgr::Instance().infoList) {
    const BoostTimer* timer = BoostMgr::Instance().GetTimer(info.refBoost.BoostType);
    // An item with no stock left is still shown while the timer of its type runs.
    if (info.BoostBackpack() > 0 || (timer && timer->inUse)) out << BoostLine(info) << "\n";
  }

  const OfflineMgr& offline = OfflineMgr::Instance();
  out << "time away: pays x" << eng::text::toString(offline.GetOffTimeRewardMul()) << " of the income for up to "
      << offline.GetMaxOffTime() << " s\n";
}

// The minimum of 1 lets Research and Ceo read args[0] unchecked. Boost accepts none, for its bare
// form, and up to three words for "give".
void AddModifierCommands(DevConsole& console) {
  console.Add({"research", "list | buy <index>", "list the research on offer, or buy a level of one", 1, 2, Research});
  console.Add({"ceo", "list | hire | upgrade <index>", "list the CEOs, hire one at random, or buy a CEO level", 1, 2,
               Ceo});
  console.Add({"boost", "[list | use <index> | give <index> <count>]",
               "open the speed boost (x3 for 300 s); or list, use or stock boost items", 0, 3, Boost});
}
