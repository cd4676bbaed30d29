/*
 * Keeps the boost stock and the wall-clock timers, and turns the running timers into one earnings
 * factor. Using an item lowers its stock, then goes through BoostMgr::AddTime to the timer of its
 * type, which moves its end time and has the manager sum the factors again. End times are absolute
 * timestamps saved on every change, and the SaveGame message stamps the last time that the offline
 * figures are measured from. Init builds the lists first, because the sum and the message handlers
 * work on the timers.
 */
#include "game/model/BoostMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/TimeMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <limits>

namespace {

std::int64_t Now() { return TimeMgr::GetTimeStamp(true); }

std::string TotalTimeKey(BoostType type) { return std::string(SaveKeys::BoostTotalTimePrefix) + EnumName(type); }
std::string LastTimeKey(BoostType type) { return std::string(SaveKeys::BoostLastTimePrefix) + EnumName(type); }

} // namespace

// ---- BoostInfo ------------------------------------------------------------------------------------

BoostInfo::BoostInfo(const RefBoost& _ref) : refBoost(_ref), index(_ref.Index) {
  // The saved stock is keyed by the row's Index, so renumbering a row in the table detaches it
  // from its stock.
  m_boostBackpack =
      LocalSave::GetInt(SaveKeys::WithId(SaveKeys::BoostBackpackPrefix, index), 0, 0, std::numeric_limits<int>::max());
}

void BoostInfo::SetBoostBackpack(int value) {
  m_boostBackpack = value;
  LocalSave::SetInt(SaveKeys::WithId(SaveKeys::BoostBackpackPrefix, index), value);
  Send::SendMsg(SendType::BoostBackpackChange);
}

void BoostInfo::Use(int count) {
  // There is no partial use: asking for 3 with 2 in stock takes none.
  if (count > BoostBackpack()) {
    eng::log::error("Not much boost_" + std::to_string(index));
    return;
  }
  // The stock is saved and announced before the time is added, so BoostBackpackChange goes out
  // ahead of any change of the total factor. With a Time of 600, a count of 3 adds 1800 seconds in
  // one step.
  SetBoostBackpack(BoostBackpack() - count);
  BoostMgr::Instance().AddTime(refBoost.BoostType, eng::mulSaturated<std::int64_t>(refBoost.Time, count));
}

// At the largest int the stock stays there instead of wrapping to a negative number.
void BoostInfo::Add(bool) { SetBoostBackpack(eng::addSaturated(BoostBackpack(), 1)); }

// ---- BoostTimer -----------------------------------------------------------------------------------

BoostTimer::BoostTimer(BoostType _type) : type(_type) {
  // The first row of this type supplies the factor and icon. A type without a row keeps factor 1
  // and an empty icon.
  for (const auto& entry : RefBoost::cacheMap) {
    if (entry.value.BoostType != _type) continue;
    multiple = entry.value.Multiple;
    iconStr = entry.value.IconStr;
    break;
  }
  // A damaged time reads as never used (the reader logs it), so a bad save cannot stop the start.
  m_totalTime = LocalSave::GetTime(TotalTimeKey(type));
  m_lastTime = LocalSave::GetTime(LastTimeKey(type));
  // inUse is still false here, so an expired timer does not call back into the manager, whose
  // timerList is still being filled. A running one just sets inUse; Init sums the factors
  // afterwards.
  CountTime();
}

void BoostTimer::SetTotalTime(std::int64_t value) {
  m_totalTime = value;
  LocalSave::SetTime(TotalTimeKey(type), value);
}

void BoostTimer::SetLastTime(std::int64_t value) {
  m_lastTime = value;
  LocalSave::SetTime(LastTimeKey(type), value);
}

void BoostTimer::Update() {
  if (!inUse) return;
  curTime += eng::Time::delta();
  if (curTime >= refreshTime) {
    // Starts again from 0 and drops the remainder, so one long frame causes one count, not
    // several. The time left comes from the clock, so nothing is lost by this.
    curTime = 0.0f;
    CountTime();
  }
}

void BoostTimer::CountTime() {
  const std::int64_t now = Now();
  if (now >= TotalTime()) {
    // Guarded by inUse, so the total is summed again once when the boost runs out, not on every
    // later count.
    if (inUse) {
      inUse = false;
      BoostMgr::Instance().SetTotalMul();
    }
  } else {
    inUse = true;
  }
  // Zero or negative once the boost is over: an end of 1000 counted at 1030 sends -30.
  OffestTime = eng::subSaturated(TotalTime(), now);
  Send::SendMsg(SendType::BoostTime, {std::any(type), std::any(OffestTime), std::any(multiple)});
}

void BoostTimer::AddTime(std::int64_t addTime) {
  const std::int64_t now = Now();
  // An expired timer is first moved up to now, or the new time would be added to a past end. At
  // 1000, adding 600 to an end of 400 gives 1600, while a boost running until 1300 gets 1900 and
  // keeps its last time.
  if (now >= TotalTime()) {
    SetTotalTime(now);
    SetLastTime(now);
  }
  SetTotalTime(eng::addSaturated(TotalTime(), addTime));
  // Must be set before SetTotalMul, which skips timers that are not in use.
  inUse = true;
  BoostMgr::Instance().SetTotalMul();
}

