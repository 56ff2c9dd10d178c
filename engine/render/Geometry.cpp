/*
 * Turns flat outlines into triangles for drawing. Ellipse and RoundedBox make outlines, and
 * ConvexFill fans one from its first point in the order given. PolygonFill and BandAround first
 * pass theirs through Cleaned, since ear clipping and outward normals both count on
 * counter-clockwise points without repeats. Triangles are index triples into the Fill's own
 * points, which after Cleaned may differ in number and order from the caller's.
 */
#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace Engine::Geometry {

namespace {
constexpr float PI = std::numbers::pi_v<float>;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Edges and corners count as inside. The signs hold only for a, b, c counter-clockwise, which
// PolygonFill ensures by testing only corners that turn left.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

void Emit(Fill& fill, std::size_t a, std::size_t b, std::size_t c) {
  fill.triangles.insert(fill.triangles.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
}

// The outline without repeated neighbours, counter-clockwise.
std::vector<Vector2> Cleaned(const std::vector<Vector2>& contour) {
  std::vector<Vector2> points;
  for (Vector2 p : contour) {
    if (points.empty() || (p - points.back()).sqrMagnitude() > 1e-12f) points.push_back(p);
  }
  while (points.size() > 1 && (points.front() - points.back()).sqrMagnitude() <= 1e-12f) points.pop_back();
  if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());
  return points;
}
}  // namespace

float SignedArea(const std::vector<Vector2>& contour) {
  float twice = 0;
  // Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, so an area of 1,
  // and -1 when listed clockwise. An empty outline gives 0.
  for (std::size_t i = 0; i < contour.size(); ++i) twice += Cross(contour[i], contour[(i + 1) % contour.size()]);
  return twice / 2;
}

bool IsConvex(const std::vector<Vector2>& contour) {
  const std::size_t count = contour.size();
  // DrawShapePart relies on an empty outline failing here to fall back to the band.
  if (count < 3) return false;
  bool left = false, right = false;
  float turned = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Vector2 a = contour[i], b = contour[(i + 1) % count], c = contour[(i + 2) % count];
    const float turn = Cross(b - a, c - b);
    left = left || turn > 0;
    right = right || turn < 0;
    // The signed turns add up to 2 pi, plus or minus, for one round and to 4 pi for a five-pointed
    // star, so a limit of 3 pi parts them.
    turned += std::atan2(turn, Dot(b - a, c - b));
  }
  return !(left && right) && std::abs(turned) < 3 * PI;  // once round: a star's points turn the same way too
}

std::vector<Vector2> Ellipse(Vector2 center, Vector2 radii, int segments) {
  std::vector<Vector2> points;
  points.reserve(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
  }
  return points;
}

int CircleSegments(float pixelRadius, int most) {
  constexpr int FEWEST = 8;
  constexpr float STRAY = 0.5f;  // pixels between a segment's middle and the circle
  // Written as a negation so NaN lands here too; zero and tiny radii would take the acos below out
  // of its range.
  if (!(pixelRadius > STRAY)) return std::min(FEWEST, most);
  // A chord of n segments lies r (1 - cos(pi / n)) inside the circle at its middle.
  const float needed = std::ceil(PI / std::acos(1 - STRAY / pixelRadius));
  // The minimum is taken as a float because a huge radius makes acos 0 and `needed` infinite,
  // which must not reach the int cast. Where `most` allows, a radius of 50 gives pi / acos(0.99) =
  // 22.2, so 23 segments; a radius of 5 gives 7, raised to 8.
  return std::clamp(static_cast<int>(std::min(needed, static_cast<float>(most))), std::min(FEWEST, most), most);
}

std::vector<Vector2> RoundedBox(Vector2 center, Vector2 size, float corner, int cornerSegments) {
  const Vector2 half = size / 2;
  corner = std::clamp(corner, 0.0f, std::min(half.x, half.y));
  if (corner <= 0) {
    return {center + Vector2{-half.x, -half.y}, center + Vector2{half.x, -half.y}, center + Vector2{half.x, half.y},
            center + Vector2{-half.x, half.y}};
  }
  // Corner centres counter-clockwise from the bottom-right, each sweeping its quarter.
  const Vector2 inner = half - Vector2{corner, corner};
  const Vector2 centres[] = {{inner.x, -inner.y}, {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}};
  std::vector<Vector2> points;
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= cornerSegments; ++i) {
      // Corner c sweeps from c - 1 to c quarter turns, the first from -90 to 0 degrees. Both ends
      // are included, so 5 segments give 6 points, and the gaps between corners become the
      // straight sides. cornerSegments must be at least 1, or this divides zero by zero.
      const float a = (static_cast<float>(c) - 1 + static_cast<float>(i) / static_cast<float>(cornerSegments)) * PI / 2;
      points.push_back(center + centres[c] + Vector2{corner * std::cos(a), corner * std::sin(a)});
    }
  }
  return points;
}

