/*
 * Feeds hand-made SDL events to SdlInput and checks what reaches the engine: touches with their
 * phases and positions, button clicks, key bindings and typed text. Events go in through Handle,
 * and touches are read from Engine::Input after runtime.Step has begun the next frame. Clicks from
 * keys, field focus and typed text are checked straight after Handle, with no frame between. SDL's
 * text input is global state that must follow the focus of the input field, either as events are
 * handled or through SyncTextInput.
 */
#include "frontend/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/KeyBinding.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiScene.h"

namespace Frontend {
namespace {

using Engine::TouchPhase;
using Engine::Vector2;

// The event starts zero-filled, so fields not set here read as 0. A `which` of SDL_TOUCH_MOUSEID
// marks a mouse event that SDL derived from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.button.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}
SDL_Event MouseDown(int x, int y, Uint32 which = 0) { return MouseButton(SDL_MOUSEBUTTONDOWN, x, y, which); }
SDL_Event MouseUp(int x, int y, Uint32 which = 0) { return MouseButton(SDL_MOUSEBUTTONUP, x, y, which); }
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}
// Finger coordinates are fractions of the window from 0 to 1, not pixels as for the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID device = 7, SDL_FingerID finger = 3) {
  SDL_Event event{};
  event.tfinger.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}
SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.repeat = repeat;
  event.key.keysym.sym = sym;
  return event;
}
// At most size - 1 bytes are copied, so the zero-filled event keeps its terminating null.
SDL_Event Typed(const std::string& text) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  text.copy(event.text.text, sizeof event.text.text - 1);
  return event;
}
SDL_Event FocusLost() {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return event;
}

// On the 1920x1080 screen at one pixel per window unit, a button 200x100 at (100, 100) from the bottom-left: the
// window point (200, 929) is on it (y counts down from the top), (600, 929) beside it.
struct InputScene : Engine::Testing::UiScene {
  int clicks = 0;
  Engine::Button& button = MakeButton("button", root, {100, 100, 200, 100}, &clicks);
  SdlInput input;

  void Feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events) input.Handle(event);
  }
  // The phases of the touches of the next frame.
  std::vector<TouchPhase> NextFrame() {
    // Step must come first: the events handled since the last frame show up as touches in the
    // frame it runs.
    runtime.Step();
    std::vector<TouchPhase> phases;
    for (int i = 0; i < Engine::Input::touchCount(); ++i) phases.push_back(Engine::Input::GetTouch(i).phase);
    return phases;
  }
};

class SdlInputTest : public Engine::Testing::SceneTest<InputScene> {};

TEST_F(SdlInputTest, AMousePressDragAndReleaseAreOneTouchWithItsPhases) {
  Feed({MouseDown(200, 929)});
  EXPECT_EQ(NextFrame(), std::vector{TouchPhase::Began});
  // The position is the pixel's centre with y counted from the bottom: 200 + 0.5 = 200.5 and 1080
  // - 929.5 = 150.5.
  EXPECT_EQ(Engine::Input::GetTouch(0).position, (Vector2{200.5f, 150.5f}));
  EXPECT_EQ(NextFrame(), std::vector{TouchPhase::Stationary});
  Feed({MouseMotion(250, 929), MouseMotion(300, 919)});
  EXPECT_EQ(NextFrame(), std::vector{TouchPhase::Moved});
  // Both motions fall in one frame and make one move from (200, 929) to (300, 919). The window's y
  // went down by 10, so the engine's y goes up by 10.
  EXPECT_EQ(Engine::Input::GetTouch(0).deltaPosition, (Vector2{100, 10}));
  Feed({MouseUp(300, 919), MouseMotion(400, 900)});
  EXPECT_EQ(NextFrame(), std::vector{TouchPhase::Ended});
  EXPECT_EQ(NextFrame(), std::vector<TouchPhase>{}) << "moving the mouse with the button up is no touch";
}

