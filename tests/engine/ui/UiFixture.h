// A fresh scene and UI for each test, with helpers to build elements and to press the pointer.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

class UiTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    eng::ui::resetForTests();
    eng::tw::killAll();
  }
  void TearDown() override {
    eng::tw::killAll();
    SceneTest::TearDown();
    eng::ui::resetForTests();
  }

  // A screen canvas with a 750 x 1334 reference resolution.
  static eng::GameObject& canvas(float match = 0.0f, int sortOrder = 0) {
    eng::GameObject& go = eng::GameObject::create("Canvas");
    go.addComponent<eng::ui::UiTransform>();
    go.addComponent<eng::ui::Canvas>().sortOrder = sortOrder;
    go.addComponent<eng::ui::ScreenScaler>().matchWidthOrHeight = match;
    return go;
  }

  // An element anchored at one point of its parent (or stretched between two).
  static eng::GameObject& element(const char* name, eng::GameObject& parent, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                                  eng::Vec2 pivot, eng::Vec2 anchored, eng::Vec2 size) {
    eng::GameObject& go = eng::GameObject::create(name, &parent.transform());
    auto& r = go.addComponent<eng::ui::UiTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.setSizeDelta(size);
    r.setAnchoredPosition(anchored);
    return go;
  }

  // A centred image of the given size at a point of the canvas (canvas units from its centre).
  static eng::GameObject& box(const char* name, eng::GameObject& parent, eng::Vec2 at, eng::Vec2 size) {
    eng::GameObject& go = element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    go.addComponent<eng::ui::Image>();
    return go;
  }

  static void pointer(eng::ui::PointerInput::Kind kind, eng::Vec2 at) {
    eng::ui::feedPointer({kind, at});
    eng::ui::dispatchPointers();
  }
  static void press(eng::Vec2 at) { pointer(eng::ui::PointerInput::Kind::Press, at); }
  static void move(eng::Vec2 at) { pointer(eng::ui::PointerInput::Kind::Move, at); }
  static void release(eng::Vec2 at) { pointer(eng::ui::PointerInput::Kind::Release, at); }
  static void tap(eng::Vec2 at) {
    press(at);
    release(at);
  }

  static std::vector<eng::ui::UiQuad> quads() {
    std::vector<eng::ui::UiQuad> out;
    for (const auto& item : eng::ui::buildDrawList().items)
      if (const auto* q = std::get_if<eng::ui::UiQuad>(&item)) out.push_back(*q);
    return out;
  }
  static std::vector<eng::ui::UiTextRun> texts() {
    std::vector<eng::ui::UiTextRun> out;
    for (const auto& item : eng::ui::buildDrawList().items)
      if (const auto* t = std::get_if<eng::ui::UiTextRun>(&item)) out.push_back(*t);
    return out;
  }
};
