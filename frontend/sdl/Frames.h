#pragma once
#include <memory>

namespace Frontend {

// A run as whoever drives its frames sees it: the windowed game.
class FrameSource {
 public:
  // Ends the run: everything it holds goes, in order.
  virtual ~FrameSource() = default;
  // One frame; false once there is no next one.
  virtual bool Frame() = 0;
  // Frames a second it calls for now.
  virtual int FrameRate() const = 0;
  // The program's exit status, once it has ended.
  virtual int status() const = 0;
};

// Drives `source`'s frames until it ends, then ends it. Natively (FramePacing.cpp) a loop that waits out what is left
// of each frame's share of a second, giving the status. In the browser (frontend/web/BrowserFrames.cpp) each frame is
// one of the page's animation frames: this returns 0 at once and the run lives on the heap until its last frame; the
// page hears the status, and an exception out of a frame ends the run as one out of main would.
int RunFrames(std::unique_ptr<FrameSource> source);

}  // namespace Frontend
