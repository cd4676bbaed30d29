/*
 * Adds console commands that list and buy research, hire and upgrade CEOs, use or stock boost
 * items and simulate time away, and extends the existing boost and status commands. Each handler
 * checks its words, rules out the refusals one by one, calls the manager that owns the data and
 * then prints that data again, so the output shows the state after the change. The handlers keep
 * no state of their own. AddModifierCommands has to run after the boost and status rows it extends
 * are in the table, or their earlier work is left out.
 */
#include "game/model/ModifierCommands.h"

#include "game/core/DevConsole.h"
#include "game/core/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/EconomyCommands.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/UpgradeMgr.h"

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

using Args = DevConsole::Args;
using Run = std::function<void(DevConsole&, const Args&)>;

using commands::Num;
using commands::Wallet;

std::string Percent(float value) { return eng::text::toString(value, "0%"); }

// The work of the row already in the table under that name; nothing when there is none.
Run Previous(const DevConsole& console, std::string_view name) {
  // Returned by value, so the wrapper keeps its own copy of the work and does not depend on the
  // table row staying as it was.
  if (const DevConsole::Command* command = console.Find(name)) return command->run;
  return [](DevConsole&, const Args&) {};
}

// ---- research -------------------------------------------------------------------------------------

UpgradeInfo* FindResearch(int index) {
  // Searches the lists of every research type, because the typed index alone does not tell the
  // type. The pointer leads into the manager's own list, so a purchase through it changes the real
  // entry.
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
  // The next bonus and its price appear only below the highest level, where a next level exists.
  // Epic research is priced in diamonds, the rest in cash.
  if (info.IsMax()) line += " max";
  else line += " next " + info.GetProfitStr(info.Lv() + 1) + " cost " + Num(info.GetCost()) +
               (row.UpgradeType == UpgradeType::Epic ? " diamonds" : " cash");
  if (!info.IsUnLock()) line += " locked (world " + std::to_string(row.WorldID) + ")";
  return line;
}

void Research(DevConsole& console, const Args& args) {
  std::ostream& out = console.Out();
  // args[0] can be read straight away because the command is registered with at least one
  // argument.
  if (args[0] == "list" && args.size() == 1) {
    for (const UpgradeType type : {UpgradeType::Common, UpgradeType::Epic})
      for (const UpgradeInfo* info : UpgradeMgr::Instance().GetTypeList(type)) out << ResearchLine(*info) << "\n";
    return;
  }
  if (args[0] != "buy" || args.size() != 2) {
    out << "usage: research list | research buy <index>\n";
    return;
  }
  const auto index = console.ReadInt(args[1], "research index");
  if (!index) return;
  UpgradeInfo* info = FindResearch(*index);
  // The order gives each refusal its true reason: a missing, locked or finished research is ruled
  // out first, so a failed CanUpgrade can be reported as a matter of price.
  if (!info) out << "no research " << args[1] << "\n";
  else if (!info->IsUnLock()) out << "research " << args[1] << " belongs to world " << info->refUpgrade.WorldID << "\n";
  else if (info->IsMax()) out << "research " << args[1] << " is at its highest level\n";
  else if (!info->CanUpgrade())
    out << "cannot buy research " << args[1] << ": costs " << Num(info->GetCost()) << ", " << Wallet() << "\n";
  else {
    info->Upgrade(false);
    out << ResearchLine(*info) << ", " << Wallet() << "\n";
  }
}

// ---- CEOs -----------------------------------------------------------------------------------------

std::string CEOLine(const CEOInfo& info) {
  std::string line = "ceo " + std::to_string(info.refCEO.Index) + " " + info.GetName() + " level " +
                     std::to_string(info.Lv());
  for (const RefCEOSkill* skill : info.skillList) line += " " + EnumName(skill->CEOSkillType);
  // Level 0 means not hired yet, so such a CEO gets neither an upgrade price nor the max mark.
  if (info.Lv() >= 1) line += info.IsMax() ? " max" : " upgrade " + Num(info.GetCost()) + " diamonds";
  return line;
}

// Skill sums as the player reads them: minutes for AwayTime, percentages for the rest.
std::string SkillText(CEOSkillType type, float sum) {
  // A negative sum brings its own minus sign, so only zero and positive sums get a plus.
  const std::string sign = sum < 0.0f ? "" : "+";
  if (type == CEOSkillType::AwayTime) return sign + eng::text::toString(sum) + " min";
  return sign + Percent(sum);
}

