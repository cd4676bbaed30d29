/*
 * Builds the strip on its own canvas once, then compares the store's problem text with the last
 * one shown and touches the interface only when they differ. An empty text means no problem and
 * hides the strip. onCreate has to run before onUpdate, which uses strip and label without a null
 * test.
 */
#include "game/ui/SaveWarning.h"

#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"

namespace {

// Above every window, and thin enough to leave the top panel readable beneath it.
constexpr int kSortOrder = 30000;
constexpr float kStripHeight = 64.0f;

} // namespace

void SaveWarning::onCreate() {
  eng::GameObject& root = gameObject();
  root.addComponent<eng::ui::Canvas>().sortOrder = kSortOrder;
  root.addComponent<eng::ui::ScreenScaler>().matchWidthOrHeight = 0.5f;

  strip = &eng::GameObject::create("Strip", &root.transform());
  auto& stripRect = strip->addComponent<eng::ui::UiTransform>();
  // Both anchors lie on the top edge and so does the pivot, so the strip spans the full width and
  // hangs down from there; the size delta adds 0 to the width and gives the height.
  stripRect.anchorMin = {0.0f, 1.0f};
  stripRect.anchorMax = {1.0f, 1.0f};
  stripRect.pivot = {0.5f, 1.0f};
  stripRect.setSizeDelta({0.0f, kStripHeight});
  // The strip only informs: touches go through to the interface beneath.
  auto& background = strip->addComponent<eng::ui::Image>();
  background.setColor({0.72f, 0.1f, 0.08f, 0.92f});
  background.raycastTarget = false;

  eng::GameObject& text = eng::GameObject::create("Text", &strip->transform());
  auto& textRect = text.addComponent<eng::ui::UiTransform>();
  textRect.anchorMin = {0.0f, 0.0f};
  textRect.anchorMax = {1.0f, 1.0f};
  // The anchors fill the strip, so -24 makes the label 24 units narrower than it.
  textRect.setSizeDelta({-24.0f, 0.0f});
  label = &text.addComponent<eng::ui::Text>();
  label->setColor({1.0f, 1.0f, 1.0f, 1.0f});
  label->fontSize = 26.0f;
  label->align = eng::ui::TextAlign::MiddleCenter;
  label->bestFit = true;
  label->minSize = 14.0f;
  label->raycastTarget = false;

  // Matches the empty shownProblem: with no problem at the start, onUpdate returns early and would
  // leave a blank red strip on screen.
  strip->setActive(false);
}

void SaveWarning::onUpdate() {
  const std::string& problem = eng::store().problem();
  if (problem == shownProblem) return;
  shownProblem = problem;
  strip->setActive(!problem.empty());
  label->setText("Progress is not being saved: " + problem);
}
