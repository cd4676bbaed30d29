/*
 * Carries one ice cream through its life as a state machine: built up on the turning product, slid
 * off, dropped, conveyed to the box and, when the box fills, hopped and flown to the big ice
 * cream. m_Update steps some states frame by frame while tweens drive the others, and a finished
 * leg starts the next through its Set method. The path field serves two legs, first the conveyor
 * and later the merge. ClearData ends the life from any state and hands the object back to its
 * floor, after which SetData starts a new one.
 */
#include "game/scene/IceCreamProxy.h"

#include "game/model/FactoryMgr.h"
#include "game/scene/BigIceCreamView.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorView.h"
#include "game/scene/IceCreamBoxView.h"
#include "game/scene/TransformHelper.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <span>

namespace {

using eng::Vec3;
namespace tw = eng::tw;

constexpr float kSlideLength = 0.7f;      // the slide off the machine, along -x
constexpr float kMaxDropSpeed = 10.0f;
constexpr float kReachDistance = 0.1f;    // a conveyor way point counts as reached
constexpr float kBoxScale = 0.7f;
constexpr float kHopSpeed = 4.0f;         // upward speed at each bounce of the first merge leg
constexpr float kLowHopSpeed = 2.0f;      // the same after it
constexpr float kLastLegReach = 0.4f;
constexpr float kFlightHeight = 1.0f;
constexpr float kScoopTime = 0.3f;
constexpr float kBoostScoopTime = 0.1f;

void SetShown(eng::GameObject* go, bool shown) {
  if (go) go->setActive(shown);
}

// Moves from towards to by at most maxStep.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  // A step that would reach or pass the target lands exactly on it, so a mover cannot swing to and
  // fro around it.
  return length <= maxStep || length == 0.0f ? to : from + d / length * maxStep;
}

// The index is 0-based: these are the third, fourth, seventh and eighth floors.
bool IsAnimatedMachine(int floorIndex) {
  return floorIndex == 2 || floorIndex == 3 || floorIndex == 6 || floorIndex == 7;
}

} // namespace

// A null anim marks an ice cream without an animated scoop, and the methods below branch on it.
IceCreamProxy::IceCreamProxy(eng::GameObject& item) : itemGO(&item) {
  addGO = item.find("add");
  iceCreamGO = item.find("iceCream/iceCream");
  animGO = item.find("iceCream_anim");
  anim = animGO ? animGO->getComponent<eng::anim::Animator>() : nullptr;
}

IceCreamProxy::~IceCreamProxy() { moveTW.kill(); }  // its completion points back here

// Frame-stepped states read this anew on each update, so a boost changes their pace midway; tweens
// take it once, when they start.
float IceCreamProxy::SpeedMul() { return FactoryMgr::Instance().GetBoostSpeedMul(); }

void IceCreamProxy::SetData(eng::Transform* parent, FactoryView* factory, FloorView* floor) {
  factoryView = factory;
  floorView = floor;
  // A copy, because SetToMergeBig later fills the same field with the big ice cream's way points.
  path.assign(factory->GetBottomPath().begin(), factory->GetBottomPath().end());
  rate = 0.0f;
  // All parts start hidden, since a reused object may still show those of its last life.
  SetShown(animGO, false);
  SetShown(addGO, false);
  SetShown(iceCreamGO, false);
  eng::Transform& t = itemGO->transform();
  t.setParent(parent, true);
  t.setLocalPosition(Vec3(0.0f));
  t.setLocalScale(Vec3(1.0f));
  state = IceCreamState::OnCircle;
  productIndex = floor->FloorIndex();
  itemGO->setActive(true);
}

// With an animator the animated scoop appears first and stands in for the plain one until
// AddIngredients or SetToTrans swaps them.
void IceCreamProxy::AddIceCream() {
  if (!anim) {
    SetShown(iceCreamGO, true);
    return;
  }
  anim->setSpeed(SpeedMul());
  animGO->setActive(true);
  anim->setEnabled(true);
  anim->rewind();
  if (animGO->activeInHierarchy()) anim->play("type_1_appear", 0, 0.0f);
}

void IceCreamProxy::AddIngredients() {
  SetShown(addGO, true);
  if (!anim) return;
  anim->setEnabled(false);
  animGO->setActive(false);
  SetShown(iceCreamGO, true);
}

