/*
 * Keeps the lifetime statistics, updating them from bus messages and saving each change at once.
 * Init loads the saved values before it subscribes, so no message is counted on top of an unloaded
 * total. Most figures are running sums that go through Count, while the best income is a maximum
 * kept by NoteIncome. Lines turns them all into text for display.
 */
#include "game/features/StatsMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/TimeMgr.h"
#include "game/core/ToolMgr.h"
#include "game/data/Enums.h"
#include "game/model/FactoryMgr.h"
#include "game/services/AdManager.h"

#include "engine/core/Saturating.h"
#include "engine/text/TimeText.h"

namespace {

// Adds to a count and saves it at once, as every stored value is written when it changes.
void Count(double& count, double amount, std::string_view key) {
  // count refers to the member itself, so the total in memory and the saved one move together.
  count += amount;
  LocalSave::SetMoney(key, count);
}

std::string Short(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }

} // namespace

void StatsMgr::Init() {
  m_cashEarned = LocalSave::GetMoney(SaveKeys::StatsCashEarned);
  m_iceCreamsMade = LocalSave::GetMoney(SaveKeys::StatsIceCreamsMade);
  m_floorsBought = LocalSave::GetMoney(SaveKeys::StatsFloorsBought);
  m_prestiges = LocalSave::GetMoney(SaveKeys::StatsPrestiges);
  m_factoriesOpened = LocalSave::GetMoney(SaveKeys::StatsFactoriesOpened);
  m_bestIncome = LocalSave::GetMoney(SaveKeys::StatsBestIncome);
  // Must follow the loads: compared with the initial 0, the present income would replace a higher
  // saved record.
  NoteIncome();
  // FloorPrestigeUpgrade is listed twice on purpose of two effects: one handler counts the
  // prestige, the other checks whether the income has reached a new best.
  m_msgs.Listen(this, {
      {SendType::MissionValueAdd, &StatsMgr::OnMissionValueAdd},
      {SendType::AddAchievement, &StatsMgr::OnAddAchievement},
      {SendType::UnlockFloorSuccess, &StatsMgr::OnUnlockFloorSuccess},
      {SendType::FloorPrestigeUpgrade, &StatsMgr::OnFloorPrestigeUpgrade},
      {SendType::TrySetTotalSecondIncome, &StatsMgr::OnIncomeChange},
      {SendType::FloorPrestigeUpgrade, &StatsMgr::OnIncomeChange},
      {SendType::ResearchRefresh, &StatsMgr::OnIncomeChange},
      {SendType::CEOUpgrade, &StatsMgr::OnIncomeChange},
      {SendType::AchievementProfitChange, &StatsMgr::OnIncomeChange},
  });
}

void StatsMgr::Clear() { m_msgs.Clear(); }

int StatsMgr::MinutesPlayed() const { return TimeMgr::Instance().CountMinute(); }

int StatsMgr::AdvertisementsWatched() const {
  if (!VexaGames::AdManager::HasInstance()) return 0;  // a game without the advertisement façade shows none
  const VexaGames::AdManager& ads = VexaGames::AdManager::Instance();
  return eng::addSaturated(ads.RewardAdCount(), ads.InterstitialAdCount());
}

// The minutes are widened to 64 bits before the multiplication, since an int would overflow beyond
// about 35.7 million minutes. 125 minutes become 7500 seconds; the seconds part is always zero
// because only whole minutes are counted.
std::vector<StatsMgr::Line> StatsMgr::Lines() const {
  return {
      {"Cash earned", Short(m_cashEarned)},
      {"Ice creams made", Short(m_iceCreamsMade)},
      {"Floors bought", Short(m_floorsBought)},
      {"Prestiges", Short(m_prestiges)},
      {"Factories opened", Short(m_factoriesOpened)},
      {"Time played", eng::text::hoursMinutesSeconds(std::int64_t{MinutesPlayed()} * 60)},
      {"Best income", Short(m_bestIncome) + "/s"},
      {"Advertisements watched", std::to_string(AdvertisementsWatched())},
  };
}

void StatsMgr::OnMissionValueAdd(MsgArgs& args) {
  const auto* type = MsgArg<MissionType>(args, 0, "StatsMgr.OnMissionValueAdd");
  const auto* amount = MsgArg<double>(args, 1, "StatsMgr.OnMissionValueAdd");
  if (!type || !amount) return;
  // Cash taken back (a negative earning) never lowers what was earned.
  if (*type == MissionType::Earn && *amount > 0.0) Count(m_cashEarned, *amount, SaveKeys::StatsCashEarned);
  // One message counts as one factory whatever its amount, yet a message without a readable amount
  // has already been dropped above.
  if (*type == MissionType::UnlockFactory) Count(m_factoriesOpened, 1.0, SaveKeys::StatsFactoriesOpened);
}

void StatsMgr::OnAddAchievement(MsgArgs& args) {
  const auto* type = MsgArg<AchievementType>(args, 0, "StatsMgr.OnAddAchievement");
  const auto* made = MsgArg<int>(args, 2, "StatsMgr.OnAddAchievement");
  // A missing argument or a count of zero or less changes nothing, so the total cannot fall.
  if (type && made && *type == AchievementType::Product && *made > 0)
    Count(m_iceCreamsMade, *made, SaveKeys::StatsIceCreamsMade);
}

void StatsMgr::OnUnlockFloorSuccess(MsgArgs&) { Count(m_floorsBought, 1.0, SaveKeys::StatsFloorsBought); }

void StatsMgr::OnFloorPrestigeUpgrade(MsgArgs&) { Count(m_prestiges, 1.0, SaveKeys::StatsPrestiges); }

void StatsMgr::OnIncomeChange(MsgArgs&) { NoteIncome(); }

void StatsMgr::NoteIncome() {
  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  // Only a strictly higher income is stored, which avoids a save on each message that leaves the
  // record standing.
  if (income <= m_bestIncome) return;
  m_bestIncome = income;
  LocalSave::SetGeneral(SaveKeys::StatsBestIncome, income);
}
