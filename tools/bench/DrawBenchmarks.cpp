// CrowdedDrawing: what drawing a frame of the crowded fight (BattleSetup.h) costs the window, measured offscreen
// with SDL's software renderer at 1280 x 720: building the render list, then drawing it (handing it to SDL and
// SDL's rasterising), medians, and the vertices drawn. Presenting to a display comes on top of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <variant>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/RenderList.h"
#include "engine/core/World.h"
#include "frontend/sdl/FrameDrawer.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/TextCache.h"
#include "tools/bench/BattleSetup.h"
#include "tools/bench/BenchTable.h"

namespace {

namespace Bench = Valdrenn::Bench;

constexpr int WIDTH = 1280, HEIGHT = 720;

std::size_t Vertices(const Engine::RenderList& list) {
  std::size_t count = 0;
  for (const Engine::DrawCommand& command : list.commands) {
    if (const auto* mesh = std::get_if<Engine::Mesh>(&command)) count += mesh->vertices.size();
  }
  return count;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void CrowdedDrawing(benchmark::State& state) {
  const Engine::LogCapture quiet;
  Bench::CrowdedFight fight;
  Engine::Screen::SetSize(WIDTH, HEIGHT);
  const Frontend::SdlSession session(0);
  Frontend::OffscreenTarget target(WIDTH, HEIGHT);
  Frontend::TextCache text(target.renderer());
  Frontend::FrameDrawer drawer(target.renderer(), text);
  std::vector<double> builds, draws;
  double vertices = 0, units = 0;
  for (auto _ : state) {
    fight.HireAgain();
    fight.Step();
    const auto start = std::chrono::steady_clock::now();
    const Engine::RenderList list = Engine::BuildRenderList(Engine::World::Current());
    builds.push_back(SecondsSince(start));
    const auto drawing = std::chrono::steady_clock::now();
    drawer.Draw(list);
    text.EndFrame();
    draws.push_back(SecondsSince(drawing));
    state.SetIterationTime(SecondsSince(start));
    vertices += static_cast<double>(Vertices(list));
    units += Bench::UnitsInField();
  }
  Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
  const double count = static_cast<double>(builds.size());
  const double build = Bench::Median(builds) * 1e3, draw = Bench::Median(draws) * 1e3;
  state.counters["build_ms"] = build;
  state.counters["draw_ms"] = draw;
  state.counters["vertices"] = vertices / count;
  state.counters["units_in_field"] = units / count;
  Bench::AddRow(Bench::Format("window drawing, %.0f units fighting, software rendering offscreen", units / count),
                Bench::Format("list %.2f ms", build) + Bench::Format(" + drawing %.2f ms", draw) +
                    Bench::Format(", %.0f vertices", vertices / count),
                "all of a frame within 16.7 ms");
}

}  // namespace

BENCHMARK(CrowdedDrawing)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
