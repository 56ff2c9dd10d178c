/*
 * Builds a world-space canvas under the owner with a text label on it, and hands back pointers to
 * the label's text and animator. The label starts inactive; whoever shows it activates the object
 * and plays one of the two states, and the clip's closing event switches the object off again.
 */
#include "game/units/fighters/PopUpText.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Valdrenn::Gameplay {

namespace {

constexpr const char* DONE_EVENT = "Done";
constexpr float UNITS_PER_WORLD_UNIT = 100;  // the label is laid out in hundredths of a world unit
constexpr Engine::Vector2 LABEL_SIZE{120, 50};
constexpr int FONT_SIZE = 40;

Engine::AnimatorState OneShot(const char* name, float seconds) {
  Engine::AnimatorState state;
  // The event sits at the clip's full length, so the label stays visible until the animation has
  // played out.
  state.clip = {name, seconds, false, {{seconds, DONE_EVENT}}};
  return state;
}

const Engine::AnimatorControllerPtr& PopUpAnimations() {
  static const Engine::AnimatorControllerPtr controller = [] {
    Engine::AnimatorController animations;
    animations.name = "PopUpText";
    // The order counts: a state is played by its index, so these must match POP_UP_STATE (0) and
    // FADE_STATE (1).
    animations.states = {OneShot("popUp", PopUpText::POP_UP_SECONDS), OneShot("fade", PopUpText::FADE_SECONDS)};
    animations.entryState = PopUpText::POP_UP_STATE;
    return Engine::MakeAnimatorController(std::move(animations));
  }();
  return controller;
}

}  // namespace

PopUpText AddPopUpText(Engine::GameObject& owner, Engine::Vector3 offset, std::string text, Engine::Color color) {
  Engine::Canvas& canvas = Engine::CreateCanvas("PopUpText", Engine::RenderMode::WorldSpace, &owner.transform());
  canvas.transform().SetLocalPosition(offset);
  auto& root = *canvas.GetComponent<Engine::RectTransform>();
  root.sizeDelta = LABEL_SIZE / UNITS_PER_WORLD_UNIT;

  Engine::RectTransform& labelRect = Engine::CreateUiObject("Label", root);
  labelRect.sizeDelta = LABEL_SIZE;
  // Scaling by 0.01 brings the 120 by 50 layout down to 1.2 by 0.5 world units, the size given to
  // the canvas.
  labelRect.transform().SetLocalScale({1 / UNITS_PER_WORLD_UNIT, 1 / UNITS_PER_WORLD_UNIT, 1});
  Engine::GameObject& label = labelRect.gameObject();
  auto& shown = label.AddComponent<Engine::Text>();
  shown.text = std::move(text);
  shown.color = color;
  shown.fontSize = FONT_SIZE;
  shown.alignment = {Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle};

  auto& animator = label.AddComponent<Engine::Animator>(PopUpAnimations());
  animator.onAnimationEvent.AddTemplateListener(
      [&label](const std::string& event) {
        if (event == DONE_EVENT) label.SetActive(false);
      },
      label.Guard());
  label.SetActive(false);
  return {&shown, &animator};
}

}  // namespace Valdrenn::Gameplay
