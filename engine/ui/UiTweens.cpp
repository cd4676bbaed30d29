/*
 * Builds tweens for interface elements by pairing a getter and a setter for one property.
 * componentTween wraps the pair in callbacks for custom(): one records the starting value, one
 * writes the blend, one tells whether the component is still alive.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"

#include <memory>

namespace eng::tw {
namespace {

// A tween of a component's value, ending with the component.
template <class C, class V, class Get, class Set>
Tween componentTween(C& target, V to, float duration, Get get, Set set) {
  const WeakRef<C> ref(&target);
  // Shared because the callbacks hold separate copies of their captures: the first stores the
  // starting value and the second reads it. With 10 stored and 20 as the goal, p = 0.5 writes 15.
  auto from = std::make_shared<V>();
  return custom(
      &target.gameObject(), duration, [ref, from, get] { if (C* c = ref.get()) *from = get(*c); },
      [ref, from, to, set](float p) { if (C* c = ref.get()) set(*c, *from + (to - *from) * p); },
      [ref] { return ref.alive(); });
}

} // namespace

Tween anchorPos(ui::UiTransform& rect, Vec2 to, float duration) {
  return componentTween(rect, to, duration, [](ui::UiTransform& r) { return r.anchoredPosition(); },
                        [](ui::UiTransform& r, Vec2 v) { r.setAnchoredPosition(v); });
}

// Writes x alone, so y stays free for another tween.
Tween anchorPosX(ui::UiTransform& rect, float to, float duration) {
  return componentTween(rect, to, duration, [](ui::UiTransform& r) { return r.anchoredPosition().x; },
                        [](ui::UiTransform& r, float x) { r.setAnchoredX(x); });
}

Tween fade(ui::OpacityGroup& group, float to, float duration) {
  return componentTween(group, to, duration, [](ui::OpacityGroup& g) { return g.alpha; },
                        [](ui::OpacityGroup& g, float a) { g.alpha = a; });
}

Tween fade(ui::Graphic& graphic, float toAlpha, float duration) {
  return componentTween(graphic, toAlpha, duration, [](ui::Graphic& g) { return g.color().a; },
                        [](ui::Graphic& g, float a) { g.setAlpha(a); });
}

} // namespace eng::tw
