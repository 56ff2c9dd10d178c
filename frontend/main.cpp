// The game's program. Until the window exists it runs the engine headless for a few frames and says so.
#include <cstdio>

#include "engine/runtime/Runtime.h"

int main() {
  Engine::Runtime runtime;
  runtime.StepFrames(60);
  std::printf("valdrenn: no window yet; ran the engine headless for %d frames (%.2f s of game time)\n",
              Engine::Time::frameCount(), static_cast<double>(Engine::Time::time()));
  return 0;
}