void IceCreamProxy::IceCreamToBase(eng::Transform* baseTF) {
  if (!iceCreamGO || !baseTF) return;
  iceCreamGO->setActive(true);
  eng::Transform& scoop = iceCreamGO->transform();
  // The scoop jumps to the drop point in world space, then its local position and rotation run to
  // zero, so it settles onto the product even while that keeps turning.
  scoop.setPosition(baseTF->position());
  scoop.setRotation(baseTF->rotation());
  const float time = FactoryMgr::Instance().BoostOpen ? kBoostScoopTime : kScoopTime;
  tw::moveLocal(scoop, Vec3(0.0f), time);
  tw::rotateLocalTo(scoop, Vec3(0.0f), time);
}

void IceCreamProxy::m_Update() {
  if (state == IceCreamState::None) return;
  const float m = SpeedMul();
  const float dt = eng::Time::delta();
  switch (state) {
    case IceCreamState::OnCircle: StepOnCircle(); break;
    case IceCreamState::ToTrans: StepToTrans(dt, m); break;
    case IceCreamState::Droping: StepDroping(dt, m); break;
    case IceCreamState::OnBottom: StepOnBottom(dt, m); break;
    case IceCreamState::OnBottomTrans: StepOnBottomTrans(dt, m); break;
    case IceCreamState::ToMergeBig: StepToMergeBig(dt, m); break;
    case IceCreamState::None:
    case IceCreamState::ToBox:
    case IceCreamState::InBox:
    case IceCreamState::ToMerge: break;  // tweens, or at rest
  }
}

