/*
 * Drives a Runtime by hand and checks what its steps do to Time and Calendar, then checks the
 * conversions from seconds and nanoseconds to whole Ticks. Stepping is the sole source of passing
 * time here, so exact comparisons hold; the two checks against the system clock allow a second's
 * difference. The float conversion is tested twice: against a short table of chosen values, and
 * against a slower conversion through text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/time/Calendar.h"

namespace Engine {
namespace {

TEST(TimeTest, TheManualClockKeepsTimeExactly) {
  Runtime runtime;
  runtime.StepFrames(30);
  EXPECT_EQ(Time::scaledTicks(), SecondsToTicks(0.5));
  EXPECT_EQ(Time::time(), 0.5f);
  EXPECT_EQ(Time::frameCount(), 30);
  // 3600 * 60 frames of 1/60 s are one hour, on top of the 0.5 s already run. The sum is compared
  // in whole ticks, where a rounding error repeated each frame would show.
  runtime.StepFrames(3600 * 60);
  EXPECT_EQ(Time::scaledTicks(), SecondsToTicks(3600.5)) << "an hour of frames adds up without drift";
}

TEST(TimeTest, ScaleAppliesToScaledTimeOnlyAndLongFramesAreClamped) {
  Runtime runtime;
  Time::SetTimeScale(0.5f);
  runtime.Step(0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  Time::SetTimeScale(1);
  // A 2 s step counts as 1/3 s in both deltas, while real time gains the full amount: 0.1 + 2.0 =
  // 2.1.
  runtime.Step(2.0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.1f) << "real time itself is not clamped";
}

TEST(TimeTest, TheCalendarFollowsTheSystemClockOrWhereItWasSetMovingWithRealTime) {
  Runtime runtime;
  const auto system = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  EXPECT_NEAR(static_cast<double>(Calendar::Now()), static_cast<double>(system()), 1);
  Calendar::Set(1'000'000);
  EXPECT_EQ(Calendar::Now(), 1'000'000);
  runtime.Step(0.25);  // long frames: real time is not clamped
  // 45 frames at 1/60 s add 0.75 s to the 0.25 s step, which makes exactly one second.
  runtime.StepFrames(45);
  EXPECT_EQ(Calendar::Now(), 1'000'001) << "1 s of real time later";
  runtime.Step(4 * 3600);
  EXPECT_EQ(Calendar::Now(), 1'000'001 + 4 * 3600);
  Calendar::FollowSystemClock();
  EXPECT_NEAR(static_cast<double>(Calendar::Now()), static_cast<double>(system()), 1);
}

// The definition of a float duration: print the float as its shortest decimal, read that back as a double.
Ticks TicksThroughText(float seconds) {
  char text[32];
  // to_chars writes no terminating null, so the end of the text is written.ptr. For 0.1f the text
  // is "0.1", read back as the double 0.1 and not as the widened 0.10000000149.
  const auto written = std::to_chars(text, text + sizeof text, seconds);
  double value = 0;
  std::from_chars(text, written.ptr, value);
  return SecondsToTicks(value);
}

TEST(TimeTest, FloatSecondsCountAsWritten) {
  const struct {
    float seconds;
    Ticks ticks;
  } cases[] = {
      {0.2f, SecondsToTicks(0.2)},
      {2.5f, SecondsToTicks(2.5)},
      {0.3f, 12 * SecondsToTicks(1.0 / 40)},
      {-0.2f, -SecondsToTicks(0.2)},
      {1e-5f, 7056},
      {1e30f, MAX_TICKS},
      {-std::numeric_limits<float>::infinity(), -MAX_TICKS},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  // Widening 0.2f directly would give about two ticks too many, since it holds 0.20000000298.
  // Values out of range stop at plus or minus MAX_TICKS, and NaN counts as 0.
  for (const auto& c : cases) EXPECT_EQ(FloatSecondsToTicks(c.seconds), c.ticks) << c.seconds;
}

TEST(TimeTest, FloatSecondsGiveWhatTheirTextGives) {
  std::vector<float> floats = {0.0f, -0.0f, 0.1f, 0.05f, 1 / 60.0f, 0.016f, 1.0f / 3, 0.5f, 1, 2, 64, 100, 127.99999f,
                               128, 0x1.0002ecp+7f, 1000.5f, 0x1p-20f, 0x1p-21f, 1e-5f, 1.5e-5f, 1e-6f, 123.45678f, 1e-40f,
                               std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::max(), 1e20f, std::numeric_limits<float>::infinity()};
  for (int k = 0; k < 8; ++k) floats.push_back(static_cast<float>((k + 0.5) / TICKS_PER_SECOND));  // x.5 ticks
  // The fixed seed gives the same floats on each run, so a failure can be repeated.
  std::mt19937 random(15);
  for (int i = 0; i < 100'000; ++i) {
    const double places[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};
    floats.push_back(static_cast<float>(static_cast<double>(random() % 20'000'000) / places[random() % 8]));  // a short decimal
    floats.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));        // any float
  }
  // The count is taken before the loop because the body appends to the same vector.
  for (std::size_t i = 0, count = floats.size(); i < count; ++i) {  // each one's neighbours and its negative
    floats.push_back(std::nextafter(floats[i], 0.0f));
    floats.push_back(std::nextafter(floats[i], std::numeric_limits<float>::infinity()));
    floats.push_back(-floats[i]);
  }
  for (const float seconds : floats) {
    ASSERT_EQ(FloatSecondsToTicks(seconds), TicksThroughText(seconds)) << std::hexfloat << seconds;
  }
}

TEST(TimeTest, RealClockNanosecondsConvertExactlyAndWithoutOverflow) {
  EXPECT_EQ(NanosecondsToTicks(1'000'000'000), TICKS_PER_SECOND);
  // 1'000'000'000 / 60 is cut to 16'666'666 ns, just short of a 60th of a second, so rounding down
  // loses one tick.
  EXPECT_EQ(NanosecondsToTicks(1'000'000'000LL / 60), TICKS_PER_SECOND / 60 - 1) << "rounded down";
  const std::int64_t day = 24LL * 3600 * 1'000'000'000;
  EXPECT_EQ(NanosecondsToTicks(day), 24LL * 3600 * TICKS_PER_SECOND) << "a day of uptime is far past 13 s";
}

}  // namespace
}  // namespace Engine
