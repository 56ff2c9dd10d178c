#pragma once

namespace Engine {

// Touches of the current frame, with phases.
class Input {
 public:
  // Frame step 1: turns what was injected since the last frame into this frame's touches.
  static void BeginFrame();
  static void Reset();
};

}  // namespace Engine
