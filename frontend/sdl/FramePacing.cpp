#include <SDL.h>

#include "frontend/sdl/Frames.h"

namespace Frontend {

namespace {
// Holds frames to a rate: waits out what is left of each frame's share of a second.
class FramePacer {
 public:
  void Wait(int framesPerSecond) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / static_cast<Uint64>(framesPerSecond);
    const Uint64 now = SDL_GetPerformanceCounter();
    // After a long stall (a dragged window, a breakpoint) the pace starts over instead of catching up.
    _next = now > _next + period ? now + period : _next + period;
    const Uint64 left = _next > now ? _next - now : 0;
    if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000 / frequency));
  }

 private:
  Uint64 _next = SDL_GetPerformanceCounter();
};
}  // namespace

int RunFrames(std::unique_ptr<FrameSource> source) {
  FramePacer pacer;
  while (source->Frame()) pacer.Wait(source->FrameRate());
  return source->status();
}

}  // namespace Frontend
