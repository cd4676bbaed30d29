/*
 * Runs a coin icon through two tweens that share one handle: a burst to a random point on a
 * circle, then a flight to the target, whose completion recycles the object. SetData goes before
 * Spawn, as it finds the image and activates the object.
 */
#include "game/scene/FxCoinProxy.h"

#include "game/core/ObjectPool.h"
#include "game/core/Util.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

#include <cmath>

void FxCoinProxy::SetData(std::string_view iconStr) {
  imgCoin = gameObject().findComponent<eng::ui::Image>("imgIcon");
  Util::SetSprite(imgCoin, iconStr, "UI", false);
  canCollect = false;
  gameObject().setActive(true);
}

void FxCoinProxy::Spawn(eng::Vec3 spawn, eng::Vec3 target, float radius, float size) {
  eng::Transform& t = transform();
  t.setPosition(spawn);
  spawnPos = spawn;
  targetPos = target;
  t.setLocalScale({size, size, size});
  // Where a coin bursts to is cosmetic: it must not move the game's own draws.
  const float a = static_cast<float>(eng::cosmeticRandom().rangeInclusive(0, 360)) * eng::kDegToRad;
  // Angle 0 bursts straight up and 90 towards -x, in the spawn point's z plane.
  flyPos = spawnPos + radius * eng::Vec3(-std::sin(a), std::cos(a), 0.0f);
  tweener.kill();
  tweener = eng::tw::moveWorld(t, flyPos, glm::distance(spawnPos, flyPos) * BURST_SECONDS_PER_UNIT).onComplete([this] {
    canCollect = true;
    Collect();
  });
}

void FxCoinProxy::Collect() {
  // A pointer that enters during the burst or the flight finds the flag false, so it neither cuts
  // the burst short nor restarts the flight.
  if (!canCollect) return;
  canCollect = false;
  tweener.kill();
  const float seconds = glm::distance(transform().position(), targetPos) / SPEED;
  tweener = eng::tw::moveWorld(transform(), targetPos, seconds).onComplete([this] { ClearData(); });
}

void FxCoinProxy::onPointerEnter(eng::ui::PointerEvent&) { Collect(); }

void FxCoinProxy::ClearData() {
  tweener.kill();
  ObjectPool::Instance().Recycle(&gameObject(), false);
}
