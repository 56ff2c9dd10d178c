#include "frontend/sound/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Frontend {
namespace {

constexpr float CEILING = 0.5f;
constexpr float RELEASE = 0.05f;
constexpr int RATE = 44100;

struct Limited {
  std::vector<float> out;
  std::vector<float> gains;
};

// Feeds one channel's samples to both sides of a fresh limiter.
Limited Limit(const std::vector<float>& in) {
  Limiter limiter(CEILING, RELEASE, RATE);
  Limited run;
  for (float sample : in) {
    float left = sample, right = -sample;
    limiter.Process(left, right);
    EXPECT_EQ(right, -left);
    run.out.push_back(left);
    run.gains.push_back(limiter.gain());
  }
  return run;
}

TEST(Limiter, ASignalUnderTheCeilingComesOutUnchangedAfterTheLookAhead) {
  std::vector<float> in;
  for (int i = 0; i < 2000; ++i) in.push_back(0.49f * std::sin(static_cast<float>(i) * 0.05f));
  const Limited run = Limit(in);
  for (std::size_t i = 0; i + Limiter::LOOKAHEAD - 1 < in.size(); ++i) {
    ASSERT_EQ(run.out[i + Limiter::LOOKAHEAD - 1], in[i]) << i;
  }
  EXPECT_EQ(*std::min_element(run.gains.begin(), run.gains.end()), 1);
}

// A loud burst in a quiet signal: the gain is down to what the burst needs when it comes out, it comes down and
// goes back up in small steps (no click), and it is back at 1 a few release times after the burst.
TEST(Limiter, ABurstIsHeldUnderTheCeilingAndTheGainComesBackAfterIt) {
  std::vector<float> in(20000, 0.2f);
  std::fill(in.begin() + 5000, in.begin() + 5100, 2.0f);
  const Limited run = Limit(in);
  float loudest = 0;
  for (float sample : run.out) loudest = std::max(loudest, std::abs(sample));
  EXPECT_LE(loudest, CEILING);
  EXPECT_NEAR(run.out[5050 + Limiter::LOOKAHEAD - 1], CEILING, 1e-4f) << "the burst is held at the ceiling";
  float largestStep = 0;
  for (std::size_t i = 1; i < run.gains.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(run.gains[i] - run.gains[i - 1]));
  }
  EXPECT_LE(largestStep, 1.0f / Limiter::LOOKAHEAD + 1e-4f);
  const auto backAt = static_cast<std::size_t>(5100 + Limiter::LOOKAHEAD + 5 * RELEASE * RATE);
  EXPECT_GT(run.gains.at(backAt), 0.99f);
  EXPECT_LT(run.gains.at(5100 + 2 * Limiter::LOOKAHEAD), 0.9f) << "it lets go over the release, not at once";
}

}  // namespace
}  // namespace Frontend
