// The camera of a window that shows 3D models among its interface (the new floor's ice cream): kept on the
// screen canvas the window lies in, so that a model placed in canvas units is drawn where the canvas would
// draw an element there, at the canvas's scale, whatever the screen's size. Its Camera draws only the
// interface layer, over the interface.
#pragma once

#include "engine/scene/Component.h"

class InterfaceModelCamera final : public eng::Component {
public:
  float distance = 20.0f;  // world units in front of the canvas plane

  void load(const eng::Json& fields) override;

protected:
  void onLateUpdate() override;
};