void IceCreamProxy::StepOnCircle() {
  // The animated machines turn the product under the scoop's drop point: the ice cream stays upright.
  if (IsAnimatedMachine(productIndex)) itemGO->transform().setRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void IceCreamProxy::SetToTrans() {
  // The parts are shown again here, so the product leaves the machine complete whichever steps ran
  // before.
  SetShown(addGO, true);
  SetShown(iceCreamGO, true);
  if (anim) {
    anim->setEnabled(false);
    animGO->setActive(false);
  }
  rate = 0.0f;
  // The parent changes before the local position is read, because the slide and the drop are both
  // computed in this root's space.
  itemGO->transform().setParent(factoryView->IceCreamRoot(), true);
  state = IceCreamState::ToTrans;
  transStartPos = itemGO->transform().localPosition();
  transTime = kSlideLength / transSpeed;
  transEndPos = transStartPos - Vec3(kSlideLength, 0.0f, 0.0f);
}

void IceCreamProxy::StepToTrans(float dt, float m) {
  rate += dt / transTime * m;
  // The clamp stops an overshoot: a rate of 0.95 plus 0.1 still ends exactly on the end point.
  itemGO->transform().setLocalPosition(transStartPos + (transEndPos - transStartPos) * std::clamp(rate, 0.0f, 1.0f));
  if (rate >= 1.0f) {
    rate = 1.0f;
    SetDroping();
  }
}

void IceCreamProxy::SetDroping() {
  dropSpeed = 0.0f;
  // The random braking spreads the landing points, so the ice creams do not all fall on one spot.
  xAcc = eng::cosmeticRandom().range(2.8f, 8.0f);
  state = IceCreamState::Droping;
  xSpeed = xSpeedMax;
  curPos = itemGO->transform().localPosition();
}

void IceCreamProxy::StepDroping(float dt, float m) {
  eng::Transform& t = itemGO->transform();
  // Sideways speed brakes to zero and never reverses, while the fall speeds up to at most 10 units
  // per second.
  xSpeed = std::max(xSpeed - xAcc * dt * m, 0.0f);
  curPos.x -= xSpeed * dt * m;
  dropSpeed = std::clamp(dropSpeed + acc * dt * m, 0.0f, kMaxDropSpeed);
  curPos.y -= dropSpeed * dt * m;
  t.setLocalPosition(curPos);
  if (curPos.y < landingY) {
    // A long frame can carry it below the belt, so the height is set back before the conveyor
    // offset is taken from it.
    curPos.y = landingY;
    t.setLocalPosition(curPos);
    TransformHelper::Pudding_Reverse_Effect(t, Vec3(1.0f), Vec3(0.9f), 0.2f);
    SetOnBottom();
  }
}

void IceCreamProxy::SetOnBottom() {
  state = IceCreamState::OnBottom;
  // Way point 0 only serves as the reference for the offset; the first target is way point 1.
  pathIndex = 1;
  if (path.size() < 2) {
    // A factory without a conveyor: the ice cream crosses to the box from where it landed.
    static bool logged = false;
    if (!logged) eng::log::error("IceCreamProxy: the factory's BottomPath needs at least two way points");
    logged = true;
    SetOnBottomTrans();
    return;
  }
  // The landing offset is kept for the whole conveyor: one that lands 0.2 beside the first way
  // point passes the others 0.2 beside them too.
  pathOffset = itemGO->transform().position() - path[0];
  bottomTarget = path[1] + pathOffset;
}

void IceCreamProxy::StepOnBottom(float dt, float m) {
  eng::Transform& t = itemGO->transform();
  const Vec3 pos = MoveTowards(t.position(), bottomTarget, bottomSpeed * dt * m);
  t.setPosition(pos);
  // With three way points pathIndex runs 1, 2, 3, and 3 ends the conveyor.
  if (glm::length(bottomTarget - pos) >= kReachDistance) return;
  ++pathIndex;
  if (pathIndex < static_cast<int>(path.size())) bottomTarget = path[static_cast<std::size_t>(pathIndex)] + pathOffset;
  else SetOnBottomTrans();
}

void IceCreamProxy::SetOnBottomTrans() {
  state = IceCreamState::OnBottomTrans;
  zSpeed = eng::cosmeticRandom().range(4.0f, 8.5f);
}

void IceCreamProxy::StepOnBottomTrans(float dt, float m) {
  eng::Transform& t = itemGO->transform();
  Vec3 pos = t.localPosition();
  pos.x += bottomXTransSpeed * dt * m;
  // The z speed fades to zero while x keeps its pace, which bends the crossing into a curve;
  // passing endX alone ends it.
  zSpeed = std::max(zSpeed - bottomZAcc * dt * m, 0.0f);
  pos.z -= zSpeed * dt * m;
  t.setLocalPosition(pos);
  if (pos.x > endX) SetToBox();
}

void IceCreamProxy::SetToBox() {
  state = IceCreamState::ToBox;
  IceCreamBoxView* box = factoryView->BoxView();
  if (!box) {
    ClearData();
    return;
  }
  // The slot is read before AddIceCream, which moves the box on to the next one.
  boxPos = box->GetIceCreamPutPos();
  box->AddIceCream(this);  // a box that is now full sends this one on at once
  eng::Transform& t = itemGO->transform();
  const float duration = glm::length(boxPos - t.position()) / toBoxSpeed / SpeedMul();
  tw::scale(t, kBoxScale, duration);
  // If this one filled the box, AddIceCream has already sent it on, and a flight to the slot would
  // fight the merge.
  if (state != IceCreamState::ToBox) return;
  moveTW = tw::moveWorld(t, boxPos, duration).ease(tw::Ease::InSine).onComplete([this] {
    state = IceCreamState::InBox;
    TransformHelper::PuddingEffect(itemGO->transform(), Vec3(kBoxScale), Vec3(0.25f), 0.3f);
  });
}

void IceCreamProxy::SetToMergeBig(float delay) {
  // A box flight still running would set the state back to InBox when it completes, and the merge
  // would stall.
  StopMove();
  state = IceCreamState::ToMergeBig;
  BigIceCreamView* big = factoryView->BigIceView();
  if (!big) {
    ClearData();
    return;
  }
  big->AddIceCream(this);
  path.assign(big->GetPath().begin(), big->GetPath().end());
  pathIndex = 0;
  const Vec3 world = itemGO->transform().position();
  curPos = world;
  delayTime = delay;
  delayTimer = 0.0f;
  isStartMerge = false;
  if (path.empty()) {
    static bool logged = false;
    if (!logged) eng::log::error("IceCreamProxy: the big ice cream's PathRoot has no way point");
    logged = true;
    mergeTarget = world;
    yPos = yBasePos = world.y;
  } else {
    const Vec3& p0 = path[0];
    // It keeps its x and picks a z from 0.5 before to 1.0 past the first way point, so the ice
    // creams do not follow in single file.
    mergeTarget = Vec3(world.x, p0.y, p0.z + eng::cosmeticRandom().range(-0.5f, 1.0f));
    yPos = yBasePos = p0.y;
  }
  jumpMaxSpeed = jumpSpeed = kHopSpeed;
  checkDis = kReachDistance;
}

void IceCreamProxy::StepToMergeBig(float dt, float m) {
  if (!isStartMerge) {
    // The boost shortens the wait too: a delay of 3.9 takes 1.95 seconds at a multiplier of 2.
    delayTimer += dt * m;
    if (delayTimer >= delayTime) isStartMerge = true;
    return;
  }
  // Travel and hop are computed apart: curPos heads for the target, yPos bounces on yBasePos, and
  // the shown position joins them.
  curPos = MoveTowards(curPos, mergeTarget, mergeSpeed * dt * m);
  jumpSpeed += g * dt * m;
  yPos += jumpSpeed * dt * m;
  if (yPos <= yBasePos) jumpSpeed = jumpMaxSpeed;
  if (glm::length(curPos - mergeTarget) < checkDis) {
    const int count = static_cast<int>(path.size());
    // The index stops at the count because an ice cream that has arrived in mid-hop comes through
    // here each frame until it touches down, and only then takes off.
    pathIndex = std::min(pathIndex + 1, count);
    if (pathIndex >= count && yPos <= yBasePos) {
      SetToMerge();  // takes off from where it was last shown
      return;
    }
    if (pathIndex == 2) {
      checkDis = kLastLegReach;
      mergeTarget = path[2] + pathOffset;
    } else if (pathIndex == 1) {
      jumpMaxSpeed = kLowHopSpeed;
      // The offset is taken afresh where the first leg ended, so each ice cream keeps its own lane
      // on the later legs.
      pathOffset = curPos - path[0];
      mergeTarget = path[1] + pathOffset;
    }
  }
  itemGO->transform().setPosition(Vec3(curPos.x, yPos, curPos.z));
}

void IceCreamProxy::SetToMerge() {
  state = IceCreamState::ToMerge;
  BigIceCreamView* big = factoryView->BigIceView();
  eng::Transform& t = itemGO->transform();
  const Vec3 start = t.position();
  const Vec3 end = big->GetMergePos();
  toMergePath = TransformHelper::GetBezierPath(start, end, kFlightHeight, true);
  // Half a second per unit of straight distance: 4 units take 2 seconds, or 1 at a multiplier of
  // 2.
  const float duration = glm::length(end - start) * 0.5f / SpeedMul();
  // The path tween starts from where the object is, which is the first point.
  const std::span<const Vec3> ahead = std::span<const Vec3>(toMergePath).subspan(1);
  moveTW = tw::pathWorld(t, ahead, duration, tw::PathType::CatmullRom, 10).ease(tw::Ease::Linear).onComplete([this, big] {
    ClearData();
    big->IceCreamMerge();
  });
}

void IceCreamProxy::CollectClear() {
  // Ice creams still on the machine or the conveyor carry on, and a free one is left alone, so it
  // is not recycled twice.
  switch (state) {
    case IceCreamState::ToBox:
    case IceCreamState::InBox:
    case IceCreamState::ToMergeBig:
    case IceCreamState::ToMerge: ClearData(); break;
    default: break;
  }
}

void IceCreamProxy::Play() {
  moveTW.play();
  itemGO->setActive(true);
}

void IceCreamProxy::Stop() {
  // The paused tween keeps its progress, so Play resumes the flight where it stopped.
  moveTW.pause();
  itemGO->setActive(false);
}

void IceCreamProxy::StopMove() {
  moveTW.kill();
  moveTW = {};
}

void IceCreamProxy::ClearData() {
  StopMove();
  // The shrink into the box, the squashes and the scoop's hand-over end with the life they belong to.
  tw::killTweensOf(*itemGO);
  // The scoop is an object of its own, so its tweens are ended separately.
  if (iceCreamGO) tw::killTweensOf(*iceCreamGO);
  state = IceCreamState::None;
  itemGO->transform().setParent(nullptr, true);
  itemGO->setActive(false);
  if (floorView) floorView->RecycleIceCream(this);
  // Undoes the shrink to 0.7 from the box.
  itemGO->transform().setLocalScale(Vec3(1.0f));
}
