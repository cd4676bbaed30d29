/*
 * Picks at most one hit from the candidates and appends it to results. A candidate competes only
 * when it is a touchable raycast target that contains the point.
 */
#include "game/ui/VexaGraphicRaycaster.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

void VexaGraphicRaycaster::raycast(std::span<const eng::ui::RaycastCandidate> candidates, eng::Vec2 screen,
                                   int sortOrder, std::vector<eng::ui::RaycastResult>& results) const {
  const eng::Vec2 size = eng::ui::screenSize();
  // The edges count as inside: with a width of 1080, x = 1080 still passes.
  if (screen.x < 0.0f || screen.y < 0.0f || screen.x > size.x || screen.y > size.y) return;  // off the screen
  const eng::ui::RaycastCandidate* top = nullptr;
  for (const eng::ui::RaycastCandidate& c : candidates) {
    const int depth = c.graphic->depth();
    if (depth == -1 || !c.graphic->raycastTarget || !c.touchable || !c.contains(screen)) continue;
    // ties keep the first found
    if (!top || depth > top->graphic->depth()) top = &c;
  }
  // Without a hit, results keeps what it already held.
  if (top) results.push_back({top->object, top->graphic->depth(), screen, sortOrder});
}
