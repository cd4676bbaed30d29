// The pointer raycaster of the window layers: of the graphics under the pointer it keeps only the one
// drawn last, so a touch reaches only the topmost element under the finger; a point off the screen
// touches nothing.
#pragma once

#include "engine/ui/Raycaster.h"

class VexaGraphicRaycaster final : public eng::ui::GraphicRaycaster {
public:
  VexaGraphicRaycaster() = default;
  VexaGraphicRaycaster(const VexaGraphicRaycaster& other) : eng::ui::GraphicRaycaster(other) {}

  void raycast(std::span<const eng::ui::RaycastCandidate> candidates, eng::Vec2 screen, int sortOrder,
               std::vector<eng::ui::RaycastResult>& results) const override;
};
