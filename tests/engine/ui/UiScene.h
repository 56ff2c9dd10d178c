#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Testing {

// A runtime with a 1920x1080 screen and a screen canvas, and helpers that place widgets by canvas rectangle.
struct UiScene {
  UiScene() { Screen::SetSize(1920, 1080); }
  ~UiScene() { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }
  UiScene(const UiScene&) = delete;
  UiScene& operator=(const UiScene&) = delete;

  // A UI object whose rectangle is `area`, in the units of its parent, measured from the parent's bottom-left.
  static RectTransform& Place(const std::string& name, RectTransform& parent, Rect area) {
    RectTransform& rect = CreateUiObject(name, parent);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = area.min();
    rect.sizeDelta = area.size();
    return rect;
  }
  static Button& MakeButton(const std::string& name, RectTransform& parent, Rect area, int* clicks = nullptr) {
    RectTransform& rect = Place(name, parent, area);
    rect.gameObject().AddComponent<Image>();
    Button& button = rect.gameObject().AddComponent<Button>();
    if (clicks) button.onClick.AddListener([clicks] { ++*clicks; }, Engine::Unowned);
    return button;
  }

  Runtime runtime;
  Canvas& canvas = CreateCanvas("canvas");
  RectTransform& root = *canvas.GetComponent<RectTransform>();
};

template <class Scene = UiScene>
class SceneTest : public ::testing::Test, protected Scene {};

inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace Engine::Testing
