#pragma once
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace Frontend {

// Writes one line per window frame to a file, for measuring the frame rate and the start: the frame's number, the
// active scene's build index, when the frame began (ms since the program started), and the work it took in
// milliseconds, split into the game's frame (events and the engine's step), drawing (building the draw list and
// handing it to the renderer), presenting, and all of it. The wait that paces frames is not work, but presenting
// holds any wait for the display's refresh when the renderer has vsync (Xvfb's too holds it to 60 Hz). A frame
// over 16.7 ms of work misses 60 frames a second.
class FrameLog {
 public:
  using Clock = std::chrono::steady_clock;

  // Throws std::runtime_error naming the file when it cannot be written.
  FrameLog(const std::filesystem::path& file, Clock::time_point programStart);
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  void FrameBegun() { _begun = Clock::now(); }
  void GameDone() { _gameDone = Clock::now(); }
  void DrawDone() { _drawDone = Clock::now(); }
  // Writes the frame's line; a frame that was not drawn (a minimised window) has zero draw and present times.
  void FrameDone(int frame, int scene, bool drawn);

 private:
  std::FILE* _file;
  Clock::time_point _programStart, _begun, _gameDone, _drawDone;
};

}  // namespace Frontend
