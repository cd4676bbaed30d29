/*
 * Runs the timed tips of three groups, stepped once per frame by TipMgr::Update. A group adds up
 * frame time, picks a tip, raises curShowCount and sends ShowTip. Recycle lowers that count again,
 * so a tip that is never recycled keeps its place and a gift or guide group at maxShowCount stops
 * offering. Clicking a guide or news tip saves that it is hidden and, on the first click, asks its
 * group by message to bring the hidden tips back.
 */
#include "game/features/TipMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/UpgradeMgr.h"

#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <limits>

namespace {

// The message carries a plain TipInfo pointer, also for derived tips, and receivers must unpack
// that exact type. The group's infoList owns the tip, so the pointer is good only until InitDic
// rebuilds the list.
void Announce(TipInfo& tip) { Send::SendMsg(SendType::ShowTip, {std::any(&tip)}); }

// A uniformly drawn element of a non-empty list.
template <class T>
T* Pick(const std::vector<T*>& list) {
  return list[static_cast<std::size_t>(ToolMgr::Instance().Range(0, static_cast<int>(list.size())))];
}

} // namespace

// ---- Items ----------------------------------------------------------------------------------------

std::string TipInfo::GetIconStr(bool, int) const { return std::string(UiSprites::TipGuide); }
std::string TipInfo::GetSaveKey(std::string_view key, int id) { return eng::text::format("{0}_{1}", {key, id}); }

TipGuideInfo::TipGuideInfo(TipGuide& group, const RefTipGuide& row) : tipGuide(&group), refTipGuide(&row) {
  Init(TipType::Guide);
  m_showCount = LocalSave::GetInt(GetSaveKey(SaveKeys::TipGuide, row.Index), 0, 0, std::numeric_limits<int>::max());
  m_isShow = LocalSave::GetBool(GetSaveKey(SaveKeys::ShowTipGuide, row.Index), true);
  // Unlike the base default, a guide tip starts unusable and has to wait out its row's Time first.
  canUse = false;
  curTime = row.Time;
}

void TipGuideInfo::SetShowCount(int value) {
  m_showCount = value;
  LocalSave::SetInt(GetSaveKey(SaveKeys::TipGuide, refTipGuide->Index), value);
}
void TipGuideInfo::SetIsShow(bool value) {
  m_isShow = value;
  LocalSave::SetBool(GetSaveKey(SaveKeys::ShowTipGuide, refTipGuide->Index), value);
}

void TipGuideInfo::Use() {
  canUse = false;
  // A guide tip counts and announces itself, so its caller must not do so again, as
  // TipGroup::RandomTip does for other tips.
  tipGuide->ChangeShowCount(1);
  Announce(*this);
}

void TipGuideInfo::Recycle() {
  curTime = refTipGuide->Time;
  tipGuide->ChangeShowCount(-1);
}

void TipGuideInfo::m_Update() {
  // A curTime of 0 means that no countdown is running. After a finished countdown and Use, the tip
  // therefore stays unusable until Recycle sets the time again.
  if (!m_isShow || canUse || curTime <= 0.0f) return;
  curTime -= eng::Time::delta();
  if (curTime <= 0.0f) {
    curTime = 0.0f;
    canUse = true;
  }
}

void TipGuideInfo::Reset() {
  // Usable at once, without waiting for Time. The show count is kept, so the limit in IsCanReset
  // still holds.
  canUse = true;
  SetIsShow(true);
}

std::string TipGuideInfo::GetIconStr(bool isBtnIcon, int) const {
  return isBtnIcon ? std::string(UiSprites::TipGuide) : refTipGuide->IconStr;
}

void TipGuideInfo::Click() {
  // Both values are stored before the message goes out, because the handler reads them. The first
  // click makes the count 1 and requests a reset; the second makes it 2, sends nothing, and
  // IsCanReset then keeps the tip hidden.
  SetIsShow(false);
  SetShowCount(eng::addSaturated(m_showCount, 1));
  if (m_showCount == 1) Send::SendMsg(SendType::TryResetTipGuide);
}

TipNewsInfo::TipNewsInfo(TipNews& group, const RefTipNews& row) : tipNews(&group), refTipNews(&row) {
  Init(TipType::News);
  m_showCount = LocalSave::GetInt(GetSaveKey(SaveKeys::TipNews, row.Index), 0, 0, std::numeric_limits<int>::max());
  m_isShow = LocalSave::GetBool(GetSaveKey(SaveKeys::ShowTipNews, row.Index), true);
}

void TipNewsInfo::SetShowCount(int value) {
  m_showCount = value;
  LocalSave::SetInt(GetSaveKey(SaveKeys::TipNews, refTipNews->Index), value);
}
void TipNewsInfo::SetIsShow(bool value) {
  m_isShow = value;
  LocalSave::SetBool(GetSaveKey(SaveKeys::ShowTipNews, refTipNews->Index), value);
}
void TipNewsInfo::Recycle() { tipNews->ChangeShowCount(-1); }
void TipNewsInfo::Reset() {
  canUse = true;
  SetIsShow(true);
}
void TipNewsInfo::Click() {
  SetIsShow(false);
  SetShowCount(eng::addSaturated(m_showCount, 1));
  if (m_showCount == 1) Send::SendMsg(SendType::TryResetTipNew);
}

