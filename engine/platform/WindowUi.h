// The UI toolkit in a real window: text measured with the window's font, sprites looked up in the real
// atlases, the window's pointer fed to the UI each frame, the screen size and the main camera (for world
// canvases) followed as they change, and each frame's draw list handed to the GL renderer.
#pragma once

namespace eng {

class App;
class SdlPlatform;

// For an app on a window, in place of Input::install and ui::install (it adds both, in the order that
// lets every frame's pointer events reach the UI in that same frame). Call it once per app.
void installWindowUi(App& app, SdlPlatform& window);

} // namespace eng
