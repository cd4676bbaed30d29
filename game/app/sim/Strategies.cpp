#include "game/app/sim/Strategies.h"

#include "game/app/sim/SimBot.h"
#include "game/features/AchievementMgr.h"
#include "game/features/MissionMgr.h"
#include "game/features/SpinMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/UpgradeMgr.h"
#include "game/services/AdsHandler.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// What a strategy allows itself beyond buying with cash.
struct Habits {
  bool spendDiamonds = true;  // build skips, CEOs
  bool skipWithAds = true;    // watch an advertisement to skip a build timer
  bool prestige = true;       // reset finished lower floors worth it (after an advertisement)
  bool everyAd = false;       // spin, boost, auto-collect and ten-fold gifts whenever offered
  bool saveForNext = false;   // buy nothing else while the next floor is within reach
};

// A build timer worth an advertisement: longer than the advertisement itself.
constexpr double kSkipWorthSeconds = 60.0;
// Saving for the next floor pays when its price is this many seconds of income away at most.
constexpr double kSaveWithinSeconds = 120.0;
// A prestige is worth taking when it pays back its reset within this many seconds (and no later than the
// best level on offer).
constexpr double kPrestigeWorthSeconds = 10.0 * 60.0;
// Most purchases a turn makes, so that a turn stays one moment of play.
constexpr int kMaxBuysPerTurn = 40;

bool AdReady() { return VexaGames::AdsHandler::Instance().IsRewardReady(); }

std::string FloorWord(const FloorInfo& floor) { return std::to_string(floor.GetFloorID()); }

void ClaimRewards(SimBot& bot) {
  for (AchievementData* data : AchievementMgr::Instance().GetDataList())
    if (data->CanComplete()) {
      bot.Run("achievement claim " + std::to_string(data->refAchievement->Index));
      bot.CloseWindows();
    }
  for (const auto& slot : MissionMgr::Instance().CurMissionList)
    if (slot->CanComplete()) bot.Run("mission claim " + std::to_string(slot->MissionIndex));
}

// Gifts, guides and treasure chests on the tip strip: every one opened, a chest sold in its window.
void OpenTips(SimBot& bot, const Habits& habits) {
  for (int round = 0; round < 8; ++round) {
    bot.Run("tips");
    if (bot.LastReply().find("\nicon 0:") == std::string::npos) return;
    if (habits.everyAd && AdReady()) bot.WatchAd("tip open 0 ad");
    else bot.Run("tip open 0");
    bot.CloseWindows();
  }
}

// How the bot skips a build timer now: "diamond", "ad" (worth an advertisement only when the timer is
// longer), or empty for waiting it out.
std::string SkipWay(const FloorInfo& floor, const Habits& habits) {
  if (habits.spendDiamonds && floor.SkipRefusal(UnLockType::Diamond) == Refusal::None) return "diamond";
  const double left = floor.TotalUnlockTime * 60.0 * (1.0 - floor.GetUnlockTimeProgress());
  if ((habits.skipWithAds || habits.everyAd) && left > kSkipWorthSeconds && AdReady() &&
      floor.SkipRefusal(UnLockType::AD) == Refusal::None)
    return "ad";
  return "";
}