TipGiftInfo::TipGiftInfo(TipGift& group, const RefTipGift& row) : tipGift(&group), refTipGift(&row) {
  Init(TipType::Gift);
}

void TipGiftInfo::Recycle() {
  canUse = true;
  tipGift->ChangeShowCount(-1);
}

std::string TipGiftInfo::GetIconStr(bool, int factoryID) const {
  if (refTipGift->TipGiftType == TipGiftType::GoldProduct) {
    // An unknown factory id finds no row and falls through to the ordinary gift icon.
    const RefMap* map = RefMap::cacheMap.find(factoryID);
    if (map && map->FactoryType == FactoryType::IceCreamMachine) return std::string(UiSprites::TipTreasure);
  }
  return std::string(UiSprites::TipGift);
}

double TipGiftInfo::GetRewardCount() const {
  // Rolled anew on each call, so a caller that shows the amount and pays it later must keep the
  // value. With an income of 100 and n = 20, a chest is worth 6000 and cash about 600. The widened
  // 0.3f is slightly more than 0.3.
  const int n = ToolMgr::Instance().RangeWithMax(10, 29);
  const double k = refTipGift->TipGiftType == TipGiftType::GoldProduct ? 3.0 : static_cast<double>(0.3f);
  return FactoryMgr::Instance().FactorysPerSecondIncome * n * k;
}

// ---- Groups ---------------------------------------------------------------------------------------

void TipGroup::RandomTip() {
  std::vector<TipInfo*> candidates;
  for (const auto& info : infoList)
    if (info->canUse) candidates.push_back(info.get());
  if (candidates.empty()) return;
  TipInfo* tip = Pick(candidates);
  tip->Use();
  ChangeShowCount(1);
  Announce(*tip);
}

void TipGift::InitDic() {
  infoList.clear();
  for (const auto& entry : RefTipGift::cacheMap) infoList.push_back(std::make_unique<TipGiftInfo>(*this, entry.value));
  // The first chest waits the full 180 s; research takes effect once RandomGold has recomputed the
  // wait.
  goldTime = baseGoldTime;
  // The first gift comes 10 s later than the rest.
  giftTime = baseGiftTime + 10.0f;
}

void TipGift::m_Update() {
  // While the group is full, neither the gift nor the chest timer advances.
  if (curShowCount >= maxShowCount) return;
  const float dt = eng::Time::delta();
  curTime += dt;
  if (curTime >= giftTime) {
    curTime = 0.0f;
    giftTime = baseGiftTime;
    RandomTip();
  }
  curGoldTime += dt;
  if (curGoldTime >= goldTime) {
    curGoldTime = 0.0f;
    RandomGold();
  }
}

TipGiftInfo* TipGift::GetGiftTip(TipGiftType type) const {
  for (const auto& info : infoList) {
    auto* gift = static_cast<TipGiftInfo*>(info.get());
    if (gift->refTipGift->TipGiftType == type) return gift;
  }
  return nullptr;
}

void TipGift::RandomTip() {
  // With p at 1 the first draw asks for Cash. Later a draw of 0.4 still does, while 0.7 asks for a
  // None row; if the table has none, nothing appears and the next wait is already running.
  const float p = firstGift ? 1.0f : 0.5f;
  const float r = eng::gameRandom().value();
  TipGiftInfo* gift = GetGiftTip(r <= p ? TipGiftType::Cash : TipGiftType::None);
  if (!gift) return;
  // Cleared only after a tip was found, so a failed lookup keeps the first gift certain.
  firstGift = false;
  ChangeShowCount(1);
  Announce(*gift);
}

// Dividing by -0.02 multiplies by -50: a profit of 0.5 gives 180 - 25 = 155 s. The wait is
// computed when a chest falls due, so research done during a wait counts from the next one.
void TipGift::RandomGold() {
  // Gold-product research shortens the wait for a treasure chest by 50 s per whole bonus.
  goldTime = baseGoldTime + UpgradeMgr::Instance().GetProfit(ProfitType::GoldProduct) / -0.02f;
  if (TipGiftInfo* chest = GetGiftTip(TipGiftType::GoldProduct)) {
    ChangeShowCount(1);
    Announce(*chest);
  }
}

void TipGift::ChangeShowCount(int count) {
  curShowCount += count;
  // Filling the group restarts both waits, so a freed place is not taken at once. As m_Update
  // handles the gift first, a gift that fills the group also discards the time gathered for a
  // chest.
  if (curShowCount >= maxShowCount) {
    curTime = 0.0f;
    curGoldTime = 0.0f;
  }
}