void Ceo(DevConsole& console, const Args& args) {
  std::ostream& out = console.Out();
  CEOMgr& ceos = CEOMgr::Instance();
  if (args[0] == "list" && args.size() == 1) {
    for (const CEOInfo& info : ceos.infoList) out << CEOLine(info) << "\n";
    return;
  }
  if (args[0] == "hire" && args.size() == 1) {
    if (!ceos.HasCEOLock()) out << "every CEO is hired\n";
    else if (!ceos.CanHire(0))
      out << "cannot hire: costs " << Num(ceos.GetHireCost(0)) << " diamonds, " << Wallet() << "\n";
    else {
      // The hire is identified by comparing levels before and after the draw. With levels 0, 2, 0
      // before and 0, 2, 1 after, the third CEO is reported. This relies on infoList keeping its
      // order and size during the draw.
      std::vector<int> before;
      for (const CEOInfo& info : ceos.infoList) before.push_back(info.Lv());
      ceos.RandomHire(false);
      bool hired = false;
      for (std::size_t i = 0; i < before.size(); ++i)
        if (ceos.infoList[i].Lv() != before[i]) {
          out << "hired " << CEOLine(ceos.infoList[i]) << ", " << Wallet() << "\n";
          hired = true;
        }
      // No level moved, so the draw produced nobody even though the earlier checks passed.
      if (!hired) out << "no CEO left that can be drawn\n";
    }
    return;
  }
  if (args[0] != "upgrade" || args.size() != 2) {
    out << "usage: ceo list | ceo hire | ceo upgrade <index>\n";
    return;
  }
  const auto index = console.ReadInt(args[1], "CEO index");
  if (!index) return;
  CEOInfo* info = ceos.GetInfo(*index);
  // Upgrades start from level 1, which only a hire gives here, so an unhired CEO is turned away
  // before the level and price tests.
  if (!info) out << "no CEO " << args[1] << "\n";
  else if (info->Lv() < 1) out << "CEO " << args[1] << " is not hired\n";
  else if (info->IsMax()) out << "CEO " << args[1] << " is at the top level\n";
  else if (!info->CanUpgrade())
    out << "cannot upgrade CEO " << args[1] << ": costs " << Num(info->GetCost()) << " diamonds, " << Wallet() << "\n";
  else {
    info->Upgrade(false);
    out << CEOLine(*info) << ", " << Wallet() << "\n";
  }
}

// ---- boost items ----------------------------------------------------------------------------------

std::string BoostLine(const BoostInfo& info) {
  const BoostTimer* timer = BoostMgr::Instance().GetTimer(info.refBoost.BoostType);
  std::string line = "boost " + std::to_string(info.index) + " x" + eng::text::toString(info.refBoost.Multiple) +
                     " " + std::to_string(info.refBoost.Time) + " s stock " + std::to_string(info.BoostBackpack());
  // TotalTime is compared with the current timestamp, so it is the moment the boost ends, not its
  // length: an end at 1000 with the clock at 940 leaves 60 s.
  if (timer && timer->inUse)
    line += " running " + std::to_string(timer->TotalTime() - TimeMgr::GetTimeStamp(true)) + " s left";
  return line;
}

std::string TotalMulText() {
  const auto des = BoostMgr::Instance().GetBoostMulDes();
  return "income x" + eng::text::toString(BoostMgr::Instance().GetTotalMul()) + (des ? "" : " (no boost running)");
}

void BoostItems(DevConsole& console, const Args& args) {
  std::ostream& out = console.Out();
  BoostMgr& boosts = BoostMgr::Instance();
  // The exact word counts are what make the later reads of args[1], and of args[2] for give,
  // valid; a form with a word too many or too few falls through to the usage text.
  const bool use = args[0] == "use" && args.size() == 2;
  const bool give = args[0] == "give" && args.size() == 3;
  if (args[0] == "list" && args.size() == 1) {
    for (const BoostInfo& info : boosts.infoList) out << BoostLine(info) << "\n";
    return;
  }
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
    if (info->BoostBackpack() < 1) {
      out << "boost " << args[1] << " has none in stock (boost give adds some)\n";
      return;
    }
    info->Use(1);
  } else {
    const auto count = console.ReadInt(args[2], "count");
    if (!count) return;
    if (*count < 1) {
      out << "count must be 1 or more, not \"" << args[2] << "\"\n";
      return;
    }
    // The setter takes the new total, not the increase: a stock of 2 and a count of 3 store 5.
    info->SetBoostBackpack(info->BoostBackpack() + *count);
  }
  out << BoostLine(*info) << ", " << TotalMulText() << "\n";
}

// ---- time away ------------------------------------------------------------------------------------

