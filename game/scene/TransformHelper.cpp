/*
 * Computes flight points, scale tweens and random ring positions without keeping any state. Both
 * pudding effects only choose three shapes and durations, then hand them to one shared builder.
 */
#include "game/scene/TransformHelper.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace TransformHelper {
namespace {

using eng::Vec3;
namespace tw = eng::tw;

// Start scale at once, then three in-sine scale steps through the two given shapes back to the origin.
tw::Tween ScaleSteps(eng::Transform& tf, Vec3 startScale, std::array<Vec3, 3> targets, std::array<float, 3> times) {
  // Set outside the sequence, so the object has this shape before the first step runs.
  tf.setLocalScale(startScale);
  tw::Sequence sequence = tw::sequence(&tf.gameObject());
  for (std::size_t i = 0; i < targets.size(); ++i)
    sequence.append(tw::scale(tf, targets[i], times[i]).ease(tw::Ease::InSine));
  return sequence.handle();
}

} // namespace

std::array<Vec3, 3> GetBezierPath(Vec3 startPos, Vec3 endPos, float hight, bool startBase) {
  // With start y 1, end y 3 and hight 2, mid.y is 3 when startBase is true and 5 when it is false.
  const Vec3 mid((startPos.x + endPos.x) / 2.0f, (startBase ? startPos.y : endPos.y) + hight,
                 (startPos.z + endPos.z) / 2.0f);
  return {startPos, mid, endPos};
}

tw::Tween PuddingEffect(eng::Transform& tf, Vec3 originScale, Vec3 startScale, float degree) {
  const Vec3& o = originScale;
  const float d = degree;
  // For scale 1 and degree 0.2: (0.8, 1.2, 0.8), then (1.1, 0.9, 1.1), then 1; the halved second
  // swing lets the motion die down.
  return ScaleSteps(tf, startScale,
                    {Vec3(o.x - d, o.y + d, o.z - d), Vec3(o.x + d / 2, o.y - d / 2, o.z + d / 2), o},
                    {0.15f, 0.15f, 0.15f});
}

tw::Tween Pudding_Reverse_Effect(eng::Transform& tf, Vec3 originScale, Vec3 startScale, float degree) {
  const Vec3& o = originScale;
  const float d = degree;
  return ScaleSteps(tf, startScale,
                    {Vec3(o.x + d, o.y - d, o.z + d), Vec3(o.x - d / 2, o.y + d / 2, o.z - d / 2), o},
                    {0.1f, 0.13f, 0.13f});
}

Vec3 GetRandomCirclePos(Vec3 basePos, float minOffset, float maxOffset) {
  eng::Random& random = eng::cosmeticRandom();
  const float r = random.range(minOffset, maxOffset);
  const float a = random.range(0.0f, 360.0f);
  // The turn is about y, so the result keeps basePos.y.
  return basePos + eng::quatFromEuler(Vec3(0.0f, a, 0.0f)) * Vec3(0.0f, 0.0f, r);
}

} // namespace TransformHelper
