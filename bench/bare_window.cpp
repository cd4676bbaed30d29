// The bare window the game is measured against: SDL2 and OpenGL alone, a 720x1280 window that clears and
// swaps at most 60 times a second, as the game's does, and does nothing else. Prints "First frame drawn"
// to standard error before the first swap; after S seconds it quits with a line like the game's --frame-stats
// on its frame times (from the start of a frame to the end of its swap):
//   bare_window [--seconds S]   (default 10; bench/compare.sh runs it beside the game)
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double percentileMs(std::vector<Uint64> ticks, double share, Uint64 frequency) {
  if (ticks.empty()) return 0.0;
  const auto index = static_cast<std::size_t>(share * static_cast<double>(ticks.size() - 1));
  std::nth_element(ticks.begin(), ticks.begin() + static_cast<std::ptrdiff_t>(index), ticks.end());
  return static_cast<double>(ticks[index]) * 1e3 / static_cast<double>(frequency);
}

} // namespace

int main(int argc, char** argv) {
  double seconds = 10.0;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720, 1280,
                                        SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  const Uint64 frameTicks = frequency / 60;
  Uint64 next = start;
  std::vector<Uint64> frames;
  bool first = true;
  bool running = true;
  while (running && static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency) < seconds) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) running = false;
    glClearColor(0.55f, 0.8f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Said as the game says its first interactive frame: drawn, just before its first swap.
    if (first) {
      std::fprintf(stderr, "First frame drawn\n");
      first = false;
    }
    SDL_GL_SwapWindow(window);
    frames.push_back(SDL_GetPerformanceCounter() - frameStart);
    next += frameTicks;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
    else next = now;
  }
  std::printf("frames %zu, frame time p50 %.4g ms, p95 %.4g ms, p99 %.4g ms\n", frames.size(),
              percentileMs(frames, 0.50, frequency), percentileMs(frames, 0.95, frequency),
              percentileMs(frames, 0.99, frequency));
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
