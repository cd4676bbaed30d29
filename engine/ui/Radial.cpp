/*
 * Builds the vertices of three untextured graphics in the element's own space and sends each
 * corner through the node's mapping to the screen. Each draw method measures the rectangle, sets a
 * blended or opaque plain state, then pushes four vertices per quad whose alphas form the
 * gradient. The fieldsChanged methods compare the public fields with a mutable copy and update it,
 * so a direct write to a field is noticed without a setter. Loading only fills the fields and
 * leaves the noticing to that comparison.
 */
#include "engine/ui/Radial.h"

#include "engine/scene/JsonFields.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {

// Scales the alpha and keeps red, green and blue, so a fade to share 0 stays in the same hue on
// its way out.
Color withAlpha(Color c, float share) { return Color{c.r, c.g, c.b, c.a * share}; }

} // namespace

// ---- Rays -------------------------------------------------------------------------------------------

bool Rays::fieldsChanged() const {
  // Each field that draw reads must be in Look; one left out could change while the old quads stay
  // in use.
  const Look now{count, width, solid, softness};
  if (now == seen_) return false;
  seen_ = now;
  return true;
}

void Rays::draw(const DrawContext&, const DrawNode& node, Quads& out) const {
  const RectF& r = node.rect;
  // Half the shorter side: a 200 x 100 element gives a radius of 50.
  const float radius = std::min(r.w, r.h) / 2;
  // More rays than this would only blur into a disc; a template asking for millions draws no more.
  constexpr int kMostRays = 360;
  const int rays = std::min(count, kMostRays);
  // Written as !(radius > 0) so that a NaN radius is turned away along with zero and negative
  // ones.
  if (rays <= 0 || !(radius > 0)) return;
  const Color c = finalColor(node);
  out.state.material = UiMaterial::Plain;
  out.state.texture = 0;
  out.state.blended = true;
  const Vec2 centre(r.x + r.w / 2, r.y + r.h / 2);
  // Half the soft side lies inside the ray's nominal edge and half outside, so softness 2.8 moves
  // core and edge 1.4 each way.
  const float soft = std::max(softness, 0.0f) / 2;
  // Clamping keeps the three steps below in ascending order whatever was loaded.
  const float solidTo = std::clamp(solid, 0.0f, 1.0f) * radius;
  const std::array<Vec2, 4> noUv{};
  // Along each ray: the full-strength stretch, then the fade to the tip.
  const float steps[3] = {0.0f, solidTo, radius};
  const float strength[3] = {1.0f, 1.0f, 0.0f};
  for (int i = 0; i < rays; ++i) {
    // The first ray points straight up and the others follow counter-clockwise; 12 rays stand 30
    // degrees apart.
    const float angle = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(rays);
    const Vec2 along(std::cos(angle), std::sin(angle)), across(-along.y, along.x);
    // The point at distance d along the ray and o across it.
    const auto at = [&](float d, float o) { return centre + along * d + across * o; };
    for (int s = 0; s < 2; ++s) {
      const float d0 = steps[s], d1 = steps[s + 1];
      // A stretch without length is skipped: solid 0 leaves just the fade, solid 1 just the
      // full-strength part.
      if (d1 <= d0) continue;
      // A ray widens in proportion to the distance. With the defaults and radius 100, the half
      // width at the tip is 9.4, so the core reaches 8.0 and the edge 10.8. Near the centre the
      // core would go negative and cross over itself, hence the floor at 0.
      const float core0 = std::max(d0 * width - soft, 0.0f), core1 = std::max(d1 * width - soft, 0.0f);
      const float edge0 = d0 * width + soft, edge1 = d1 * width + soft;
      const Color a0 = withAlpha(c, strength[s]), a1 = withAlpha(c, strength[s + 1]);
      const Color clear0 = withAlpha(c, 0.0f), clear1 = clear0;
      const auto quad = [&](const std::array<Vec2, 4>& corners, const std::array<Color, 4>& colors) {
        // The offset is added before mapping because it is in the element's units, so it scales
        // and turns with the element.
        for (int k = 0; k < 4; ++k) out.vertices.push_back({node.mapping->map(corners[k] + node.offset), noUv[k], colors[k]});
      };
      quad({at(d0, -core0), at(d0, core0), at(d1, core1), at(d1, -core1)}, {a0, a0, a1, a1});
      // Each side fades from the core's strength to nothing across its soft edge.
      quad({at(d0, core0), at(d0, edge0), at(d1, edge1), at(d1, core1)}, {a0, clear0, clear1, a1});
      quad({at(d0, -edge0), at(d0, -core0), at(d1, -core1), at(d1, -edge1)}, {clear0, a0, a1, clear1});
    }
  }
}

void Rays::load(const Json& f) {
  Graphic::load(f);
  count = json::getInt(f, "count", count);
  width = json::getFloat(f, "width", width);
  solid = json::getFloat(f, "solid", solid);
  softness = json::getFloat(f, "softness", softness);
}