TEST_F(SdlInputTest, PointerPositionsBecomeEngineScreenPixels) {
  struct Case {
    const char* what;
    float density;
    int screenWidth, screenHeight;
    SDL_Event press;
    Vector2 expected;
  };
  // Mouse points are scaled by the density: (100 + 0.5) x 2 = 201 and 1440 - 50.5 x 2 = 1339.
  // Fingers are scaled by the screen size alone: 0.25 x 1920 = 480 and 1080 - 0.25 x 1080 = 810,
  // whatever the density.
  const Case cases[] = {
      {"the top-left pixel's centre", 1, 1920, 1080, MouseDown(0, 0), {0.5f, 1079.5f}},
      {"a HiDPI window", 2, 2560, 1440, MouseDown(100, 50), {201, 1339}},
      {"a finger, as a fraction of the window", 2, 1920, 1080, Finger(SDL_FINGERDOWN, 0.25f, 0.25f), {480, 810}},
  };
  for (const Case& c : cases) {
    // These presses are never released, so the engine's touches are reset and a fresh SdlInput is
    // used, or a pointer would carry over into the next case.
    Engine::Input::Reset();
    Engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    SdlInput fresh;
    fresh.SetPixelDensity(c.density);
    fresh.Handle(c.press);
    runtime.Step();
    ASSERT_EQ(Engine::Input::touchCount(), 1) << c.what;
    EXPECT_EQ(Engine::Input::GetTouch(0).position, c.expected) << c.what;
  }
}

TEST(SdlInputClickTest, TheCanvasTakesClicksOnItsButtonsOnce) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    bool interactable;
    int clicks;
    int touches;  // that the engine saw begin
  };
  // SDL can report one action twice, as mouse and as touch, with a special id on the derived copy.
  // Those copies must be ignored, or one tap would count as two touches.
  const Uint32 touchMouse = SDL_TOUCH_MOUSEID;
  const float fx = 200.5f / 1920, fy = 929.5f / 1080;  // the button's point as a fraction of the window
  const Case cases[] = {
      {"a click on the button", {MouseDown(200, 929), MouseUp(200, 929)}, true, 1, 1},
      {"a click beside it", {MouseDown(600, 929), MouseUp(600, 929)}, true, 0, 1},
      {"a right click", {MouseButton(SDL_MOUSEBUTTONDOWN, 200, 929, 0, SDL_BUTTON_RIGHT),
                         MouseButton(SDL_MOUSEBUTTONUP, 200, 929, 0, SDL_BUTTON_RIGHT)}, true, 0, 0},
      {"a click on a button that is not interactable", {MouseDown(200, 929), MouseUp(200, 929)}, false, 0, 1},
      {"a tap with the mouse events SDL makes up from it",
       {Finger(SDL_FINGERDOWN, fx, fy), MouseMotion(200, 929, touchMouse), MouseDown(200, 929, touchMouse),
        Finger(SDL_FINGERUP, fx, fy), MouseUp(200, 929, touchMouse)},
       true, 1, 1},
      {"a click with the touch events SDL makes up from it",
       {MouseDown(200, 929), Finger(SDL_FINGERDOWN, fx, fy, SDL_MOUSE_TOUCHID, 0), MouseUp(200, 929),
        Finger(SDL_FINGERUP, fx, fy, SDL_MOUSE_TOUCHID, 0)},
       true, 1, 1},
      {"a second finger does not drive the canvas",
       {Finger(SDL_FINGERDOWN, 0.9f, 0.1f, 7, 1), Finger(SDL_FINGERDOWN, fx, fy, 7, 2), Finger(SDL_FINGERUP, fx, fy, 7, 2),
        Finger(SDL_FINGERUP, 0.9f, 0.1f, 7, 1)},
       true, 0, 2},
  };
  for (const Case& c : cases) {
    // A new scene per case starts the click count and the held pointers from nothing.
    InputScene scene;
    scene.button.interactable = c.interactable;
    scene.Feed(c.events);
    // Press and release were fed before this one step, yet the touch must still be seen in the
    // frame.
    scene.runtime.Step();
    EXPECT_EQ(scene.clicks, c.clicks) << c.what;
    EXPECT_EQ(Engine::Input::touchCount(), c.touches) << c.what;
  }
}

