#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

TEST(TimeTest, TheManualClockKeepsTimeExactly) {
  Runtime runtime;
  runtime.StepFrames(30);
  EXPECT_EQ(Time::scaledTicks(), SecondsToTicks(0.5));
  EXPECT_EQ(Time::time(), 0.5f);
  EXPECT_EQ(Time::frameCount(), 30);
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
  runtime.Step(2.0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.1f) << "real time itself is not clamped";
}

TEST(TimeTest, FloatSecondsCountAsWritten) {
  EXPECT_EQ(FloatSecondsToTicks(0.2f), SecondsToTicks(0.2));
  EXPECT_EQ(FloatSecondsToTicks(2.5f), SecondsToTicks(2.5));
  EXPECT_EQ(FloatSecondsToTicks(0.3f), 12 * SecondsToTicks(1.0 / 40));
}

TEST(TimeTest, RealClockNanosecondsConvertExactlyAndWithoutOverflow) {
  EXPECT_EQ(NanosecondsToTicks(1'000'000'000), TICKS_PER_SECOND);
  EXPECT_EQ(NanosecondsToTicks(1'000'000'000LL / 60), TICKS_PER_SECOND / 60 - 1) << "rounded down";
  const std::int64_t day = 24LL * 3600 * 1'000'000'000;
  EXPECT_EQ(NanosecondsToTicks(day), 24LL * 3600 * TICKS_PER_SECOND) << "a day of uptime is far past 13 s";
}

}  // namespace
}  // namespace Engine