// As the player does it: the game loses focus (the leaving time and the save), the wall clock moves,
// the game comes back and pays the time away.
void Away(DevConsole& console, const Args& args) {
  std::ostream& out = console.Out();
  const auto seconds = eng::text::parseDouble(args[0]);
  // Infinity and NaN are refused along with unreadable text, since the clock cannot be moved by
  // either.
  if (!seconds || !std::isfinite(*seconds)) {
    out << "seconds must be a number, not \"" << args[0] << "\"\n";
    return;
  }
  eng::App* app = eng::App::current();
  // The trip needs an app whose focus can be taken away and a wall clock that can be moved by
  // hand.
  if (!app || !eng::WallClock::simulated()) {
    out << "away needs a headless run on the simulated wall clock\n";
    return;
  }
  const FactoryMgr& factories = FactoryMgr::Instance();
  const FactoryInfo* factory = factories.FindFactory(factories.CurFactoryID());
  // Read before the focus is lost, so that the difference printed at the end covers the whole
  // trip. Without a current factory that part of the line is left out.
  const double before = factory ? factory->Coin() : 0.0;
  app->setFocus(false);
  eng::WallClock::advance(*seconds);
  // Counted between the clock's move and the return: earlier there would be no time away to count,
  // and the return is what pays it out.
  const std::int64_t off = OfflineMgr::Instance().CountOffTime();
  app->setFocus(true);
  out << "away " << Num(*seconds) << " s, paid for " << off << " s";
  if (factory) out << ", factory " << factory->FactoryID << " buffer +" << Num(factory->Coin() - before);
  out << "\n";
}

// ---- status ---------------------------------------------------------------------------------------

void ModifierStatus(DevConsole& console) {
  std::ostream& out = console.Out();
  const UpgradeMgr& research = UpgradeMgr::Instance();
  out << "research bonuses:";
  bool any = false;
  for (const auto& member : EnumInfo<ProfitType>::members) {
    const float sum = research.GetProfit(member.value);
    // Bonuses that add up to zero are skipped; if all of them are, the list ends with "none".
    if (sum == 0.0f) continue;
    // ResearchCost is shown with a minus because its sum lowers a price. AutoCollectTime and
    // BoostTime are sums of minutes, the others fractions shown as percentages.
    out << " " << member.name << " " << (member.value == ProfitType::ResearchCost ? "-" : "+")
        << (member.value == ProfitType::AutoCollectTime || member.value == ProfitType::BoostTime
                ? eng::text::toString(sum) + " min"
                : Percent(sum));
    any = true;
  }
  out << (any ? "\n" : " none\n");

  const CEOMgr& ceos = CEOMgr::Instance();
  out << "ceo hires " << ceos.HireCount() << ", next costs " << Num(ceos.GetHireCost(0)) << " diamonds; skills:";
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
    // An item whose last piece was just used stays listed while its boost runs. The timer belongs
    // to the boost type, so a running one lists every item of that type.
    if (info.BoostBackpack() > 0 || (timer && timer->inUse)) out << BoostLine(info) << "\n";
  }

  const OfflineMgr& offline = OfflineMgr::Instance();
  out << "time away: pays x" << eng::text::toString(offline.GetOffTimeRewardMul()) << " of the income for up to "
      << offline.GetMaxOffTime() << " s\n";
}

} // namespace

void AddModifierCommands(DevConsole& console) {
  console.Add({"research", "list | buy <index>", "list the research on offer, or buy a level of one", 1, 2, Research});
  console.Add({"ceo", "list | hire | upgrade <index>", "list the CEOs, hire one at random, or buy a CEO level", 1, 2,
               Ceo});
  // Fetched before the new row is added under the same name; looked up afterwards, the name could
  // lead to the wrapper itself, which would then call itself without end.
  const Run speedBoost = Previous(console, "boost");
  console.Add({"boost", "[list | use <index> | give <index> <count>]",
               "open the speed boost; or list, use or stock boost items", 0, 3,
               [speedBoost](DevConsole& c, const Args& args) {
                 // A bare "boost" keeps its earlier meaning. Only calls with words reach
                 // BoostItems, which reads args[0] without checking.
                 if (args.empty()) speedBoost(c, args);
                 else BoostItems(c, args);
               }});
  console.Add({"away", "<seconds>", "leave the game for that many wall-clock seconds and come back", 1, 1, Away});
  const Run economyStatus = Previous(console, "status");
  // This pointer into the table is used only to build the help text, which is finished before Add
  // changes the table. The lambda captures the copied work instead.
  const DevConsole::Command* status = console.Find("status");
  console.Add({"status", "", (status ? status->help + "; " : std::string()) + "research, CEOs, boosts, time away", 0,
               0, [economyStatus](DevConsole& c, const Args& args) {
                 // The earlier report comes first and the modifier part follows, in the same order
                 // as the joined help text.
                 economyStatus(c, args);
                 ModifierStatus(c);
               }});
}
