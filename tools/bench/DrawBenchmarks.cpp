// What drawing a frame of the crowded fight (BattleSetup.h) costs at 1280 x 720, medians and the vertices drawn:
//   CrowdedDrawing  offscreen with SDL's software renderer: building the render list, then drawing it (handing it
//                   to SDL and SDL's rasterising). Needs no display.
//   CrowdedWindow   in a window as the game makes it (under Xvfb: software OpenGL) but without vsync, whose wait for
//                   the display's refresh is not work (Xvfb too holds presenting to 60 Hz): the game's frame, the
//                   list, the drawing and presenting; the frame rate that work allows (the game holds it to 60) and
//                   the share of frames over 16.7 ms. `./valdrenn bench` runs under xvfb-run when there is no display.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/RenderList.h"
#include "frontend/sdl/FrameDrawer.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/Window.h"
#include "tools/bench/BattleSetup.h"
#include "tools/bench/BenchTable.h"

namespace {

namespace Bench = Valdrenn::Bench;

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr double FRAME_AT_60 = 1.0 / 60;

struct MeshSize {
  std::size_t vertices = 0, triangles = 0;
};

// Counts only the mesh commands; other kinds, such as labels, add nothing. Three indices make a
// triangle, so 36 indices count as 12, however many vertices they share.
MeshSize SizeOf(const Engine::RenderList& list) {
  MeshSize size;
  for (const Engine::DrawCommand& command : list.commands) {
    if (const auto* mesh = std::get_if<Engine::Mesh>(&command)) {
      size.vertices += mesh->vertices.size();
      size.triangles += mesh->indices.size() / 3;
    }
  }
  return size;
}

// How many times over the meshes of `list` cover the output, on average: the share of sample points (one per
// 4 x 4 pixels) inside each triangle, summed. What a rasteriser fills, labels aside.
double CoveredTimes(const Engine::RenderList& list, int width, int height) {
  // Each sample point stands for 16 pixels. At 1280 x 720, 57600 points inside triangles give
  // 57600 x 16 / 921600 = 1, the screen covered once.
  constexpr int STEP = 4;
  double inside = 0;
  for (const Engine::DrawCommand& command : list.commands) {
    const auto* mesh = std::get_if<Engine::Mesh>(&command);
    if (!mesh) continue;
    // Starts from the whole output, so whatever lies outside it is not counted; a mesh's own clip
    // can only narrow this.
    float clipLeft = 0, clipTop = 0, clipRight = static_cast<float>(width), clipBottom = static_cast<float>(height);
    if (mesh->clip) {
      clipLeft = std::max(clipLeft, mesh->clip->x);
      clipTop = std::max(clipTop, mesh->clip->y);
      clipRight = std::min(clipRight, mesh->clip->x + mesh->clip->width);
      clipBottom = std::min(clipBottom, mesh->clip->y + mesh->clip->height);
    }
    // The bound i + 2 leaves out one or two indices left over at the end, which make no triangle.
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      const Engine::Vector2 a = mesh->vertices[static_cast<std::size_t>(mesh->indices[i])].position;
      const Engine::Vector2 b = mesh->vertices[static_cast<std::size_t>(mesh->indices[i + 1])].position;
      const Engine::Vector2 c = mesh->vertices[static_cast<std::size_t>(mesh->indices[i + 2])].position;
      // Twice the signed area of the triangle p, q, r: its sign tells on which side of the line
      // from p to q the point r lies. For (0,0), (8,0), (0,8) it is 64, and -64 with the last two
      // swapped.
      const auto side = [](Engine::Vector2 p, Engine::Vector2 q, Engine::Vector2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
      };
      const float area = side(a, b, c);
      // A triangle flattened to a line would make u, v and w below all 0, and so count every
      // sample point in its bounding box.
      if (area == 0) continue;
      // The triangle's bounding box cut to the clip. When the two do not meet, left is not below
      // right or top not below bottom, and the loops do not run.
      const float left = std::max(clipLeft, std::min({a.x, b.x, c.x})), right = std::min(clipRight, std::max({a.x, b.x, c.x}));
      const float top = std::max(clipTop, std::min({a.y, b.y, c.y})), bottom = std::min(clipBottom, std::max({a.y, b.y, c.y}));
      for (float y = std::ceil(top / STEP) * STEP + STEP / 2.0f; y < bottom; y += STEP) {
        for (float x = std::ceil(left / STEP) * STEP + STEP / 2.0f; x < right; x += STEP) {
          const Engine::Vector2 p{x, y};
          // Multiplying by the area turns the signs round for triangles wound the other way, so
          // one test serves both windings. A point on an edge gives 0 and counts as inside.
          const float u = side(a, b, p) * area, v = side(b, c, p) * area, w = side(c, a, p) * area;
          if (u >= 0 && v >= 0 && w >= 0) ++inside;
        }
      }
    }
  }
  return inside * STEP * STEP / (static_cast<double>(width) * height);
}

