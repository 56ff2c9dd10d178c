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
#include "engine/render/ShapeRenderer.h"

namespace Engine {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr Color FROZEN_TINT{0.7f, 0.82f, 1, 1};
constexpr int CIRCLE_SEGMENTS = 28, CORNER_SEGMENTS = 5, PARTICLE_SEGMENTS = 10;

Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * PI / 180;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// World units to output pixels through the camera.
struct View {
  const Camera& camera;
  float height = static_cast<float>(Screen::height());
  Vector2 operator()(Vector3 world) const {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, height - screen.y};
  }
};

// A map to output pixels that is affine (turns, shifts and scales, the orthographic camera), fixed by where it
// takes three points: each vertex then costs a few multiplications instead of the whole chain of spaces.
struct Affine {
  Vector2 origin, unitX, unitY;

  template <class Map>
  static Affine Of(const Map& map) {
    const Vector2 origin = map(Vector2{});
    return {origin, map(Vector2{1, 0}) - origin, map(Vector2{0, 1}) - origin};
  }
  Vector2 operator()(Vector2 p) const { return origin + unitX * p.x + unitY * p.y; }
  // The most pixels one unit spans.
  float PixelsPerUnit() const { return std::max(unitX.magnitude(), unitY.magnitude()); }
};

// A part's outline in its object's units, before the pose, with as many segments as its size on screen needs.
std::vector<Vector2> Contour(const ShapePart& part, float pixelsPerUnit) {
  std::vector<Vector2> points;
  switch (part.kind) {
    case ShapeKind::Circle: {
      const float radius = std::max(part.size.x, part.size.y) / 2 * pixelsPerUnit;
      points = Geometry::Ellipse({}, part.size / 2, Geometry::CircleSegments(radius, CIRCLE_SEGMENTS));
      break;
    }
    case ShapeKind::RoundedBox: {
      const float corner = part.cornerRadius * pixelsPerUnit;
      const int quarter = (Geometry::CircleSegments(corner, 4 * CORNER_SEGMENTS) + 3) / 4;
      points = Geometry::RoundedBox({}, part.size, part.cornerRadius, quarter);
      break;
    }
    case ShapeKind::Polygon:
      points = part.points;
      break;
  }
  for (Vector2& point : points) point = part.offset + Rotate(point, part.rotation);
  return points;
}

// From a part's units to pixels: the swing about its pivot, the figure's pose about its feet, the transform.
struct PartPlacement {
  const ShapePart& part;
  const Pose& pose;
  float figureHeight;
  const Transform& transform;
  const View& view;
  Vector2 operator()(Vector2 p) const {
    if (part.swingPivot) p = *part.swingPivot + Rotate(p - *part.swingPivot, pose.swing);
    p = Rotate(p, pose.tilt) + pose.offset * figureHeight;
    return view(transform.TransformPoint(p));
  }
};

void DrawPart(const ShapePart& part, const PartPlacement& place, Color tint, DrawBuilder& out) {
  const Affine toPixels = Affine::Of(place);
  const std::vector<Vector2> contour = Contour(part, toPixels.PixelsPerUnit());
  const Color fill = Multiply(part.color, tint), outline = Multiply(part.outlineColor, tint);
  std::vector<Vector2> triangles;
  if (part.outline > 0) {
    // Under an opaque convex part, the whole grown shape in the outline's colour shows as the same band with a
    // third fewer triangles; a see-through part or a polygon (perhaps concave) gets the band itself.
    if (part.kind != ShapeKind::Polygon && fill.a >= 1) {
      Geometry::FillFan(part.offset, Geometry::Grown(contour, part.outline), triangles);
    } else {
      Geometry::Outline(contour, part.outline, triangles);
    }
    std::transform(triangles.begin(), triangles.end(), triangles.begin(), toPixels);
    out.Triangles(triangles, outline);
    triangles.clear();
  }
  if (part.kind == ShapeKind::Polygon) {
    Geometry::FillPolygon(contour, triangles);
  } else {
    Geometry::FillFan(part.offset, contour, triangles);
  }
  std::transform(triangles.begin(), triangles.end(), triangles.begin(), toPixels);
  out.Triangles(triangles, fill);
}

void DrawShapes(const ShapeRenderer& renderer, const View& view, DrawBuilder& out) {
  const Animator* animator = renderer.GetComponent<Animator>();
  const Pose pose = animator ? PoseOf(*animator) : Pose{};
  Color tint = renderer.tint;
  tint.a *= pose.alpha;
  if (pose.frozen) tint = Multiply(tint, FROZEN_TINT);
  for (const ShapePart& part : renderer.parts) {
    DrawPart(part, PartPlacement{part, pose, renderer.figureHeight, renderer.transform(), view}, tint, out);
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
  if (settings.count <= 0 || settings.lifetime <= 0) return;
  const float time = effect.playTime();
  const Vector3 origin = effect.transform().position();
  const Color color = FromRgba(settings.colour);
  const Affine toPixels = Affine::Of([&](Vector2 p) { return view(Vector3{p.x, p.y, origin.z}); });
  const auto play = static_cast<std::uint32_t>(effect.playCount());
  std::vector<Vector2> triangles;
  for (int i = 0; i < settings.count; ++i) {
    const std::uint32_t seed = Hash(play, static_cast<std::uint32_t>(i));
    float age = time;
    if (settings.loop) {
      const float start = settings.lifetime * static_cast<float>(i) / static_cast<float>(settings.count);
      if (time < start) continue;
      age = std::fmod(time - start, settings.lifetime);
    }
    if (age >= settings.lifetime) continue;
    const float life = age / settings.lifetime;
    const float angle = 2 * PI * (static_cast<float>(i) + Unit(seed)) / static_cast<float>(settings.count);
    const float travel = settings.speed * (0.6f + 0.4f * Unit(seed >> 8)) * age;
    const Vector2 at = origin.xy() + Vector2{std::cos(angle), std::sin(angle)} * travel;
    const float radius = settings.size / 2 * (1 - 0.5f * life);
    triangles.clear();
    const int segments = Geometry::CircleSegments(radius * toPixels.PixelsPerUnit(), PARTICLE_SEGMENTS);
    Geometry::FillFan(at, Geometry::Ellipse(at, {radius, radius}, segments), triangles);
    for (Vector2& corner : triangles) corner = toPixels(corner);
    out.Triangles(triangles, color.WithAlpha(color.a * (1 - life)));
  }
}
}  // namespace

void DrawWorld(const World& world, DrawBuilder& out) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const View view{*camera};
  std::vector<ShapeRenderer*> renderers = world.FindObjectsOfType<ShapeRenderer>();
  std::erase_if(renderers, [](const ShapeRenderer* r) { return !r->isActiveAndEnabled(); });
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
