/*
 * Flies one piece out of a bursting big ice cream. SetBurst resets the reused piece and starts its
 * delay, which onUpdate counts down before calling Burst. A tween then carries it along an arc to
 * a random spot nearby, and its completion hands over to the hops that onUpdate drives along x
 * until the piece passes OUT_X and is recycled.
 */
#include "game/scene/BurstIceCream.h"

#include "game/core/ObjectPool.h"
#include "game/scene/TransformHelper.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

#include <span>

namespace {

using eng::Vec3;
namespace tw = eng::tw;

constexpr float kPieceScale = 0.7f;

} // namespace

void BurstIceCream::SetBurst(eng::GameObject* bigIce, BurstCallBack callback, float delayTime, bool last) {
  bigIceGO = bigIce;
  burstCallBack = std::move(callback);
  isLast = last;
  transform().setLocalScale(Vec3(kPieceScale));
  // Stored now, because the big ice cream may be back in the pool before this delay ends.
  burstCenter = bigIce ? bigIce->transform().position() : transform().position();
  isBurst = false;
  state = BurstIceCreamState::Burst;
  burstTime = delayTime;
  burstTimer = 0.0f;
}

void BurstIceCream::onUpdate() {
  if (state == BurstIceCreamState::ToOut) {
    ToOutUpdate();
    return;
  }
  if (state != BurstIceCreamState::Burst || isBurst) return;
  burstTimer += eng::Time::delta();
  if (burstTimer >= burstTime) {
    burstTimer = 0.0f;
    Burst(1.0f);
  }
}

void BurstIceCream::Burst(float speedMul) {
  // The state stays Burst during the arc, so this flag is what stops onUpdate from bursting again.
  isBurst = true;
  if (burstCallBack) burstCallBack(bigIceGO, isLast);
  eng::Random& random = eng::cosmeticRandom();
  const Vec3 start = burstCenter + Vec3(0.0f, random.range(0.0f, 0.5f), 0.0f);
  const Vec3 end = TransformHelper::GetRandomCirclePos(burstCenter, 0.2f, 1.2f);
  transform().setPosition(start);
  const float h = random.range(1.0f, 2.0f);
  burstPath = TransformHelper::GetBezierPath(start, end, h, true);
  // A height of 1 and a distance of 1 take 0.5 seconds at normal speed.
  const float duration = (h + glm::length(end - start)) * 0.25f / speedMul;
  // The path tween starts from where the piece is, which is the first point.
  tw::pathWorld(transform(), std::span<const Vec3>(burstPath).subspan(1), duration, tw::PathType::Linear, 10)
      .ease(tw::Ease::Linear)
      .onComplete([this] {
        TransformHelper::PuddingEffect(transform(), Vec3(kPieceScale), Vec3(0.4f), 0.3f);
        SetToOut();
      });
}

void BurstIceCream::SetToOut() {
  state = BurstIceCreamState::ToOut;
  jumpSpeed = jumpMaxSpeed;
  curPos = transform().position();
  yPos = yBasePos = curPos.y;
}

void BurstIceCream::ToOutUpdate() {
  const float dt = eng::Time::delta();
  curPos.x += speed * dt;
  jumpSpeed += g * dt;
  yPos += jumpSpeed * dt;
  // Back at the starting height, the upward speed is restored and the next hop begins.
  if (yPos <= yBasePos) jumpSpeed = jumpMaxSpeed;
  if (curPos.x > OUT_X) {
    Clear();
    return;
  }
  transform().setPosition(Vec3(curPos.x, yPos, curPos.z));
}

void BurstIceCream::Clear() {
  state = BurstIceCreamState::None;
  // An arc left running would call SetToOut on the piece's next flight.
  tw::killTweensOf(gameObject());
  bigIceGO = nullptr;
  burstCallBack = nullptr;
  ObjectPool::Instance().Recycle(&gameObject(), true);
  transform().setLocalScale(Vec3(1.0f));
}