Fill ConvexFill(std::vector<Vector2> outline) {
  Fill fill{std::move(outline), {}};
  // Five points give 0 1 2, 0 2 3 and 0 3 4. Testing i + 1 < size, not i < size - 1, keeps an
  // empty outline from wrapping below zero.
  for (std::size_t i = 1; i + 1 < fill.points.size(); ++i) Emit(fill, 0, i, i + 1);
  return fill;
}

// Ear clipping: cut off, one at a time, a convex corner whose triangle holds no other point.
Fill PolygonFill(const std::vector<Vector2>& contour) {
  Fill fill{Cleaned(contour), {}};
  const std::vector<Vector2>& points = fill.points;
  // Indices of the corners still to be cut. Points themselves never move, so triangles already
  // emitted stay valid.
  std::vector<std::size_t> left(points.size());
  std::iota(left.begin(), left.end(), 0);
  // Each pass drops one corner or ends the loop. With (0,0), (4,0), (1,1), (0,4), corner 0 is
  // refused because (1,1) lies in its triangle; corner 1 is cut as 0 1 2, and 0 2 3 is left for
  // the final fan.
  while (left.size() > 3) {
    const std::size_t count = left.size();
    bool cut = false;
    for (std::size_t i = 0; i < count && !cut; ++i) {
      const std::size_t before = left[(i + count - 1) % count], after = left[(i + 1) % count];
      const Vector2 a = points[before], b = points[left[i]], c = points[after];
      const float turn = Cross(b - a, c - b);
      if (std::abs(turn) <= 1e-9f) {  // a straight corner adds nothing
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        cut = true;
        break;
      }
      if (turn < 0) continue;
      bool holdsAnother = false;
      for (std::size_t j = 0; j < count && !holdsAnother; ++j) {
        const Vector2 p = points[left[j]];
        // Compared by position, not index, so another point lying exactly on a corner of the ear
        // does not block it, though InTriangle would count it.
        holdsAnother = p != a && p != b && p != c && InTriangle(p, a, b, c);
      }
      if (holdsAnother) continue;
      Emit(fill, before, left[i], after);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (!cut) break;  // not a simple polygon: what is left is filled as a fan
  }
  if (left.size() < 3) return fill;
  for (std::size_t i = 1; i + 1 < left.size(); ++i) Emit(fill, left[0], left[i], left[i + 1]);
  return fill;
}

namespace {
// The polygon's points without repeats, counter-clockwise, and the same points pushed `width` outwards.
struct Band {
  std::vector<Vector2> inner, outer;
};

Band BandAround(const std::vector<Vector2>& contour, float width) {
  Band band{Cleaned(contour), {}};
  const std::vector<Vector2>& points = band.inner;
  const std::size_t count = points.size();
  if (count < 3 || width <= 0) return band;
  auto outward = [&](std::size_t from) {
    const Vector2 edge = (points[(from + 1) % count] - points[from]).normalized();
    // The edge turned a quarter clockwise, which points outside because the points run
    // counter-clockwise: (1, 0) gives (0, -1).
    return Vector2{edge.y, -edge.x};
  };
  band.outer.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Vector2 before = outward((i + count - 1) % count), after = outward(i);
    // Its dot with either normal is the cosine of half the turn, so dividing by that puts both
    // edges `width` away: a square corner reaches 1 / 0.707 = 1.41 widths. The floor of 0.35 caps
    // the reach at about 2.86 widths.
    const Vector2 miter = (before + after).normalized();
    // Sharp corners would throw the miter far out; it is held to a few widths.
    const float reach = width / std::max(Dot(miter, after), 0.35f);
    band.outer[i] = points[i] + miter * reach;
  }
  return band;
}
}  // namespace

Fill OutlineBand(const std::vector<Vector2>& contour, float width) {
  Band band = BandAround(contour, width);
  // Zero means BandAround made no outer edge: under three distinct points, or no positive width.
  const std::size_t count = band.outer.size();
  if (count == 0) return {};
  Fill fill{std::move(band.inner), {}};  // the inner points, then the outer ones
  fill.points.insert(fill.points.end(), band.outer.begin(), band.outer.end());
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t next = (i + 1) % count;
    // Two triangles cover the strip beside edge i; with 4 points the last edge wraps to 3 0 4 and
    // 3 4 7.
    Emit(fill, i, next, count + next);
    Emit(fill, i, count + next, count + i);
  }
  return fill;
}

std::vector<Vector2> Grown(const std::vector<Vector2>& contour, float width) {
  return BandAround(contour, width).outer;
}

}  // namespace Engine::Geometry