// ---- Glow -------------------------------------------------------------------------------------------

bool Glow::fieldsChanged() const {
  // seen_ starts at (-1, -1), which the default fields do not match, so the first call reports a
  // change.
  const Vec2 now(middle, middleStrength);
  if (now == seen_) return false;
  seen_ = now;
  return true;
}

void Glow::draw(const DrawContext&, const DrawNode& node, Quads& out) const {
  const RectF& r = node.rect;
  const float radius = std::min(r.w, r.h) / 2;
  if (radius <= 0) return;
  const Color c = finalColor(node);
  out.state.material = UiMaterial::Plain;
  out.state.texture = 0;
  out.state.blended = true;
  const Vec2 centre(r.x + r.w / 2, r.y + r.h / 2);
  // Enough sides that the edge, faded to nothing, shows no corners.
  constexpr int kSides = 32;
  // For radius 100 and middle 0.45 the rings lie at 0, 45 and 100.
  const float rings[3] = {0.0f, std::clamp(middle, 0.0f, 1.0f) * radius, radius};
  const Color strength[3] = {c, withAlpha(c, std::clamp(middleStrength, 0.0f, 1.0f)), withAlpha(c, 0.0f)};
  const std::array<Vec2, 4> noUv{};
  for (int i = 0; i < kSides; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSides;
    // Computed by the same formula as the next slice's a0, so neighbouring slices share their edge
    // without a gap.
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kSides;
    const Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    for (int ring = 0; ring < 2; ++ring) {
      // In the inner ring two corners fall on the centre, so that quad is really a triangle.
      const std::array<Vec2, 4> corners{centre + d0 * rings[ring], centre + d0 * rings[ring + 1],
                                        centre + d1 * rings[ring + 1], centre + d1 * rings[ring]};
      // Inner, outer, outer, inner: the same order as the corners above.
      const std::array<Color, 4> colors{strength[ring], strength[ring + 1], strength[ring + 1], strength[ring]};
      for (int k = 0; k < 4; ++k) out.vertices.push_back({node.mapping->map(corners[k] + node.offset), noUv[k], colors[k]});
    }
  }
}

void Glow::load(const Json& f) {
  Graphic::load(f);
  middle = json::getFloat(f, "middle", middle);
  middleStrength = json::getFloat(f, "middleStrength", middleStrength);
}

// ---- Vignette ---------------------------------------------------------------------------------------

bool Vignette::fieldsChanged() const {
  const Vec2 now(inner, radius);
  if (now == seen_) return false;
  seen_ = now;
  return true;
}

void Vignette::draw(const DrawContext&, const DrawNode& node, Quads& out) const {
  const RectF& r = node.rect;
  if (r.w <= 0 || r.h <= 0) return;
  const Color c = finalColor(node);
  out.state.material = UiMaterial::Plain;
  out.state.texture = 0;
  // Blending can be left off only when each vertex comes out at full alpha: an opaque colour, and
  // inner at 1 or more, which makes every share 1.
  out.state.blended = c.a < 1.0f || inner < 1.0f;
  // A grid fine enough that its straight-line steps stay within a shade of the smooth gradient.
  constexpr int kCells = 8;
  const auto share = [&](int i, int j) {
    // Measured in shares of the rectangle, so the gradient stretches to an ellipse on an oblong
    // element. With inner 0.4 and radius 0.72, the middle of a side (0.5 away) gets about 0.82 and
    // a corner (0.707 away) about 0.99.
    const Vec2 fromCentre(static_cast<float>(i) / kCells - 0.5f, static_cast<float>(j) / kCells - 0.5f);
    // A radius of zero or less counts as already reached everywhere, which also avoids the
    // division.
    const float t = radius > 0 ? std::min(glm::length(fromCentre) / radius, 1.0f) : 1.0f;
    return std::clamp(inner + (1.0f - inner) * t, 0.0f, 1.0f);
  };
  const auto point = [&](int i, int j) {
    return Vec2(r.x + r.w * static_cast<float>(i) / kCells, r.y + r.h * static_cast<float>(j) / kCells);
  };
  const std::array<Vec2, 4> noUv{};
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      const std::array<Vec2, 4> corners{point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j)};
      // Must list the grid points in the order of corners, or the shades land on the wrong
      // vertices.
      const std::array<float, 4> shares{share(i, j), share(i, j + 1), share(i + 1, j + 1), share(i + 1, j)};
      for (int k = 0; k < 4; ++k)
        out.vertices.push_back({node.mapping->map(corners[k] + node.offset), noUv[k], withAlpha(c, shares[k])});
    }
}

void Vignette::load(const Json& f) {
  Graphic::load(f);
  inner = json::getFloat(f, "inner", inner);
  radius = json::getFloat(f, "radius", radius);
}

} // namespace eng::ui
