/*
 * Times the parts of a window frame and writes them as one line of text. The calls go FrameBegun,
 * GameDone, DrawDone, FrameDone, each marking where the next part starts.
 */
#include "frontend/sdl/FrameLog.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Frontend {

namespace {
double Milliseconds(FrameLog::Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }
}  // namespace

FrameLog::FrameLog(const std::filesystem::path& file, Clock::time_point programStart)
    : _file(std::fopen(file.c_str(), "w")), _programStart(programStart) {
  if (!_file) throw std::runtime_error("cannot write the frame log " + file.string() + ": " + std::strerror(errno));
  std::fputs("# frame scene start_ms game_ms draw_ms present_ms work_ms\n", _file);
}

FrameLog::~FrameLog() { std::fclose(_file); }

void FrameLog::FrameDone(int frame, int scene, bool drawn) {
  const Clock::time_point done = Clock::now();
  // An undrawn frame has no DrawDone call, so _drawDone is still an earlier frame's and zeros are
  // written instead.
  std::fprintf(_file, "%d %d %.3f %.3f %.3f %.3f %.3f\n", frame, scene, Milliseconds(_begun - _programStart),
               Milliseconds(_gameDone - _begun), drawn ? Milliseconds(_drawDone - _gameDone) : 0.0,
               drawn ? Milliseconds(done - _drawDone) : 0.0, Milliseconds(done - _begun));
}

}  // namespace Frontend
