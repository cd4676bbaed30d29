/*
 * Instantiates a panel from its template and wires the parts it finds by name: click listeners,
 * the rows of the list and an endless bar tween. A part that is not found is left unwired and the
 * rest still works. What must outlast the call, the running fade and the press counts, is held by
 * shared pointers captured in the listeners.
 */
#include "engine/ui/EngineDemo.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Widgets.h"

#include <memory>
#include <string>

namespace eng::ui {
namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr int kRows = 100;

void setLabel(GameObject& go, std::string text) {
  if (Text* label = go.findComponent<Text>("Label")) label->setText(std::move(text));
}

void wireWindowToggle(GameObject& root) {
  Button* toggle = root.findComponent<Button>("Toggle");
  GameObject* window = root.find("Window");
  OpacityGroup* group = window ? window->getComponent<OpacityGroup>() : nullptr;
  if (!toggle || !group) return;
  // Shared between clicks, so that one click can stop the fade an earlier one started. The empty
  // handle makes the first kill() do nothing.
  auto running = std::make_shared<tw::Tween>();
  toggle->onClick.add([window, group, running] {
    running->kill();  // a new fade starts from wherever the last one stopped
    // The present opacity decides: a click during a fade turns to fading out at 0.7 and to fading
    // in at 0.3.
    if (window->activeSelf() && group->alpha > 0.5f) {
      *running = tw::fade(*group, 0.0f, kFadeSeconds).unscaled().onComplete([window] { window->setActive(false); });
    } else {
      window->setActive(true);
      *running = tw::fade(*group, 1.0f, kFadeSeconds).unscaled();
    }
  });
}

void wireButtons(GameObject& root) {
  Text* status = root.findComponent<Text>("Window/Status");
  GameObject* grid = root.find("Window/Grid");
  if (!grid) return;
  int number = 0;
  for (Transform* child : grid->transform().children()) {
    Button* button = child->gameObject().getComponent<Button>();
    if (!button) continue;
    ++number;
    setLabel(child->gameObject(), std::to_string(number));
    // On the heap because Event::invoke() runs copies of its listeners; a count stored inside the
    // listener would be raised in the copy and lost.
    auto presses = std::make_shared<int>(0);
    button->onClick.add([status, number, presses] {
      ++*presses;
      if (status) status->setText("Button " + std::to_string(number) + " clicked " + std::to_string(*presses) + "x");
    });
  }
}

} // namespace

GameObject* openEngineDemo() {
  const auto tpl = Template::load("ui/EngineDemo");
  if (!tpl) {
    log::error("the engine demo template ui/EngineDemo is missing");
    return nullptr;
  }
  GameObject& root = GameObject::instantiate(*tpl->root());
  root.setName("EngineDemo");
  wireWindowToggle(root);
  wireButtons(root);
  if (RecyclingList* list = root.findComponent<RecyclingList>("Window/List")) {
    list->setFill([](GameObject& cell, int row) { setLabel(cell, "Row " + std::to_string(row)); });
    list->setCount(kRows);
  }
  // The fill's object is passed as owner, so the tween ends with it and the captured pointer is
  // not used afterwards.
  if (Image* fill = root.findComponent<Image>("Window/Bar/Fill"))
    tw::value(0.0f, 1.0f, 2.0f, [fill](float v) { fill->setFillAmount(v); }, &fill->gameObject())
        .ease(tw::Ease::InOutSine)
        .loops(-1, tw::LoopType::Yoyo);
  return &root;
}

} // namespace eng::ui