void BoostTimer::QuitGame() { SetLastTime(Now()); }

std::int64_t BoostTimer::GetChange() const {
  if (LastTime() == 0) return 0;
  // An end of 1600 with a last save at 1200 gives 400; a boost that ended before the save gives 0.
  return std::max<std::int64_t>(0, eng::subSaturated(TotalTime(), LastTime()));
}

// ---- BoostMgr -------------------------------------------------------------------------------------

void BoostMgr::Init() {
  InitList();
  SetTotalMul();
  InitMsg();
}

void BoostMgr::InitList() {
  infoList.clear();
  timerList.clear();
  for (const auto& entry : RefBoost::cacheMap) infoList.emplace_back(entry.value);
  timerList.reserve(EnumInfo<BoostType>::members.size());
  for (const auto& member : EnumInfo<BoostType>::members) timerList.emplace_back(member.value);
}

void BoostMgr::InitMsg() {
  m_msgs.Listen(this, {
      {SendType::SaveGame, &BoostMgr::OnSaveGame},
      {SendType::HideFlyReward, &BoostMgr::OnHideFlyReward},
  });
}

void BoostMgr::ClearMsg() { m_msgs.Clear(); }

void BoostMgr::Update() {
  for (BoostTimer& timer : timerList) timer.Update();
  UpdateFlyTime();
}

// TotalMul is 0 until Init has summed the timers, and earnings must not be multiplied by that.
float BoostMgr::GetTotalMul() const { return TotalMul > 0.0f ? TotalMul : 1.0f; }

void BoostMgr::SetTotalMul() {
  // Factors are added, not multiplied: 2 and 4 running together give 6, and none running gives 1.
  float sum = 0.0f;
  for (const BoostTimer& timer : timerList)
    if (timer.inUse) sum += timer.multiple;
  if (sum == 0.0f) sum = 1.0f;
  if (TotalMul != sum) {
    TotalMul = sum;
    Send::SendMsg(SendType::TotalBoostMulChange);
  }
}

void BoostMgr::AddTime(BoostType type, std::int64_t time) {
  if (BoostTimer* timer = GetTimer(type)) timer->AddTime(time);
}

void BoostMgr::AddBoost(int index, bool use, bool showTip) {
  BoostInfo* info = GetInfo(index);
  if (!info) return;
  // The item passes through the stock even when used at once, so BoostBackpackChange is sent twice
  // in that case.
  info->Add(showTip);
  if (use) info->Use(1);
}

// The pointer leads into infoList and is invalid after InitList rebuilds it; the same holds for
// GetTimer and timerList.
BoostInfo* BoostMgr::GetInfo(int index) {
  const auto it = std::find_if(infoList.begin(), infoList.end(), [&](const BoostInfo& i) { return i.index == index; });
  return it == infoList.end() ? nullptr : &*it;
}

BoostTimer* BoostMgr::GetTimer(BoostType type) {
  const auto it = std::find_if(timerList.begin(), timerList.end(), [&](const BoostTimer& t) { return t.type == type; });
  return it == timerList.end() ? nullptr : &*it;
}

void BoostMgr::QuitGame() {
  for (BoostTimer& timer : timerList) timer.QuitGame();
}

std::vector<std::pair<float, std::int64_t>> BoostMgr::GetUseTimeDic() const {
  std::vector<std::pair<float, std::int64_t>> dic;
  for (const BoostTimer& timer : timerList) {
    if (timer.LastTime() == 0 || timer.TotalTime() <= timer.LastTime()) continue;
    // The factor is the key: a second timer with the same factor would be the same entry.
    const bool known = std::any_of(dic.begin(), dic.end(), [&](const auto& e) { return e.first == timer.multiple; });
    if (known) {
      eng::log::error("GetUseTimeDic: two boosts with factor " + eng::text::toString(timer.multiple));
      continue;
    }
    dic.emplace_back(timer.multiple, eng::subSaturated(timer.TotalTime(), timer.LastTime()));
  }
  // Stable, so boosts with equal seconds stay in timerList order.
  std::stable_sort(dic.begin(), dic.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return dic;
}

std::optional<std::string> BoostMgr::GetBoostMulDes() const {
  if (TotalMul > 1.0f) return "x" + eng::text::toString(TotalMul);
  return std::nullopt;
}

void BoostMgr::OnSaveGame(MsgArgs&) { QuitGame(); }

void BoostMgr::OnHideFlyReward(MsgArgs&) { IsShowFly = false; }

void BoostMgr::UpdateFlyTime() {
  // The pacing stands still while an offer is out, so the next 60 s start when HideFlyReward
  // arrives.
  if (IsShowFly) return;
  curShowFlyTime += eng::Time::delta();
  if (curShowFlyTime >= MAX_SHOW_FLY_TIME) {
    IsShowFly = true;
    curShowFlyTime = 0.0f;
    Send::SendMsg(SendType::ShowFlyReward);
  }
}
