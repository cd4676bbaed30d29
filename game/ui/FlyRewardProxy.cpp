/*
 * Flies a reward button across the screen while an offer stands, and opens the reward window when
 * it is clicked. A ShowFlyReward message leads to Show, which picks the reward, and Reset, which
 * flies the button in; RepeMove and WaitNextSwing then keep it swinging from side to side. Update
 * ends an unclaimed offer after REWARD_DISAPPEAR_TIME by flying the button out, and Hide withdraws
 * the offer. The tweens and the waiting routine belong together: StopAnim has to end them before
 * another flight takes over.
 */
#include "game/ui/FlyRewardProxy.h"

#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/features/FlyRewardOffer.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/FlyRewardWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <string_view>

FlyRewardProxy::FlyRewardProxy(eng::GameObject& go, eng::Component& runner)
    : itemGO(&go), Trans(&go.transform()), owner(&runner),
      btnReward(Util::GetChildControl<eng::ui::Button>(&go, "Button")) {
  // The same offset goes onto the start point, the current target and the candidate targets, so
  // RandomPos can go on comparing them for equality.
  spawnPos += offsetPos;
  repePos += offsetPos;
  for (eng::Vec3& pos : posList) pos += offsetPos;
  if (const eng::GameObject* fly = go.find("Button/fly"))
    for (eng::Transform* child : fly->transform().children()) rewardModelList.push_back(&child->gameObject());
  if (!btnReward) eng::log::error("FlyRewardProxy: no Button under Root/FlyReward; the flying reward never shows");
  else btnReward->gameObject().setActive(false);
}

void FlyRewardProxy::OnOpen() {
  if (!btnReward) return;
  btnReward->gameObject().setActive(false);
  const auto click = eng::ui::Delegate<void()>::bind(this, &FlyRewardProxy::OnBtnRewardClick);
  // Removing the handler before adding it leaves one registration even if OnOpen runs twice
  // without OnClose.
  btnReward->onClick.remove(click);
  btnReward->onClick.add(click);
  m_msgs.Listen(this, {{SendType::ShowFlyReward, &FlyRewardProxy::OnShowFlyReward}});
}

void FlyRewardProxy::OnClose() {
  m_msgs.Clear();
  if (!btnReward) return;
  btnReward->onClick.remove(eng::ui::Delegate<void()>::bind(this, &FlyRewardProxy::OnBtnRewardClick));
  // A standing offer would stop every later one: it goes with the window.
  if (IsShown()) Hide();
}

bool FlyRewardProxy::IsShown() const { return btnReward && btnReward->gameObject().activeSelf(); }

void FlyRewardProxy::Update() {
  // isRecycle lets the timeout fire once per offer; without it the flight out would be restarted
  // on each update.
  if (!IsShown() || isRecycle) return;
  if (eng::Time::time() - startTime < REWARD_DISAPPEAR_TIME) return;
  isRecycle = true;
  StopAnim();
  RecycleMove();
}

void FlyRewardProxy::OnShowFlyReward(MsgArgs&) {
  // Cleared for the new offer, or Update would ignore its timeout after an earlier one had flown
  // out.
  isRecycle = false;
  Show();
}

void FlyRewardProxy::Show() {
  const FactoryMgr& factories = FactoryMgr::Instance();
  // Written as a negated comparison so that a NaN income is turned away as well as zero and
  // negative ones.
  const double income = factories.FactorysPerSecondIncome;
  // No income, no reward: the offer has been withdrawn already, and the button stays hidden.
  if (!(income > 0.0)) return;
  if (!btnReward) {
    FlyRewardOffer::Instance().Hide();
    return;
  }
  // Rewards whose effect is already running are dropped. Coin is not dropped, so the list has at
  // least one entry to draw from.
  std::vector<FlyRewardType> candidates{FlyRewardType::Coin, FlyRewardType::Boost, FlyRewardType::AutoCollect};
  const auto drop = [&candidates](FlyRewardType type) { std::erase(candidates, type); };
  if (factories.AutoCollect) drop(FlyRewardType::AutoCollect);
  if (factories.BoostOpen) drop(FlyRewardType::Boost);
  curRewardType = candidates[static_cast<std::size_t>(ToolMgr::Instance().Range(0, static_cast<int>(candidates.size())))];
  std::string_view model;
  switch (curRewardType) {
    case FlyRewardType::Coin:
      reward = income * COIN_SECONDS;
      model = "Bonus_3";
      break;
    case FlyRewardType::AutoCollect:
      reward = 0.0;
      model = "Bonus_1";
      break;
    case FlyRewardType::Boost: model = "Bonus_2"; break;
  }
  for (eng::GameObject* m : rewardModelList) Util::SetExpandActive(m, m->name() == model);
  Util::SetExpandActive(&btnReward->gameObject(), true);
  Reset();
}