// The next floor or factory: its build started, skipped, or opened; true while the bot saves for it.
bool OpenNext(SimBot& bot, const Habits& habits) {
  FactoryMgr& factories = FactoryMgr::Instance();
  // Only the factory on screen earns: the bot plays the newest open one, and visits a factory still being
  // built (which earns nothing) only to pay for it or to skip its build. Before the first floor of the
  // game is open no factory is.
  const int newest = SimBot::NewestOpenFactory();
  if (newest > 0 && newest != factories.CurFactoryID()) {
    bot.Run(newest > factories.CurFactoryID() ? "next" : "prev");
    return false;
  }
  FloorInfo* floor = SimBot::NextFloorToOpen();
  if (!floor) {
    // Every floor of this factory is open: the next factory's first floor is built from there.
    // Past the world's last factory there is none: a quiet look-up, as that is no fault of the game's.
    FactoryInfo* next = factories.FindFactory(factories.GetNextFactoryID(true));
    if (!next || next->FloorDic().empty()) return false;
    const FloorInfo& first = *next->FloorDic().front();
    const bool building = first.State == FloorState::WaitCutDown;
    if (first.UnlockRefusal() != Refusal::None && !(building && !SkipWay(first, habits).empty()))
      return habits.saveForNext && !building &&
             first.GetUnlockCost() <= SimBot::Cash() + SimBot::Income() * kSaveWithinSeconds;
    bot.Run("next");
    floor = SimBot::NextFloorToOpen();
    if (!floor) return false;
  }
  const std::string word = FloorWord(*floor);
  switch (floor->State) {
  case FloorState::Lock:
    if (floor->UnlockRefusal() == Refusal::None) {
      bot.Run("unlock " + word);
      bot.CloseWindows();
      return false;
    }
    return habits.saveForNext && floor->GetUnlockCost() <= SimBot::Cash() + SimBot::Income() * kSaveWithinSeconds;
  case FloorState::WaitCutDown: {
    const std::string way = SkipWay(*floor, habits);
    if (way == "diamond") bot.Run("skip " + word + " diamond");
    else if (way == "ad") bot.WatchAd("skip " + word + " ad");
    return false;
  }
  case FloorState::CompleteCutDown:
    if (floor->UnlockRefusal() == Refusal::None) {
      bot.Run("unlock " + word);
      bot.CloseWindows();
      return false;
    }
    return habits.saveForNext;
  case FloorState::Unlock: return false;
  }
  return false;
}

// The best purchase for its price: a floor level (its income per level) or a level of the research that
// raises every ice cream's price. The score is the income a purchase adds per unit of cash; with
// affordableOnly false, floor levels the bot cannot pay yet count too (the best use of the next cash).
// Null command when nothing qualifies.
struct Buy {
  std::string command;
  double score = 0.0;
};

Buy BestBuy(bool affordableOnly = true) {
  Buy best;
  const double cash = SimBot::Cash();
  if (FactoryInfo* factory = SimBot::CurrentFactory())
    for (const auto& floor : factory->FloorDic()) {
      const Refusal refusal = floor->UpgradeRefusal();
      if (refusal != Refusal::None && (affordableOnly || refusal != Refusal::NotEnoughCash)) continue;
      const double cost = floor->GetUpgradeCost();
      const double score = floor->GetPerSecondIncome() / std::max(1, floor->Level()) / std::max(cost, 1.0);
      if (score > best.score) best = {"upgrade " + FloorWord(*floor), score};
    }
  for (const UpgradeInfo* info : UpgradeMgr::Instance().GetTypeList(UpgradeType::Common)) {
    const ProfitType type = info->refUpgrade.ProfitType;
    if (type != ProfitType::ProductPrice && type != ProfitType::Revenue) continue;
    if (info->UpgradeRefusal() != Refusal::None || info->GetCost() > cash) continue;
    const double share = type == ProfitType::ProductPrice ? 0.1 : 0.03;
    const double score = share * SimBot::Income() / std::max(info->GetCost(), 1.0);
    if (score > best.score) best = {"research buy " + std::to_string(info->refUpgrade.Index), score};
  }
  return best;
}

void BuyLevels(SimBot& bot) {
  for (int i = 0; i < kMaxBuysPerTurn; ++i) {
    const Buy buy = BestBuy();
    if (buy.command.empty()) return;
    bot.Run(buy.command);
  }
}

// Seconds a prestige of a maxed floor takes to pay back its reset: the cash to level the floor back up at
// the doubled price, the advertisement's 30 s of the whole income, and the floor's income lost while the
// cash for that is earned; paid back by the floor's doubled income, that is its income now.
double PrestigePaybackSeconds(const FloorInfo& floor) {
  const double income = floor.GetPerSecondIncome();
  const double total = SimBot::Income();
  if (income <= 0.0 || total <= 0.0) return std::numeric_limits<double>::infinity();
  // Level prices grow in proportion to the level, so levels 1 to L-1 at twice the price cost
  // 2 x (price of L / L) x (L-1) L / 2 = price of L x (L-1).
  const double relevel = floor.GetUpgradeCost() * (floor.Level() - 1);
  const double lostWhileSaving = income * std::max(0.0, relevel - SimBot::Cash()) / total;
  return (relevel + SimBot::kAdSeconds * total + lostWhileSaving) / income;
}

