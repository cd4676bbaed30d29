// The render layers of the game's objects. Models shown inside windows live on the interface layer, which
// only the windows' own cameras draw: the scene's cameras leave it out.
#pragma once

namespace RenderLayers {

inline constexpr int UI = 5;

} // namespace RenderLayers