void FlyRewardProxy::Reset() {
  if (!btnReward) return;
  RandomPos();
  eng::Transform& button = btnReward->transform();
  button.setPosition(spawnPos);
  // The direction has to start at 1: the first RepeMove flips it to -1 and so sends the button to
  // the mirrored side.
  dir = 1;
  startTime = eng::Time::time();
  moveTW.kill();
  moveTW = eng::tw::moveWorld(button, repePos, ARRIVE_TIME)
               .ease(eng::tw::Ease::InOutQuad)
               .unscaled()
               .onComplete([this] { RepeMove(); });
}

// The current target is left out, so the next one differs from it; if no other position exists,
// the target stays as it is.
void FlyRewardProxy::RandomPos() {
  std::vector<eng::Vec3> others;
  for (const eng::Vec3& pos : posList)
    if (pos != repePos) others.push_back(pos);
  if (others.empty()) return;
  repePos = others[static_cast<std::size_t>(eng::cosmeticRandom().range(0, static_cast<int>(others.size())))];
}

// The flipped sign mirrors the target's x: a target x of 3 becomes -3 on the first swing, and on
// the next one the x of the newly drawn target is used unmirrored.
void FlyRewardProxy::RepeMove() {
  RandomPos();
  dir = -dir;
  repeTW.kill();
  MoveAlong({repePos.x * static_cast<float>(dir), repePos.y, repePos.z}, ANIM_TIME);
  if (waitRoutine) owner->stopRoutine(waitRoutine);
  waitRoutine = owner->startRoutine(WaitNextSwing(), "FlyRewardSwing");
}

eng::Routine FlyRewardProxy::WaitNextSwing() {
  // The wait covers the swing itself plus a pause, since it starts together with the flight.
  co_await eng::WaitSeconds{ANIM_TIME + WAIT_TIME};
  // The handle is cleared first, because RepeMove stops the routine in waitRoutine and would
  // otherwise stop the one it is being called from.
  waitRoutine = {};
  RepeMove();
}

// Leaves on the side given by the present direction. The offer is withdrawn when the flight ends,
// so the button can still be clicked on its way out.
void FlyRewardProxy::RecycleMove() {
  MoveAlong({spawnPos.x * static_cast<float>(dir), spawnPos.y, spawnPos.z}, ARRIVE_TIME);
  repeTW.onComplete([this] { Hide(); });
}

void FlyRewardProxy::MoveAlong(eng::Vec3 end, float duration) {
  eng::Transform& button = btnReward->transform();
  const std::vector<eng::Vec3> path = GetMovePath(button.position(), end, PATH_POINTS);
  repeTW = eng::tw::pathWorld(button, path, duration, eng::tw::PathType::CatmullRom)
               .ease(eng::tw::Ease::InOutQuad)
               .unscaled();
}

// With start x 0, end x 10 and count 5 the step is 2: the points lie at x 0, 2, 4 and 6, and the
// last, computed as 8, is replaced by end. The heights waver around 1.2 times the start's y, not
// around a line to the end's height.
std::vector<eng::Vec3> FlyRewardProxy::GetMovePath(eng::Vec3 start, eng::Vec3 end, int count) const {
  if (count <= 0) return {};
  std::vector<eng::Vec3> path(static_cast<std::size_t>(count));
  path[0] = {start.x, 1.2f * start.y, start.z};
  const float step = (end.x - start.x) / static_cast<float>(count);
  for (std::size_t i = 1; i < path.size(); ++i)
    path[i] = {path[i - 1].x + step, 1.2f * start.y + GetRamdomLength(static_cast<int>(i)), Z_POS};
  path.back() = end;
  return path;
}

// Odd points lie above the base height and even ones below it, which makes the path a wave.
float FlyRewardProxy::GetRamdomLength(int i) const {
  return i % 2 == 1 ? eng::cosmeticRandom().range(0.05f, 0.15f) : eng::cosmeticRandom().range(-0.15f, -0.05f);
}

void FlyRewardProxy::StopAnim() {
  moveTW.kill();
  repeTW.kill();
  if (waitRoutine) owner->stopRoutine(waitRoutine);
  waitRoutine = {};
}

void FlyRewardProxy::Hide() {
  FlyRewardOffer::Instance().Hide();
  StopAnim();
  if (btnReward) btnReward->gameObject().setActive(false);
}

void FlyRewardProxy::OnBtnRewardClick() {
  // Hiding first stops the flight and withdraws the offer before the window opens. Hide leaves
  // curRewardType and reward untouched, so they can still be handed over.
  Hide();
  if (FlyRewardWindow* window = FlyRewardWindow::Instance()) window->OpenWindow(curRewardType, reward);
}
