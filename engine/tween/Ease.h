// Easing curves for tweens: progress in [0, 1] to eased progress.
#pragma once

namespace eng::tw {

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad };

// What a tween uses when its caller names no curve. Kept in one place so a visual check can change it.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluate(Ease ease, float t);

} // namespace eng::tw
