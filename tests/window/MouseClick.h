// A left click as the window system delivers it: motion, press and release pushed onto SDL's queue at a
// point given in drawable pixels with y up (what the interface lays out in), converted to window points.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

inline void PushMouseClick(eng::SdlPlatform& window, eng::Vec2 drawablePoint) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window.window(), &w, &h);
  const eng::Vec2 scale = window.drawableSize() / eng::Vec2(static_cast<float>(w), static_cast<float>(h));
  const int x = static_cast<int>(drawablePoint.x / scale.x);
  const int y = static_cast<int>((window.drawableSize().y - drawablePoint.y) / scale.y);
  for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.windowID = SDL_GetWindowID(window.window());
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      e.button.windowID = SDL_GetWindowID(window.window());
    }
    SDL_PushEvent(&e);
  }
}
