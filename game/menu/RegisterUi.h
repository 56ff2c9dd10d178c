#pragma once
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Valdrenn::Menu {

// The last step of the tutorial: the player chooses a display name in place of "Guest". The field takes no more than
// the longest name as it is typed and counts what it holds. Once the name is saved in the cloud the tutorial is
// finished and the first battle after it starts; a name that could not be saved is undone (the player is told) and
// can be tried again.
class RegisterUi : public Engine::Behaviour {
 public:
  // Set by the template / scene builder.
  Engine::Ref<Engine::GameObject> _incorrectNameText;  // the hint for a name of the wrong length
  Engine::Ref<Engine::Text> _inputText;                // the text typed into the name field
  Engine::Ref<Engine::InputField> _nameField;          // the field itself; locked while the name is written
  Engine::Ref<Engine::Text> _lengthCounter;            // "7/12": the units typed of the most a name may have
  Engine::AudioClip _registeredSound;                  // the name is the player's

  static constexpr int MIN_NAME_LENGTH = 4;  // UTF-16 units
  static constexpr int MAX_NAME_LENGTH = 12;
  static constexpr float POLL_SECONDS = 0.5f;  // game time between two looks at the pending write

  // The confirm button: a name of the wrong length only shows the hint, with the menu's refusal sound, and the
  // field keeps taking typing (the hint goes once the name typed is long enough); a sound one is written, and its
  // own sound plays once it is. Presses while a name is being written change nothing.
  void Register();

  // "A name has 4 to 12 characters".
  static std::string LengthRule();
  // Text length in UTF-16 code units (a code point above U+FFFF takes two); the text must be well-formed UTF-8.
  static int Utf16Length(std::string_view utf8);
  // The longest start of the text within `units` UTF-16 units, never splitting a code point.
  static std::string_view KeepUtf16(std::string_view utf8, int units);

 protected:
  // Hides the hint; the name field takes typing from the start, cut to the longest name as it comes.
  void Awake() override;

 private:
  void FollowTyping(const std::string& text);
  Engine::Routine Registering(std::string name);
  bool _registering = false;
};

}  // namespace Valdrenn::Menu
