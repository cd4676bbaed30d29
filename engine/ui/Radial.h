// Radial graphics drawn as plain geometry, so that only the pixels they light are shaded and no texture
// is read: light rays turning behind a reward, a soft glow, and a shade whose opacity grows towards its
// edges.
#pragma once

#include "engine/ui/Graphic.h"

namespace eng::ui {

// Thin wedges from the element's centre out to the edge of its largest circle, each at full strength
// out to a share of the radius and fading to nothing at its tip, with soft sides.
class Rays final : public Graphic {
public:
  int count = 12;
  float width = 0.094f;    // half a ray's width at its tip, as a share of the radius
  float solid = 0.15f;     // the share of the radius at full strength before the fade begins
  float softness = 2.8f;   // the width of each ray's soft side, in the element's units
  void load(const Json& fields) override;

protected:
  void draw(const DrawContext& ctx, const DrawNode& node, Quads& out) const override;
  bool fieldsChanged() const override;

private:
  struct Look {
    int count;
    float width, solid, softness;
    friend bool operator==(const Look&, const Look&) = default;
  };
  mutable Look seen_{};
};

// A soft round light filling the element's largest circle: full at the centre, `middleStrength` at
// `middle` of the radius, nothing at the edge, fading evenly between.
class Glow final : public Graphic {
public:
  float middle = 0.45f;
  float middleStrength = 0.55f;
  void load(const Json& fields) override;

protected:
  void draw(const DrawContext& ctx, const DrawNode& node, Quads& out) const override;
  bool fieldsChanged() const override;

private:
  mutable Vec2 seen_{-1.0f};
};

// The element's rectangle in its colour, the colour's opacity scaled by inner at the centre and growing
// evenly to full at radius (a share of the rectangle's size, measured in each direction) and beyond.
class Vignette final : public Graphic {
public:
  float inner = 1.0f;
  float radius = 0.72f;
  void load(const Json& fields) override;

protected:
  void draw(const DrawContext& ctx, const DrawNode& node, Quads& out) const override;
  bool fieldsChanged() const override;

private:
  mutable Vec2 seen_{-1.0f};
};

} // namespace eng::ui
