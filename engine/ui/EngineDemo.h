// The toolkit's demo panel, built from the template "ui/EngineDemo": a window with a grid of buttons, a
// scrolling list of a hundred rows, a filled bar that sweeps back and forth and a spark emitter, with a
// button above it that fades the window out and in. For trying the interface by hand.
#pragma once

namespace eng {
class GameObject;
}

namespace eng::ui {

// The panel's root, or null (logged) when its template is missing. Needs registerComponents() first.
GameObject* openEngineDemo();

} // namespace eng::ui
