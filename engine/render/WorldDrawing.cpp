/*
 * Draws the world's shape renderers and playing particle effects on a DrawBuilder, as the main
 * camera sees them. DrawWorld sorts the enabled renderers, draws them from back to front and then
 * lays the particles over them. View maps world points to output pixels, and PartPlacement applies
 * a figure's pose and transform before handing a point to it. Nothing is kept between calls, so
 * each frame is worked out afresh.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEffect.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/ColorMath.h"
#include "engine/render/DrawBuilder.h"
#include "engine/render/Geometry.h"
#include "engine/render/Pose.h"
#include "engine/render/ShapeDrawing.h"
#include "engine/render/ShapeRenderer.h"

namespace Engine {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr Color FROZEN_TINT{0.7f, 0.82f, 1, 1};
constexpr CurveDetail WORLD_DETAIL{28, 5};
constexpr int PARTICLE_SEGMENTS = 10;

// World units to output pixels through the camera.
struct View {
  const Camera& camera;
  float height = static_cast<float>(Screen::height());
  Vector2 operator()(Vector3 world) const {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // The vertical axis is turned over here: with a height of 720, a camera y of 700 becomes 20.
    return {screen.x, height - screen.y};
  }
};

// From a part's units to pixels: the swing about its pivot, the figure's pose about its feet, the transform.
struct PartPlacement {
  const ShapePart& part;
  const Pose& pose;
  float figureHeight;
  const Transform& transform;
  const View& view;
  Vector2 operator()(Vector2 p) const {
    // The swing turns the part in place because the pivot is subtracted before the rotation and
    // added back after it. A part without a pivot ignores the swing.
    if (part.swingPivot) p = *part.swingPivot + RotatedBy(p - *part.swingPivot, pose.swing);
    // Tilt comes before the offset, so the figure turns about its own origin and not about the
    // place it is moved to. The offset counts in figure heights: 0.1 on a figure 2 units high
    // moves it 0.2 units.
    p = RotatedBy(p, pose.tilt) + pose.offset * figureHeight;
    return view(transform.TransformPoint(p));
  }
};

void DrawShapes(const ShapeRenderer& renderer, const View& view, DrawBuilder& out) {
  const Animator* animator = renderer.GetComponent<Animator>();
  const Pose pose = animator ? PoseOf(*animator) : Pose{};
  Color tint = renderer.tint;
  tint.a *= pose.alpha;
  if (pose.frozen) tint = Multiply(tint, FROZEN_TINT);
  for (const ShapePart& part : renderer.parts) {
    DrawShapePart(part, PartPlacement{part, pose, renderer.figureHeight, renderer.transform(), view}, tint,
                  WORLD_DETAIL, out);
  }
}

std::uint32_t Hash(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u);
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  return h ^ (h >> 16);
}
// Uses the low 24 bits, which a float holds exactly, so the result runs from 0 to 1 with both ends
// possible.
float Unit(std::uint32_t bits) { return static_cast<float>(bits & 0xFFFFFF) / static_cast<float>(0xFFFFFF); }

Color FromRgba(std::uint32_t rgba) {
  auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

// The particles fly out from the object in a ring of directions, each at its own pace, shrink and fade over
// their lifetime. A burst sends them all at once; a looping effect sends them one after another, again and again.
// Where each goes depends only on the play and the particle, so a frame drawn twice looks the same.
void DrawParticles(const ParticleEffect& effect, const View& view, DrawBuilder& out) {
  const ParticleSettings& settings = effect.settings();
  // Also protects the divisions by count and lifetime below.
  if (settings.count <= 0 || settings.lifetime <= 0) return;
  const float time = effect.playTime();
  const Vector3 origin = effect.transform().position();
  const Color color = FromRgba(settings.colour);
  // The whole effect lies in the plane at the origin's z, so one map and one pair of scales serve
  // all its particles.
  const Affine toPixels = Affine::Of([&](Vector2 p) { return view(Vector3{p.x, p.y, origin.z}); });
  const float pixelsPerUnit = toPixels.PixelsPerUnit(), reachPerUnit = toPixels.MostPixelsPerUnit();
  const auto play = static_cast<std::uint32_t>(effect.playCount());
  for (int i = 0; i < settings.count; ++i) {
    const std::uint32_t seed = Hash(play, static_cast<std::uint32_t>(i));
    float age = time;
    if (settings.loop) {
      // Starts are spread evenly over one lifetime: 4 particles living 2 seconds start at 0, 0.5,
      // 1 and 1.5.
      const float start = settings.lifetime * static_cast<float>(i) / static_cast<float>(settings.count);
      if (time < start) continue;
      age = std::fmod(time - start, settings.lifetime);
    }
    // Ends the particles of a burst; in a loop fmod already keeps the age below the lifetime.
    if (age >= settings.lifetime) continue;
    const float life = age / settings.lifetime;
    // Each particle has its own slice of the circle and the seed picks a place within it: of 4
    // particles, number 1 flies somewhere between 90 and 180 degrees.
    const float angle = 2 * PI * (static_cast<float>(i) + Unit(seed)) / static_cast<float>(settings.count);
    const float travel = settings.speed * (0.6f + 0.4f * Unit(seed >> 8)) * age;
    const Vector2 at = origin.xy() + Vector2{std::cos(angle), std::sin(angle)} * travel;
    // The disc shrinks to half its size, not to nothing: a size of 0.2 starts with radius 0.1 and
    // nears 0.05.
    const float radius = settings.size / 2 * (1 - 0.5f * life);
    if (!out.Reaches(toPixels(at), radius * reachPerUnit)) continue;
    const int segments = Geometry::CircleSegments(radius * pixelsPerUnit, PARTICLE_SEGMENTS);
    Geometry::Fill disc = Geometry::ConvexFill(Geometry::Ellipse(at, {radius, radius}, segments));
    // The disc is built in world units and then mapped, so it is turned and stretched as the view
    // demands.
    for (Vector2& point : disc.points) point = toPixels(point);
    out.Fill(disc, color.WithAlpha(color.a * (1 - life)));
  }
}
}  // namespace

void DrawWorld(const World& world, DrawBuilder& out) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const View view{*camera};
  std::vector<ShapeRenderer*> renderers = world.FindObjectsOfType<ShapeRenderer>();
  std::erase_if(renderers, [](const ShapeRenderer* r) { return !r->isActiveAndEnabled(); });
  // Later renderers cover earlier ones: the higher sorting order wins, then the smaller z. Full
  // ties keep the order in which the world gave them, so they do not flicker between frames
  // through the sort.
  std::stable_sort(renderers.begin(), renderers.end(), [](const ShapeRenderer* a, const ShapeRenderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->transform().position().z > b->transform().position().z;
  });
  for (const ShapeRenderer* renderer : renderers) DrawShapes(*renderer, view, out);
  for (const ParticleEffect* effect : world.FindObjectsOfType<ParticleEffect>()) {
    if (effect->isActiveAndEnabled() && effect->isPlaying()) DrawParticles(*effect, view, out);
  }
}

}  // namespace Engine
