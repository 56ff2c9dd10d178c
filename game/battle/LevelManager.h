#pragma once
#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "game/units/lane/LaneView.h"

namespace Valdrenn::Levels {

class BattleScreen;

// A picture of the arena: the layered shapes a renderer draws.
using Sprite = std::vector<Engine::ShapePart>;

// The controller of the battle scene. From the player's tutorial stage it decides the kind of battle (the
// scripted attack tutorial, the scripted defense tutorial or a normal battle), lays out the arena, wires the two
// end-of-battle buttons to the scene loader, drops mana bubbles, runs the clock of 180 s with 120 s of extra
// time, and ends the battle once, as won (Complete) or lost (Defeat): rewards, result panel, time stopped, and of
// the effects only the result's sound from then on (after a fallen tower's, which is heard first). Its fighters see
// it as their LaneView.
class LevelManager final : public Engine::Behaviour, public Gameplay::Units::LaneView {
 public:
  static inline LevelManager* Instance = nullptr;

  static constexpr int START_MANA_COUNT = 100;
  // The tutorial scripts address help panels 0 to HELP_COUNT - 1.
  static constexpr int HELP_COUNT = 15;

  // Set by the template / scene builder.
  Engine::AudioClip completeSound;
  Engine::AudioClip defeatSound;
  float _resultSoundDelay = 0;      // real seconds between a tower's fall and the result's sound
  Engine::TemplatePtr _manaBubble;  // the bubble template; its name is the bubble pool's tag
  // Tutorial: the card buttons of deck slots 0 to 3, then the Tower, Defense and Attack mode buttons.
  std::array<Engine::Ref<Engine::Button>, 7> _buttons;
  std::vector<Engine::Ref<Engine::GameObject>> _helps;  // the tutorial help panels, HELP_COUNT of them, hidden
  Engine::Ref<Engine::GameObject> _darkScreen;          // the dimmer shown while a tutorial prompt waits
  // FinishButtons
  Engine::Ref<BattleScreen> screen;  // shows the result panels; may be absent
  Engine::Ref<Engine::Button> _completeButton;
  Engine::Ref<Engine::Button> _defeatButton;
  // Map: the arena's pieces and the sprite of each variant (the two variant lists have one length and order).
  std::vector<Engine::Ref<Engine::ShapeRenderer>> _foreground;
  std::vector<Engine::Ref<Engine::ShapeRenderer>> _background;
  std::vector<Sprite> _foregroundVariants;
  std::vector<Sprite> _backgroundVariants;

  float ArenaLength() const override { return _arenaLength; }
  bool isExtraTime() const { return _isExtraTime; }
  // The battle has ended (won or lost).
  bool isEnded() const { return _isEnded; }
  // Whole seconds left in the current period.
  int timer() const { return _timer; }
  // The button the tutorial prompt that waits asks for; null while none waits.
  const Engine::Button* promptButton() const { return _promptButton; }

  // Ends the battle as won; a battle that has already ended stays as it is.
  void Complete();
  // Ends the battle as lost; a battle that has already ended stays as it is.
  void Defeat();

  int ExecutionOrder() const override { return -100; }

 protected:
  void Awake() override;
  // Moves the bot's army to the far end and starts the clock and the bubbles.
  void Start() override;
  void OnDestroy() override;

 private:
  static constexpr int REGULAR_TIME = 180;
  static constexpr int EXTRA_TIME = 120;
  static constexpr int EXPERIENCE_REWARD = 10;
  static constexpr int RATING_REWARD = 10;

  // The rating lost on a defeat at rating r.
  static int RatingLoss(int rating);
  void LayOutArenaVariant();
  void ShowTutorialButtons(std::initializer_list<int> shown, std::initializer_list<int> hidden);
  // Marks the battle as ended and holds the battle's effects back; false when it already was.
  bool EndBattle();
  // The result's sound: at once, or once a fallen tower's sound has been heard.
  Engine::Routine PlayResultSound(Engine::AudioClip sound);
  // After the result: a tutorial battle moves the stage on; the result is logged for analytics.
  static void AdvanceStage(bool won);

  Engine::Routine MakeManaBubbles();
  Engine::Routine CountdownTimer();

  // The two scripted lessons, run on scaled time beside the bot's own scripts.
  Engine::Routine AttackTutorial();
  Engine::Routine DefenseTutorial();
  // Stops time with two help panels and the dimmer shown until the player presses button `buttonIndex` (a card
  // button twice), then closes. The button's own action runs on every press.
  Engine::Routine Prompt(int buttonIndex, std::array<int, 2> helps);
  void SetHelpsActive(std::array<int, 2> helps, bool active);

  float _arenaLength = 0;
  bool _isExtraTime = false;
  int _timer = 0;
  bool _isEnded = false;
  int _clickCount = 0;  // presses of the current prompt's card button
  const Engine::Button* _promptButton = nullptr;
};

}  // namespace Valdrenn::Levels