// Prestiges the lower floor that pays back soonest, when that prestige is worth taking: it pays back
// within kPrestigeWorthSeconds and no later than the best level on offer, so it never takes the cash a
// level would earn back sooner.
void PrestigeWorthTaking(SimBot& bot) {
  FactoryInfo* factory = SimBot::CurrentFactory();
  if (!factory || !AdReady()) return;
  const FloorInfo* top = factory->GetLastFloor(true);
  const FloorInfo* best = nullptr;
  double bestPayback = kPrestigeWorthSeconds;
  for (const auto& floor : factory->FloorDic()) {
    if (floor.get() == top || floor->PrestigeRefusal() != Refusal::None) continue;
    const double payback = PrestigePaybackSeconds(*floor);
    if (payback <= bestPayback) {
      best = floor.get();
      bestPayback = payback;
    }
  }
  if (!best) return;
  const double levelScore = BestBuy(false).score;
  if (levelScore > 0.0 && bestPayback > 1.0 / levelScore) return;
  bot.WatchAd("prestige " + FloorWord(*best));
}

void SpendDiamonds(SimBot& bot) {
  CEOMgr& ceos = CEOMgr::Instance();
  if (ceos.HireRefusal() == Refusal::None) bot.Run("ceo hire");
  for (const CEOInfo& info : ceos.infoList)
    if (info.Lv() >= 1 && info.UpgradeRefusal() == Refusal::None)
      bot.Run("ceo upgrade " + std::to_string(info.refCEO.Index));
}

void TakeEveryAd(SimBot& bot) {
  const FactoryMgr& factories = FactoryMgr::Instance();
  if (AdReady() && SpinMgr::Instance().SpinRefusal() == Refusal::None) bot.WatchAd("spin");
  // The console opens these two bonuses as their advertisement's reward does; the bot pays the time.
  if (AdReady() && !factories.BoostOpen) bot.WatchAd("boost");
  if (AdReady() && !factories.AutoCollect) bot.WatchAd("autocollect");
}

void Play(SimBot& bot, const Habits& habits) {
  bot.CloseWindows();
  bot.Run("collect");
  ClaimRewards(bot);
  OpenTips(bot, habits);
  if (habits.everyAd) TakeEveryAd(bot);
  const bool saving = OpenNext(bot, habits);
  if (habits.prestige) PrestigeWorthTaking(bot);
  if (habits.spendDiamonds) SpendDiamonds(bot);
  if (!saving) BuyLevels(bot);
}

class HabitStrategy : public SimStrategy {
public:
  explicit HabitStrategy(Habits playHabits) : habits(playHabits) {}
  void PlayTurn(SimBot& bot) override { Play(bot, habits); }

private:
  Habits habits;
};

// Plays a greedy session of five minutes every eight hours; the rest of the time the game is closed.
class IdleStrategy : public SimStrategy {
public:
  void PlayTurn(SimBot& bot) override {
    if (bot.Now() - sessionStart >= kSessionSeconds) {
      bot.Away(kAwaySeconds);
      sessionStart = bot.Now();
    }
    Play(bot, {});
  }

private:
  static constexpr double kSessionSeconds = 5.0 * 60.0;
  static constexpr double kAwaySeconds = 8.0 * 3600.0 - kSessionSeconds;
  double sessionStart = 0.0;
};

constexpr std::array<std::string_view, 5> kNames = {"greedy", "patient", "ads-never", "ads-always", "idle"};

} // namespace

std::span<const std::string_view> StrategyNames() { return kNames; }

std::unique_ptr<SimStrategy> MakeStrategy(std::string_view name) {
  if (name == "greedy") return std::make_unique<HabitStrategy>(Habits{});
  if (name == "patient") return std::make_unique<HabitStrategy>(Habits{.saveForNext = true});
  if (name == "ads-never")
    return std::make_unique<HabitStrategy>(Habits{.spendDiamonds = false, .skipWithAds = false, .prestige = false});
  if (name == "ads-always") return std::make_unique<HabitStrategy>(Habits{.everyAd = true});
  if (name == "idle") return std::make_unique<IdleStrategy>();
  return nullptr;
}