TEST_F(SdlInputTest, LosingTheWindowFocusCancelsThePointersWithoutAClick) {
  Feed({MouseDown(200, 929), Finger(SDL_FINGERDOWN, 0.5f, 0.5f)});
  EXPECT_EQ(NextFrame(), (std::vector{TouchPhase::Began, TouchPhase::Began}));
  // The releases come after the focus is lost, in the same frame. They must neither turn Canceled
  // into Ended nor click the button that the mouse was pressed on.
  Feed({FocusLost(), MouseUp(200, 929), Finger(SDL_FINGERUP, 0.5f, 0.5f)});
  EXPECT_EQ(NextFrame(), (std::vector{TouchPhase::Canceled, TouchPhase::Canceled}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(SdlInputTest, KeysPressTheButtonsBoundToThem) {
  int escapes = 0;
  button.gameObject().AddComponent<Engine::KeyBinding>("T");
  MakeButton("close", root, {0, 0, 50, 50}, &escapes).gameObject().AddComponent<Engine::KeyBinding>("Escape");
  struct Case {
    const char* what;
    SDL_Event key;
    int clicks, escapes;
  };
  const Case cases[] = {
      {"a letter key", Key(SDLK_t), 1, 0},
      {"a key held down repeats no press", Key(SDLK_t, 1), 0, 0},
      {"escape", Key(SDLK_ESCAPE), 0, 1},
      {"a key with no button", Key(SDLK_d), 0, 0},
  };
  for (const Case& c : cases) {
    // The counters are shared by the cases, so they are cleared before each key. No frame is
    // stepped, as a bound key clicks within Handle.
    clicks = escapes = 0;
    input.Handle(c.key);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(escapes, c.escapes) << c.what;
  }
}

TEST_F(SdlInputTest, TextInputRunsOnlyWhileAFieldHasFocusAndTypesIntoIt) {
  Engine::InputField& field = Place("field", root, {100, 500, 400, 60}).gameObject().AddComponent<Engine::InputField>();
  // The button is bound to a character that is typed below, to show that the focused field keeps
  // the key from it.
  button.gameObject().AddComponent<Engine::KeyBinding>("1");
  std::vector<std::string> ended;
  field.onEndEdit.AddListener([&ended](const std::string& text) { ended.push_back(text); }, Engine::Unowned);
  input.SyncTextInput();
  EXPECT_FALSE(SDL_IsTextInputActive()) << "SDL's own text input at start is turned off";

  // The point is (200.5, 530.5) from the bottom-left, inside the field's 100 to 500 across and 500
  // to 560 up.
  Feed({MouseDown(200, 549), MouseUp(200, 549)});  // on the field
  EXPECT_TRUE(field.isFocused());
  EXPECT_TRUE(SDL_IsTextInputActive());
  // The text grows to "1aé" and two backspaces leave "1". The "é" is two bytes in UTF-8 and must
  // go as one character. The second backspace is a key repeat, which erases here although a repeat
  // presses no bound button.
  Feed({Key(SDLK_1), Typed("1a"), Typed("é"), Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE, 1)});
  EXPECT_EQ(field.text(), "1");
  EXPECT_EQ(clicks, 0) << "typing presses no bound button";

  // Return ends the edit, which calls the listener and turns text input off without a call to
  // SyncTextInput.
  Feed({Key(SDLK_RETURN)});
  EXPECT_EQ(ended, std::vector<std::string>{"1"});
  EXPECT_FALSE(SDL_IsTextInputActive());
  Feed({Typed("x")});
  EXPECT_EQ(field.text(), "1") << "no field takes text after the edit";

  // No event passes through Handle here, so SDL's text input catches up with the new focus in
  // SyncTextInput.
  field.ActivateInputField();  // game code focuses it between frames
  input.SyncTextInput();
  EXPECT_TRUE(SDL_IsTextInputActive());
  Feed({MouseDown(1500, 100), MouseUp(1500, 100)});  // elsewhere
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace Frontend
