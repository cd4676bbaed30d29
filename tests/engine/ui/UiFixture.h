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
public:
  // One quad of the draw list with the state of its run.
  struct Quad {
    std::array<eng::Vec2, 4> corners, uvs;
    eng::Color color;
    eng::ui::TextureId texture = 0;
    eng::ui::UiMaterial material = eng::ui::UiMaterial::Plain;
    bool blended = true;
    bool clipped = false;
    eng::ui::RectF clip;
  };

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

  static std::vector<Quad> quadsOf(const eng::ui::UiDrawList& list) {
    std::vector<Quad> out;
    for (const eng::ui::UiDraw& run : list.draws)
      for (std::uint32_t q = run.firstQuad; q < run.firstQuad + run.quadCount; ++q) {
        Quad quad{{}, {}, list.vertices[4 * q].color, run.texture, run.material, run.blended, run.clipped, run.clip};
        for (std::size_t i = 0; i < 4; ++i) {
          quad.corners[i] = list.vertices[4 * q + i].position;
          quad.uvs[i] = list.vertices[4 * q + i].uv;
        }
        out.push_back(quad);
      }
    return out;
  }
  // Lays out and builds this frame's draw list.
  static std::vector<Quad> quads() { return quadsOf(eng::ui::buildDrawList()); }
  // The lines a text shows once this frame's draw list is built.
  static std::vector<eng::ui::Text::ShownLine> lines(const eng::ui::Text& text) {
    eng::ui::buildDrawList();
    return text.shownLines();
  }
};
