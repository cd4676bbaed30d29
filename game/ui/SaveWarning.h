// A red strip across the top of the screen while progress is not reaching the save file (a full or failing
// disk, a save another program holds, a read-only save), saying why. It follows the store every frame, so it
// goes away by itself once a commit lands again.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace eng {
class GameObject;
} // namespace eng

namespace eng::ui {
class Text;
} // namespace eng::ui

class SaveWarning : public eng::Component {
public:
  SaveWarning() = default;
  SaveWarning(const SaveWarning& other) : eng::Component(other) {}

protected:
  void onCreate() override;  // builds its own canvas, strip and text
  void onUpdate() override;

private:
  eng::GameObject* strip = nullptr;
  eng::ui::Text* label = nullptr;
  std::string shownProblem;
};
