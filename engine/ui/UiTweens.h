// Tweens of interface elements: anchored position, group opacity and graphic alpha.
#pragma once

#include "engine/tween/Tween.h"

namespace eng::ui {
class Graphic;
class OpacityGroup;
class UiTransform;
}

namespace eng::tw {

Tween anchorPos(ui::UiTransform& rect, Vec2 to, float duration);
Tween anchorPosX(ui::UiTransform& rect, float to, float duration);
Tween fade(ui::OpacityGroup& group, float to, float duration);
Tween fade(ui::Graphic& graphic, float toAlpha, float duration);

} // namespace eng::tw
