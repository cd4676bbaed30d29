// The small motions the factory scene shares: the three-point flight path, the squash-and-stretch of
// landings and merges, and a random point on a ring (cosmetic randomness only).
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <array>

namespace eng {
class Transform;
}

namespace TransformHelper {

// [start, mid, end]: mid halfway in x and z, hight above the start (startBase) or above the end.
std::array<eng::Vec3, 3> GetBezierPath(eng::Vec3 startPos, eng::Vec3 endPos, float hight, bool startBase);
// Scale set to startScale, then stretch up, squash and settle at originScale in three 0.15 s steps.
// Earlier tweens on the object are not stopped.
eng::tw::Tween PuddingEffect(eng::Transform& tf, eng::Vec3 originScale, eng::Vec3 startScale, float degree);
// Scale set to startScale, then squash, stretch and settle at originScale (0.1 s, 0.13 s, 0.13 s).
eng::tw::Tween Pudding_Reverse_Effect(eng::Transform& tf, eng::Vec3 originScale, eng::Vec3 startScale,
                                      float degree);
// basePos + (0, 0, r) turned about the vertical axis by a random angle, r random in [minOffset, maxOffset).
eng::Vec3 GetRandomCirclePos(eng::Vec3 basePos, float minOffset, float maxOffset);

} // namespace TransformHelper
