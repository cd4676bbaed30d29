/*
 * Gathers quads into runs, so that neighbours with the same state share one entry, and computes
 * the rectangles that bound or clip them.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

namespace eng::ui {

RectF RectF::intersect(const RectF& a, const RectF& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not overlap give a size of zero, not a negative one.
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

RectF RectF::bounds(const std::array<Vec2, 4>& c) {
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void UiDrawList::add(const UiDraw& state, std::span<const UiVertex> quads) {
  const auto count = static_cast<std::uint32_t>(quads.size() / 4);
  if (count == 0) return;
  if (draws.empty() || !draws.back().sameState(state)) {
    UiDraw run = state;
    // Must be read before the vertices are appended: with 8 vertices stored, the new run starts at
    // quad 2.
    run.firstQuad = static_cast<std::uint32_t>(quadCount());
    run.quadCount = 0;
    draws.push_back(run);
  }
  draws.back().quadCount += count;
  vertices.insert(vertices.end(), quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(count) * 4);
}

} // namespace eng::ui
