#include "engine/core/Angle.h"

#include <cmath>

namespace Engine {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double DEGREES_PER_RADIAN = 180 / PI;
constexpr double SQRT3 = 1.73205080756887729353;
constexpr double TAN_PI_12 = 0.26794919243112270647;  // 2 - sqrt(3)

// The arc tangent of t in [0, 1]: above tan(pi/12) through atan(t) = pi/6 + atan((sqrt(3) t - 1) / (t + sqrt(3))),
// then by its series to the 15th power of an argument within ±0.268 (the rest is below 1e-11).
double ArcTangentOfUnit(double t) {
  double offset = 0;
  if (t > TAN_PI_12) {
    offset = PI / 6;
    t = (SQRT3 * t - 1) / (t + SQRT3);
  }
  const double t2 = t * t;
  double sum = 1.0 / 15;
  for (int odd = 13; odd >= 1; odd -= 2) sum = 1.0 / odd - t2 * sum;
  return offset + t * sum;
}

// Sine and cosine of x within ±pi/4 by their series to the 16th power (the rest is below 1e-16).
void SineCosine(double x, double& sine, double& cosine) {
  const double x2 = x * x;
  sine = 1;
  cosine = 1;
  for (int n = 16; n >= 2; n -= 2) {
    sine = 1 - x2 / ((n + 1) * n) * sine;
    cosine = 1 - x2 / (n * (n - 1)) * cosine;
  }
  sine *= x;
}

}  // namespace

float DirectionDegrees(Vector2 v) {
  const double x = v.x, y = v.y;
  const double ax = std::fabs(x), ay = std::fabs(y);
  if (ax == 0 && ay == 0) return 0;
  double angle = ay > ax ? PI / 2 - ArcTangentOfUnit(ax / ay) : ArcTangentOfUnit(ay / ax);
  if (x < 0) angle = PI - angle;
  if (y < 0) angle = -angle;
  return static_cast<float>(angle * DEGREES_PER_RADIAN);
}

Vector2 DirectionOf(float degrees) {
  // Whole quarter turns come off exactly (fmod and a whole multiple of 90 are exact), leaving at most 45 degrees.
  const double turn = std::fmod(static_cast<double>(degrees), 360.0);
  const double quarters = std::nearbyint(turn / 90);
  double sine = 0, cosine = 0;
  SineCosine((turn - 90 * quarters) / DEGREES_PER_RADIAN, sine, cosine);
  switch ((static_cast<int>(quarters) % 4 + 4) % 4) {
    case 1: return {static_cast<float>(-sine), static_cast<float>(cosine)};
    case 2: return {static_cast<float>(-cosine), static_cast<float>(-sine)};
    case 3: return {static_cast<float>(sine), static_cast<float>(-cosine)};
    default: return {static_cast<float>(cosine), static_cast<float>(sine)};
  }
}

}  // namespace Engine
