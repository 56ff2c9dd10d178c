// The crowded fight of the benchmarks (tools/bench/BattleSetup.h: 76 fighters at full places, half of them shooters)
// drawn in the page frame by frame as the game draws a battle, for measuring the browser build's frame rate: after
// FRAMES frames it prints the median and 99th percentile of a frame's work (the game's step, the draw list, the
// drawing and presenting) and ends. The page measures the frames the browser showed meanwhile (tools/web/measure.py).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderList.h"
#include "frontend/sdl/FrameDrawer.h"
#include "frontend/sdl/Frames.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/Window.h"
#include "tools/bench/BattleSetup.h"

namespace {

namespace Bench = Valdrenn::Bench;
using Clock = std::chrono::steady_clock;

constexpr int FRAMES = 600;

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

double Share(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

class CrowdedFrames final : public Frontend::FrameSource {
 public:
  CrowdedFrames()
      : _sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS),
        _window(Frontend::Window::Settings{"Valdrenn crowded fight", 1280, 720, true}),
        _text(_window.renderer()),
        _drawer(_window.renderer(), _text) {}

  bool Frame() override {
    if (static_cast<int>(_work.size()) == FRAMES) return Report();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    const Frontend::Window::Size output = _window.OutputSize();
    Engine::Screen::SetSize(output.width, output.height);
    const Clock::time_point start = Clock::now();
    _fight.HireAgain();
    _fight.Step();
    _drawer.Draw(Engine::BuildRenderList(Engine::World::Current()));
    _text.EndFrame();
    SDL_RenderPresent(_window.renderer());
    _work.push_back(Milliseconds(Clock::now() - start));
    _units += Bench::UnitsInField();
    return true;
  }
  int FrameRate() const override { return 60; }
  int status() const override { return 0; }

 private:
  bool Report() {
    std::printf("crowded fight: %d frames, %.0f units in the field, work median %.2f ms, 99th percentile %.2f ms\n",
                FRAMES, _units / FRAMES, Share(_work, 0.5), Share(_work, 0.99));
    return false;
  }

  Frontend::SdlSession _sdl;
  Frontend::Window _window;
  Frontend::TextCache _text;
  Frontend::FrameDrawer _drawer;
  Bench::CrowdedFight _fight;
  std::vector<double> _work;
  double _units = 0;
};

}  // namespace

int main(int, char**) { return Frontend::RunFrames(std::make_unique<CrowdedFrames>()); }
