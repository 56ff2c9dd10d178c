/*
 * Checks how an orthographic camera maps screen pixels to world points and back, and which camera
 * counts as the main one. Cameras are made in the fixture's own Runtime, and the expected view
 * edges are worked out by hand from the screen size, the eye and the orthographic size.
 */
#include <gtest/gtest.h>

#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  // The screen size is static and outlives the fixture's Runtime, so it is put back here for the
  // tests that run afterwards.
  ~CameraTest() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }
  Camera& MakeCamera(const std::string& name, Vector3 position, float size) {
    Camera& camera = runtime.world().CreateGameObject(name).AddComponent<Camera>();
    camera.transform().SetPosition(position);
    camera.orthographicSize = size;
    return camera;
  }
  Runtime runtime;
};

TEST_F(CameraTest, ScreenCornersMapToTheViewEdgesAndPointsRoundTrip) {
  struct Case {
    int width, height;
    Vector3 eye;
    float size;
  };
  const Case cases[] = {{1920, 1080, {0, 0, -10}, 5}, {1280, 1024, {12.5f, -3, 0}, 2}, {800, 1600, {-4, 7, 1}, 8}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Screen::SetSize(c.width, c.height));
    const Camera& camera = MakeCamera("camera", c.eye, c.size);
    // orthographicSize is half the height of the view, so half the width is that times the aspect
    // ratio: 1920x1080 with size 5 gives 5 * 1920 / 1080, about 8.89.
    const float halfWidth = c.size * static_cast<float>(c.width) / static_cast<float>(c.height);
    const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 0}), {c.eye.x - halfWidth, c.eye.y - c.size, c.eye.z}, label);
    // The z of a screen point is a distance from the eye and is added to its depth: with the eye
    // at -10, a z of 10 lands on depth 0.
    ExpectNear(camera.ScreenToWorldPoint({static_cast<float>(c.width), static_cast<float>(c.height), 10}),
               {c.eye.x + halfWidth, c.eye.y + c.size, c.eye.z + 10}, label);
    for (const Vector3 world : {Vector3{1, 2, 0}, Vector3{-30, 0.25f, 5}, c.eye}) {
      ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, label);
    }
  }
  EXPECT_FALSE(Screen::SetSize(0, 720));
  // 800 is the width left by the last case of the loop above.
  EXPECT_EQ(Screen::width(), 800) << "a refused size changes nothing";
}

TEST_F(CameraTest, MainIsTheChosenCameraWhileItIsOnOtherwiseTheFirstEnabledOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera("first", {}, 5);
  Camera& second = MakeCamera("second", {}, 5);
  EXPECT_EQ(Camera::main(), &first);
  Camera::SetMain(second);
  EXPECT_EQ(Camera::main(), &second);
  second.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  first.gameObject().SetActive(false);
  // Neither camera counts now: the chosen one is disabled and the other sits on an inactive
  // object.
  EXPECT_EQ(Camera::main(), nullptr);
  second.SetEnabled(true);
  // The first camera's object is still inactive here, so the second is the only one that is on.
  EXPECT_EQ(Camera::main(), &second);
  runtime.world().Destroy(second.gameObject());
  runtime.Step();
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace Engine
