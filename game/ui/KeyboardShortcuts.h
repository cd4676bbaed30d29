// The keyboard: each shortcut presses the button it stands for (so it does exactly what the button does,
// and nothing while the button is hidden or covered) or scrolls the tower as a drag does.
//
//   Shortcut            a key, its name and what it does, as the settings window and the README list them
//   KeyboardShortcuts   runs the shortcut of each key pressed this frame while the HUD is open, on the
//                       Launch object
#pragma once

#include "engine/scene/Component.h"

#include <span>
#include <string_view>

struct Shortcut {
  int key;                // eng::key code
  std::string_view name;  // "Space", "Left", …
  std::string_view what;  // "collect", …
  void (*run)();          // null for a key the window itself answers (F11)
};

// Every shortcut, in the order they are listed.
std::span<const Shortcut> Shortcuts();

class KeyboardShortcuts final : public eng::Component {
protected:
  void onUpdate() override;
};
