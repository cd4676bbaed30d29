// The commands of missions and achievements (the lists and collecting) and of the lifetime statistics.
#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/ConsoleText.h"
#include "game/app/console/DevConsole.h"
#include "game/features/AchievementMgr.h"
#include "game/features/MissionMgr.h"
#include "game/features/MsgTip.h"
#include "game/features/StatsMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/services/AdManager.h"

#include <ostream>
#include <string>

namespace {

using Args = DevConsole::Args;
using console::Exact;
using console::Wallet;

// Prints missions, achievements and lifetime statistics, and collects finished missions and
// achievements. Handlers read the managers afresh on every run and write straight to the console's
// stream, so no state is kept here between commands. Both claim handlers keep one order: check the
// verb, parse the number, find the entry, ask ClaimRefusal, and only then complete it, so a
// refused claim changes nothing. A mission claim ends by printing all slots again, an achievement
// claim by asking for an interstitial.
void Missions(DevConsole& console, const Args&) {
  for (const auto& slot : MissionMgr::Instance().CurMissionList) {
    console.Out() << "slot " << slot->MissionIndex << ": ";
    // An empty slot is still listed under its number, but its text, values and reward are not
    // asked for.
    if (slot->MissionType() == MissionType::Null) {
      console.Out() << "empty\n";
      continue;
    }
    console.Out() << slot->DescText() << " " << Exact(slot->CurValue()) << "/" << Exact(slot->TargetValue())
                  << " reward " << slot->Reward() << (slot->CanComplete() ? " (collect)" : "") << "\n";
  }
  console.Out() << "collectable " << MissionMgr::Instance().CompleteCount << "\n";
}

void Mission(DevConsole& console, const Args& args) {
  if (args[0] != "claim") {
    console.Out() << "mission claim <slot>, not \"" << args[0] << "\"\n";
    return;
  }
  const auto slot = console.ReadInt(args[1], "slot");
  if (!slot) return;
  MissionInfo* info = MissionMgr::Instance().GetMissionInfo(*slot);
  if (!info) {
    console.Out() << "no mission slot " << *slot << "\n";
    return;
  }
  if (const Refusal refusal = info->ClaimRefusal(); refusal != Refusal::None) {
    console::PrintRefusal(console, "mission " + std::to_string(*slot), refusal);
    return;
  }
  // Read before CompleteMission, so the message names the reward of the mission just collected,
  // whatever the call leaves in the slot.
  const int reward = info->Reward();
  info->CompleteMission();
  console.Out() << "mission " << *slot << " collected: " << reward << " diamonds, " << Wallet() << "\n";
  Missions(console, {});
}

// The number after the switch covers a value outside the three named states. Without a default
// case, compilers that check enum switches can warn when a state is added.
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
  const int world = FactoryMgr::Instance().CurWorldID();
  for (const AchievementData* data : achievements.GetDataList()) {
    const RefAchievement& row = *data->refAchievement;
    console.Out() << "achievement " << row.Index << " world " << row.WorldID << ": "
                  << MsgTip::Format(row.Desc, {data->GetCondition()}) << " " << data->CurValue() << "/"
                  << data->GetCondition() << " " << StateName(data->State()) << " profit " << Exact(row.Profit)
                  << (data->CanComplete() ? " (collect)" : "") << "\n";
  }
  // The profit is that of the current world alone, while the list above shows the world of each
  // row and is not filtered by it.
  console.Out() << "world " << world << " profit " << Exact(achievements.GetProfit(world)) << ", collectable "
                << achievements.GetCanCompleteCount() << "\n";
}

void Achievement(DevConsole& console, const Args& args) {
  if (args[0] != "claim") {
    console.Out() << "achievement claim <index>, not \"" << args[0] << "\"\n";
    return;
  }
  const auto index = console.ReadInt(args[1], "index");
  if (!index) return;
  // The index is matched against the row's own Index, not the position in the list, so it is the
  // number that "achievements" prints.
  for (AchievementData* data : AchievementMgr::Instance().GetDataList()) {
    if (data->refAchievement->Index != *index) continue;
    if (const Refusal refusal = data->ClaimRefusal(); refusal != Refusal::None) {
      console::PrintRefusal(console, "achievement " + std::to_string(*index), refusal);
      return;
    }
    data->Complete();
    console.Out() << "achievement " << *index << " collected: world " << data->achInfo->worldID << " profit "
                  << Exact(data->achInfo->TotalProfit) << "\n";
    // The completion panel's OK asks for an interstitial.
    VexaGames::AdManager::Instance().ShowInterstitialAD();
    // Leaving here also ends the walk over the list, so the loop never steps on after Complete has
    // run.
    return;
  }
  console.Out() << "no achievement " << *index << " in the list\n";
}

// The statistics window's lines, in its order.
void Stats(DevConsole& console, const Args&) {
  for (const StatsMgr::Line& line : StatsMgr::Instance().Lines())
    console.Out() << line.name << ": " << line.value << "\n";
}

} // namespace

// The two numbers are the fewest and the most words a command takes. Mission and Achievement read
// args[0] and args[1] without a size check, so their minimum must stay at 2.
void AddMissionCommands(DevConsole& console) {
  console.Add({"missions", "", "the three mission slots", 0, 0, Missions});
  console.Add({"mission", "claim <slot>", "collect a complete mission (slot 0 to 2)", 2, 2, Mission});
  console.Add({"achievements", "", "the achievements of the list", 0, 0, Achievements});
  console.Add({"achievement", "claim <index>", "collect an achievement by its index", 2, 2, Achievement});
  console.Add({"stats", "", "the lifetime statistics, as the statistics window shows them", 0, 0, Stats});
}
