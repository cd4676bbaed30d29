/*
 * Pushes pointer, key and wheel events into Input and checks what it reports frame by frame.
 * Pushed events only wait in a queue; beginFrame() takes them in and works out the state for that
 * frame, so each check follows a beginFrame(). What is held or dragged lasts across frames, while
 * presses, releases and wheel movement last for one.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

namespace {

using eng::Input;
using eng::InputEvent;
using eng::Vec2;
using Kind = InputEvent::Kind;

// Input is static and shared by the whole process, so it is reset on both sides of each test.
class InputTest : public ::testing::Test {
protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }
  static void pointer(Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    Input::push(e);
  }
};

TEST_F(InputTest, APressIsNewForOneFrameAndHeldUntilReleased) {
  pointer(Kind::PointerDown, {10, 10});
  EXPECT_FALSE(Input::held()) << "queued events wait for the frame";
  Input::beginFrame();
  EXPECT_TRUE(Input::pressedThisFrame());
  EXPECT_TRUE(Input::held());
  EXPECT_EQ(Input::pressPosition(), Vec2(10, 10));
  Input::beginFrame();
  EXPECT_FALSE(Input::pressedThisFrame());
  EXPECT_TRUE(Input::held());
  pointer(Kind::PointerUp, {12, 10});
  Input::beginFrame();
  EXPECT_TRUE(Input::releasedThisFrame());
  EXPECT_FALSE(Input::held());
  // The release carries a position of its own, so moving from 10 to 12 counts although no move
  // event was sent.
  EXPECT_EQ(Input::delta(), Vec2(2, 0));
}

TEST_F(InputTest, ATapInsideOneFrameIsBothPressedAndReleased) {
  pointer(Kind::PointerDown, {5, 5});
  pointer(Kind::PointerUp, {5, 5});
  Input::beginFrame();
  EXPECT_TRUE(Input::pressedThisFrame());
  EXPECT_TRUE(Input::releasedThisFrame());
  // Held is the state after the last event of the frame, while the pressed and released flags
  // remember what happened during it.
  EXPECT_FALSE(Input::held());
  EXPECT_EQ(Input::events().size(), 2u);
}

TEST_F(InputTest, DraggingStartsPastTheThreshold) {
  pointer(Kind::PointerDown, {100, 100});
  // A move of exactly the threshold is not yet a drag; the 11 pixels below are past it.
  pointer(Kind::PointerMove, {100, 100 + Input::kDragThresholdPx});
  Input::beginFrame();
  EXPECT_FALSE(Input::dragging());
  pointer(Kind::PointerMove, {100, 111});
  Input::beginFrame();
  EXPECT_TRUE(Input::dragging());
  EXPECT_EQ(Input::position().y - Input::pressPosition().y, 11.0f) << "an upward drag is positive";
  pointer(Kind::PointerMove, {100, 100});
  Input::beginFrame();
  EXPECT_TRUE(Input::dragging()) << "coming back does not end a drag";
}

TEST_F(InputTest, KeysAndWheel) {
  InputEvent key;
  key.kind = Kind::KeyDown;
  key.key = 42;
  Input::push(key);
  InputEvent wheel;
  wheel.kind = Kind::Wheel;
  wheel.wheel = {0, 1};
  Input::push(wheel);
  Input::push(wheel);
  Input::beginFrame();
  EXPECT_TRUE(Input::keyPressedThisFrame(42));
  EXPECT_TRUE(Input::keyHeld(42));
  // Wheel events within one frame add up: 1 + 1 = 2.
  EXPECT_EQ(Input::wheel(), Vec2(0, 2));
  key.kind = Kind::KeyUp;
  Input::push(key);
  Input::beginFrame();
  EXPECT_FALSE(Input::keyHeld(42));
  EXPECT_FALSE(Input::keyPressedThisFrame(42));
  EXPECT_EQ(Input::wheel(), Vec2(0, 0));
}

} // namespace