void TipGuide::InitMsg() { m_msgs.Listen(this, {{SendType::TryResetTipGuide, &TipGuide::OnTryResetTipGuide}}); }

void TipGuide::InitDic() {
  infoList.clear();
  // Points into the list just cleared and would dangle if kept.
  lastGuideInfo = nullptr;
  for (const auto& entry : RefTipGuide::cacheMap)
    if (entry.value.TipGuideType != TipGuideType::Farm)
      infoList.push_back(std::make_unique<TipGuideInfo>(*this, entry.value));
}

bool TipGuide::IsCanShow() const {
  // Looks at the saved show flag, not at canUse, so it holds while tips are still counting down.
  // An empty list gives false.
  return std::any_of(infoList.begin(), infoList.end(), [](const auto& info) { return info->IsShowTip(); });
}

bool TipGuide::CheckCanUse(const TipGuideInfo& info) {
  switch (info.refTipGuide->TipGuideType) {
    case TipGuideType::Upgrade: {
      const FactoryInfo* factory = FactoryMgr::Instance().FindFactory(FactoryMgr::Instance().CurFactoryID());
      return factory && factory->GetCanUpgradeCount() > 0;
    }
    case TipGuideType::Research: return UpgradeMgr::Instance().GetCanUpgradeCount() > 0;
    case TipGuideType::Farm: return false;
    default: return true;
  }
}

void TipGuide::m_Update() {
  // Pauses the tips' own countdowns as well as the shared timer, without resetting either.
  if (curShowCount >= maxShowCount || !IsCanShow()) return;
  for (const auto& info : infoList) info->m_Update();
  curRandomTime += eng::Time::delta();
  if (curRandomTime < randomTime) return;
  // Restarted before the candidates are known, so a round without one costs another 120 s.
  curRandomTime = 0.0f;
  std::vector<TipGuideInfo*> candidates;
  for (const auto& info : infoList) {
    auto* guide = static_cast<TipGuideInfo*>(info.get());
    // The tip offered last is barred until a different one has been offered, even if it is the
    // only candidate.
    if (guide != lastGuideInfo && guide->canUse && CheckCanUse(*guide) && guide->IsShow()) candidates.push_back(guide);
  }
  if (candidates.empty()) return;
  lastGuideInfo = Pick(candidates);
  lastGuideInfo->Use();
}

void TipGuide::OnTryResetTipGuide(MsgArgs&) {
  // Waits until every tip is hidden, so the tips return together rather than one by one after each
  // click.
  if (IsCanShow()) return;
  for (const auto& info : infoList)
    if (info->IsCanReset()) info->Reset();
}

void TipNews::Init() {
  TipGroup::Init();
  // Replaces the default limit of two shown tips.
  maxShowCount = 1;
}
void TipNews::InitMsg() { m_msgs.Listen(this, {{SendType::TryResetTipNew, &TipNews::OnTryResetTipNew}}); }

void TipNews::InitDic() {
  infoList.clear();
  for (const auto& entry : RefTipNews::cacheMap) infoList.push_back(std::make_unique<TipNewsInfo>(*this, entry.value));
}

void TipNews::RandomTip() {
  std::vector<TipInfo*> candidates;
  // Stricter than the base version: a news tip must also still have its show flag. Its inherited
  // Use only clears canUse, so counting and announcing are done here.
  for (const auto& info : infoList)
    if (info->canUse && info->IsShowTip()) candidates.push_back(info.get());
  if (candidates.empty()) return;
  TipInfo* tip = Pick(candidates);
  tip->Use();
  ChangeShowCount(1);
  Announce(*tip);
}

void TipNews::OnTryResetTipNew(MsgArgs&) {
  // Same rule as for guide tips: one tip still on show blocks the reset of the others.
  if (std::any_of(infoList.begin(), infoList.end(), [](const auto& info) { return info->IsShowTip(); })) return;
  for (const auto& info : infoList)
    if (info->IsCanReset()) info->Reset();
}

// ---- TipMgr ---------------------------------------------------------------------------------------

void TipMgr::Init() {
  tipGift.Init();
  tipGuide.Init();
  tipNews.Init();
  InitMsg();
}

void TipMgr::Clear() {
  tipGift.Clear();
  tipGuide.Clear();
  tipNews.Clear();
  ClearMsg();
}

void TipMgr::InitMsg() {
  m_msgs.Listen(this, {
      {SendType::FloorUpgrade, &TipMgr::FloorUpgrade},
      {SendType::ResearchRefresh, &TipMgr::UpgradeRefresh},
  });
}
void TipMgr::ClearMsg() { m_msgs.Clear(); }

// Each group has its own count and limit, so two gift tips and two guide tips can be out at the
// same time.
void TipMgr::Update() {
  tipGift.m_Update();
  tipGuide.m_Update();
  tipNews.m_Update();
}
