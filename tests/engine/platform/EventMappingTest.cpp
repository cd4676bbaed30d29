/*
 * Feeds hand-made SDL events to an EventMapper and checks the InputEvent that comes out, or that
 * nothing does. Mouse points and finger fractions both have to end up as drawable pixels with y
 * running up. The mapper remembers which finger is the primary one, so the order of events within
 * a test matters, and each test starts with a mapper of its own.
 */
#include "engine/platform/EventMapping.h"

#include <gtest/gtest.h>

namespace {

using eng::InputEvent;
using eng::Vec2;
using Kind = InputEvent::Kind;

// The defaults describe a left button on an ordinary mouse; passing SDL_TOUCH_MOUSEID as which
// marks an event that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in points as for the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.touchId = 1;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A HiDPI window: 100 x 200 points, 200 x 400 pixels.
const eng::PointerSpace kSpace{{100, 200}, {200, 400}};

TEST(EventMappingTest, MousePointsBecomeDrawablePixelsWithYUp) {
  eng::EventMapper mapper;
  const auto down = mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), kSpace);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->kind, Kind::PointerDown);
  // There are two pixels to a point, so x is 10 * 2 = 20 and y is 400 - 20 * 2 = 360.
  EXPECT_EQ(down->position, Vec2(20, 360));
  EXPECT_FALSE(down->touch);
  const auto move = mapper.map(mouseMotion(100, 0), kSpace);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->position, Vec2(200, 400));
  const auto up = mapper.map(mouseButton(SDL_MOUSEBUTTONUP, 0, 200), kSpace);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->kind, Kind::PointerUp);
  EXPECT_EQ(up->position, Vec2(0, 0));
}

TEST(EventMappingTest, OnlyThePrimaryPointerCounts) {
  eng::EventMapper mapper;
  EXPECT_FALSE(mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), kSpace)) << "right button";
  EXPECT_FALSE(mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kSpace))
      << "mouse events made from touches";
  EXPECT_FALSE(mapper.map(mouseMotion(1, 1, SDL_TOUCH_MOUSEID), kSpace));

  const auto first = mapper.map(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), kSpace);
  ASSERT_TRUE(first);
  // Fractions scale by the pixel size directly: 0.25 * 200 = 50 across and 400 - 0.25 * 400 = 300
  // up.
  EXPECT_EQ(first->position, Vec2(50, 300));
  EXPECT_TRUE(first->touch);
  EXPECT_FALSE(mapper.map(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), kSpace)) << "a second finger";
  EXPECT_FALSE(mapper.map(finger(SDL_FINGERMOTION, 8, 0.6f, 0.5f), kSpace));
  EXPECT_FALSE(mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), kSpace)) << "the mouse while a finger is down";
  const auto moved = mapper.map(finger(SDL_FINGERMOTION, 7, 0.5f, 1.0f), kSpace);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->position, Vec2(100, 0));
  // Lifting the second finger must not release the pointer, which still belongs to finger 7.
  EXPECT_FALSE(mapper.map(finger(SDL_FINGERUP, 8, 0.5f, 0.5f), kSpace));
  const auto up = mapper.map(finger(SDL_FINGERUP, 7, 0.5f, 1.0f), kSpace);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->kind, Kind::PointerUp);
  // Finger 8 was ignored until now; it counts from a new press made after finger 7 has lifted.
  const auto next = mapper.map(finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f), kSpace);
  ASSERT_TRUE(next) << "the next finger down becomes primary";
  EXPECT_EQ(next->position, Vec2(0, 400));
}

TEST(EventMappingTest, WheelAndKeys) {
  eng::EventMapper mapper;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  // A flipped wheel reports its amounts with the opposite sign, so 2 has to come out as -2.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  const auto w = mapper.map(wheel, kSpace);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->wheel, Vec2(0, -2));

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  const auto k = mapper.map(key, kSpace);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->kind, Kind::KeyDown);
  EXPECT_EQ(k->key, SDLK_F11);
  key.key.repeat = 1;
  EXPECT_FALSE(mapper.map(key, kSpace)) << "auto-repeat";
}

} // namespace
