/*
 * Checks how the interface fits itself to a device: the system version read from a description,
 * the layout chosen from the screen's shape, the safe area component on a desktop, and which
 * graphic a layer's raycaster reports. The scenes are built by hand on the UI fixture, without the
 * game. Screen size is shared state, so it is set before the components that depend on it are
 * added.
 */
#include "game/ui/Adapt.h"

#include "game/ui/UIRootTwoD.h"
#include "game/ui/VexaGraphicRaycaster.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include "tests/engine/ui/UiFixture.h"

namespace {

using AdaptTest = UiTest;

TEST_F(AdaptTest, TheSystemVersionIsReadAfterTheFirstDashOrTakenAsRecent) {
  const struct {
    const char* description;
    int version;
  } cases[] = {
      {"Android OS 9 / API-28 (PKQ1.180904.001)", 28},
      {"Android OS 8.1.0 / API-27 (OPM1.171019.011)", 27},
      {"API-123", 123},
      {"Linux 6.1.0-18-amd64", SafeAdapt::SAFE_SDK_VERSION},  // "18-" is no number
      {"Linux 6.1.0", SafeAdapt::SAFE_SDK_VERSION},           // nothing to cut
      {"x-2", SafeAdapt::SAFE_SDK_VERSION},                   // fewer than three characters
      {"API-   ", SafeAdapt::SAFE_SDK_VERSION},
  };
  eng::log::Capture log;
  for (const auto& c : cases) EXPECT_EQ(SafeAdapt::ParseSdkVersion(c.description), c.version) << c.description;
}

// Width divided by height decides, and a boundary belongs to the narrower device: 0.5 is PhoneX,
// 0.7 is Phone, 0.701 is Ipad. 720 x 1280 gives 0.5625, a Phone, and the same screen on its side
// gives 1.78, an Ipad.
TEST_F(AdaptTest, ScreenShapesChooseTheLayoutAtTheirBoundaries) {
  const struct {
    eng::Vec2 screen;
    SafeAdapt::Device device;
    float adaptScale;
    float match;
  } cases[] = {
      {{700, 1000}, SafeAdapt::Device::Phone, 1.0f, 0.0f},  // exactly 0.7
      {{701, 1000}, SafeAdapt::Device::Ipad, 0.6f, 1.0f},
      {{500, 1000}, SafeAdapt::Device::PhoneX, 0.9f, 0.0f},  // exactly 0.5
      {{720, 1280}, SafeAdapt::Device::Phone, 1.0f, 0.0f},
      {{1280, 720}, SafeAdapt::Device::Ipad, 0.6f, 1.0f},
  };
  for (const auto& c : cases) {
    // GetDeviceType and MatchFor are handed the size, but Adapt gets no argument and its scale is
    // checked right after it is added, so the shared size must be right by then.
    eng::ui::setScreenSize(c.screen);
    EXPECT_EQ(SafeAdapt::GetDeviceType(c.screen), c.device) << c.screen.x;
    EXPECT_EQ(UIRootTwoD::MatchFor(c.screen), c.match) << c.screen.x;
    eng::GameObject& go = eng::GameObject::create("Adapted");
    go.addComponent<Adapt>();
    EXPECT_FLOAT_EQ(go.transform().localScale().x, c.adaptScale) << c.screen.x;
  }
}

TEST_F(AdaptTest, OnTheDesktopATallScreenMovesNothingAndNothingFails) {
  eng::ui::setScreenSize({500, 1100});
  eng::GameObject& go = eng::GameObject::create("Safe");
  // Kept inactive until the position is set and the component added, so activation meets a known y
  // of 10.
  go.setActive(false);
  auto& rect = go.addComponent<eng::ui::UiTransform>();
  rect.setAnchoredPosition({0, 10});
  go.addComponent<SafeAdapt>();
  EXPECT_EQ(go.getComponent<SafeAdapt>()->AndroidSDKVersion(), SafeAdapt::SAFE_SDK_VERSION);  // this desktop
  go.setActive(true);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 10.0f);
}

TEST_F(AdaptTest, TheLayersRaycasterKeepsOnlyTheGraphicWithTheGreatestDepth) {
  eng::GameObject& layer = canvas();
  layer.addComponent<VexaGraphicRaycaster>();
  eng::GameObject& backdrop = element("Backdrop", layer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  backdrop.addComponent<eng::ui::Image>();
  eng::GameObject& button = box("Button", layer, {0, 0}, {200, 100});
  eng::GameObject& label = box("Label", button, {0, 0}, {100, 40});
  // The label lies over the button's centre and is drawn after it; left as a raycast target it
  // would be hit in the button's place.
  label.getComponent<eng::ui::Image>()->raycastTarget = false;
  eng::ui::layout();
  EXPECT_EQ(eng::ui::raycast({375, 667}), &button);
  EXPECT_EQ(eng::ui::raycast({10, 10}), &backdrop);
}

} // namespace