// Times one call.
double Seconds(const std::function<void()>& work) {
  // The steady clock never goes back, so a change of the system time cannot spoil a measurement.
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median keeps a few slow frames from shifting the figure. Median takes its own copy, so the
// caller's frames stay in order.
double Milliseconds(const std::vector<double>& seconds) { return Bench::Median(seconds) * 1e3; }

// The parts of each measured frame, in seconds.
struct FrameCosts {
  // One entry per frame in each list, at the same index; `whole` is the sum of the other four.
  std::vector<double> game, list, draw, present, whole;
  // Sums over all frames, to be divided by count() for the average of a frame.
  double vertices = 0, triangles = 0, units = 0, covered = 0;

  double count() const { return static_cast<double>(whole.size()); }
  // The share from 0 to 1 of frames strictly longer than `limit`: 3 of 300 frames give 0.01.
  double OverShare(double limit) const {
    double over = 0;
    for (const double frame : whole) over += frame > limit ? 1 : 0;
    return over / count();
  }
};

// Each iteration: a frame of the fight, its render list, drawn with `renderer`, then `present` (if any).
FrameCosts DrawFrames(benchmark::State& state, SDL_Renderer* renderer, const std::function<void()>& present) {
  // Tough fighters at the largest capacity, by the constructor's defaults. It plays on until the
  // fronts have met, before the first timed frame.
  Bench::CrowdedFight fight;
  // Declared before the drawer that is built with it, so it is destroyed after it.
  Frontend::TextCache text(renderer);
  Frontend::FrameDrawer drawer(renderer, text);
  FrameCosts costs;
  for (auto _ : state) {
    // Hiring stays outside the timed calls, so the game's figure holds the step alone.
    fight.HireAgain();
    const double game = Seconds([&] { fight.Step(); });
    // Optional so that the list can be made inside the timed call and still be there for the
    // drawing and the counts below.
    std::optional<Engine::RenderList> list;
    const double building = Seconds([&] { list = Engine::BuildRenderList(Engine::World::Current()); });
    // The text cache's end of frame belongs to each drawn frame, so its cost is counted as
    // drawing.
    const double drawing = Seconds([&] {
      drawer.Draw(*list);
      text.EndFrame();
    });
    // An empty `present` tests false and costs 0, as in the offscreen benchmark.
    const double presenting = present ? Seconds(present) : 0;
    costs.game.push_back(game);
    costs.list.push_back(building);
    costs.draw.push_back(drawing);
    costs.present.push_back(presenting);
    costs.whole.push_back(game + building + drawing + presenting);
    // Only the four timed parts are reported to the benchmark; the hiring above and the counting
    // below do not lengthen the frame.
    state.SetIterationTime(costs.whole.back());
    const MeshSize size = SizeOf(*list);
    costs.vertices += static_cast<double>(size.vertices);
    costs.triangles += static_cast<double>(size.triangles);
    costs.units += Bench::UnitsInField();
    // Uses the size in Engine::Screen, so the caller has to set it to the output's size before
    // calling this.
    costs.covered += CoveredTimes(*list, Engine::Screen::width(), Engine::Screen::height());
  }
  state.counters["game_ms"] = Milliseconds(costs.game);
  state.counters["list_ms"] = Milliseconds(costs.list);
  state.counters["draw_ms"] = Milliseconds(costs.draw);
  state.counters["vertices"] = costs.vertices / costs.count();
  state.counters["triangles"] = costs.triangles / costs.count();
  state.counters["units_in_field"] = costs.units / costs.count();
  state.counters["screen_covered_times"] = costs.covered / costs.count();
  return costs;
}

void CrowdedDrawing(benchmark::State& state) {
  const Engine::LogCapture quiet;
  Engine::Screen::SetSize(WIDTH, HEIGHT);
  // The session comes before the target, so SDL is still up when the target is destroyed.
  const Frontend::SdlSession session(0);
  Frontend::OffscreenTarget target(WIDTH, HEIGHT);
  const FrameCosts costs = DrawFrames(state, target.renderer(), {});
  // The screen size is shared by the whole process; putting the default back keeps this one from
  // the benchmarks that run next.
  Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
  Bench::AddRow(Bench::Format("drawing, %.0f units fighting, software renderer offscreen", costs.units / costs.count()),
                Bench::Format("list %.2f ms", Milliseconds(costs.list)) +
                    Bench::Format(" + drawing %.2f ms", Milliseconds(costs.draw)) +
                    Bench::Format(", %.0f triangles", costs.triangles / costs.count()) +
                    Bench::Format(" of %.0f vertices", costs.vertices / costs.count()) +
                    Bench::Format(", the screen covered %.2f times", costs.covered / costs.count()),
                "screen covered at most 1.5 times");
}

void CrowdedWindow(benchmark::State& state) {
  const Engine::LogCapture quiet;
  // Optionals let both be made inside the try and live on after it. The window, declared second,
  // is destroyed before the session.
  std::optional<Frontend::SdlSession> session;
  std::optional<Frontend::Window> window;
  try {
    session.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    window.emplace(Frontend::Window::Settings{"Valdrenn bench", WIDTH, HEIGHT, false});
  } catch (const std::runtime_error& error) {
    // Without a display the benchmark is reported as skipped, with the reason, and returns before
    // its loop starts; the other benchmarks still run.
    state.SkipWithError((std::string("no window: ") + error.what()).c_str());
    return;
  }
  // The window's output may differ from the size asked for, so the screen follows the real one.
  const Frontend::Window::Size output = window->OutputSize();
  Engine::Screen::SetSize(output.width, output.height);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(window->renderer(), &info);
  // No event loop runs here, so the events are pumped once a frame to keep the window served; that
  // time counts as presenting.
  const FrameCosts costs = DrawFrames(state, window->renderer(), [&] {
    SDL_RenderPresent(window->renderer());
    SDL_PumpEvents();
  });
  Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
  double total = 0;
  for (const double frame : costs.whole) total += frame;
  // Frames over total time, so slow frames weigh in, unlike in the medians: 300 frames taking 2.4
  // s allow 125 fps.
  const double framesPerSecond = costs.count() / total, over = costs.OverShare(FRAME_AT_60);
  state.counters["present_ms"] = Milliseconds(costs.present);
  state.counters["frame_ms"] = Milliseconds(costs.whole);
  state.counters["work_allows_fps"] = framesPerSecond;
  state.counters["share_over_16_7_ms"] = over;
  Bench::AddRow(Bench::Format("window, %.0f units fighting, ", costs.units / costs.count()) + info.name + " renderer",
                Bench::Format("work allows %.1f fps", framesPerSecond) +
                    Bench::Format(", %.0f %% of frames over 16.7 ms", over * 100) +
                    Bench::Format(" (game %.2f ms", Milliseconds(costs.game)) +
                    Bench::Format(", list %.2f ms", Milliseconds(costs.list)) +
                    Bench::Format(", drawing %.2f ms", Milliseconds(costs.draw)) +
                    Bench::Format(", presenting %.2f ms)", Milliseconds(costs.present)),
                "60 fps, under 1 % over");
}

}  // namespace

// The fixed count keeps the library from choosing its own number of frames, and manual time makes
// it use the times set in DrawFrames.
BENCHMARK(CrowdedDrawing)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdedWindow)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
