#pragma once
#include <functional>
#include <string>

#include "engine/runtime/Runtime.h"
#include "frontend/options/ProgramOptions.h"

namespace Frontend {

constexpr int DEFAULT_HEADLESS_FRAMES = 600;
constexpr int HEADLESS_PICTURE_WIDTH = 1280, HEADLESS_PICTURE_HEIGHT = 720;

// Runs frames of 1/60 s on the runtime's manual clock: `--frames` of them (DEFAULT_HEADLESS_FRAMES without), or
// with a screenshot until `--after` seconds have passed (at least one frame, at most `--frames`), then draws the
// picture offscreen at HEADLESS_PICTURE_WIDTH × HEADLESS_PICTURE_HEIGHT, with no window and no display. Prints
// the status line at the end. `beforeFrame`, when given, runs before each frame. Gives the exit status: 1 when the
// picture cannot be written.
int RunHeadless(Engine::Runtime& runtime, const ProgramOptions& options, const std::function<void()>& beforeFrame);

// "scene 0 "demo", 600 frames, game time 10.00 s, time scale 1"
std::string StatusLine(Engine::Runtime& runtime, int frames);

}  // namespace Frontend
