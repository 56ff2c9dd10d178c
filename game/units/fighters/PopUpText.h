#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Color.h"

namespace Engine {
class Animator;
class Text;
}  // namespace Engine

namespace Valdrenn::Gameplay {

// A small label over a scene object (a gift of mana), shown by its abilities: the text and its animator sit on
// one object, hidden until shown. Animation state 0 pops it up and state 1 fades it; each hides it when done.
struct PopUpText {
  static constexpr int POP_UP_STATE = 0;
  static constexpr int FADE_STATE = 1;
  static constexpr float POP_UP_SECONDS = 1;
  static constexpr float FADE_SECONDS = 0.25f;

  Engine::Text* text = nullptr;
  Engine::Animator* animator = nullptr;
};

// Hangs a pop-up label `offset` (world units) above `owner`.
PopUpText AddPopUpText(Engine::GameObject& owner, Engine::Vector3 offset, std::string text, Engine::Color color);

}  // namespace Valdrenn::Gameplay
