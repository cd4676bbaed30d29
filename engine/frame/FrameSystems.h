// The one builder of an app's frame systems. By phase of the frame, in this order:
//   Input    the platform's input queue; in a window, its pointer fed to the interface; the interface's
//            pointer dispatch
//   Animate  tweens, animators, particles
//   Render   in a window, the interface's draw list, drawn by the GL renderer (headless, nothing draws it)
// In a window the interface also measures text with the window's font, looks sprites up in the real atlases
// and follows the window's size and the main camera (for world canvases); headless it keeps its stand-ins.
// The game, the tools and every test that builds an app build it here, so that tweens, animators and
// particles run in each of them as they do in the game.
#pragma once

namespace eng {

class App;

// Call it once per app, before adding systems of one's own.
void buildFrameSystems(App& app);

} // namespace eng
