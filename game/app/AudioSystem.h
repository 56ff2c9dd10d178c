#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace Valdrenn {

// The game's two audio sources, music and effects, for the whole run: the menu track in the menu, a random
// sequence of battle tracks in battles. Every effect of the game is a one-shot on `sounds`. A track plays in real
// time, and the next begins TRACK_OVERLAP before it ends (the two are cross-faded, so there is no gap), but never
// while the game's time stands still: in a pause or a tutorial prompt the track that plays runs out, and the next
// begins as soon as game time runs again. It follows the settings (FollowSwitches) and the window's focus in every
// scene. Long-lived: a second copy destroys its own scene object.
class AudioSystem : public Engine::Behaviour {
 public:
  static inline AudioSystem* Instance = nullptr;
  static constexpr float TRACK_OVERLAP = 0.5f;  // seconds, for tracks of more than twice as long

  // Also when a finished run drops its objects without lifecycle calls.
  ~AudioSystem() override;

  // Set by the template / scene builder.
  Engine::Ref<Engine::AudioSource> music;
  Engine::Ref<Engine::AudioSource> sounds;
  std::vector<Engine::AudioClip> gameplayMusic;  // at least one track
  Engine::AudioClip menuMusic;
  float resultMusicVolume = 1;  // the menu track's volume under a battle's result

  // The one place that applies the settings to the sources: each is muted while its switch is off, both while an
  // advertisement shows or the window is away, and each plays at its slider's volume on a loudness curve.
  void FollowSwitches();
  // Both sources fall silent while an advertisement covers the game.
  void SetAdShowing(bool showing);
  // Plays a short effect once on `sounds`, heard at `pan` (-1 left to 1 right); a clip without a name plays nothing,
  // and nothing plays while effects are held back (after a battle's end).
  void PlayEffect(const Engine::AudioClip& clip, float pan = 0);
  // A battle's result: its one sound, played while the battle's other effects are held back.
  void PlayResultSound(const Engine::AudioClip& clip);
  // Cuts the music that plays and starts the menu track over, without end; effects are played again.
  void StartMenu();
  // Cuts the music that plays and starts a random sequence of battle tracks, without end; effects are played again.
  void StartGameplay();
  // A battle has ended: holds its effects back until the next scene's music, cuts the music that plays and starts
  // the menu track quietly, over and over on real time (the result panel stands on stopped game time, which would
  // leave it in silence).
  void StartResultMusic();

  // The gain a volume slider's value stands for. Loudness grows as gain^0.6, so the gain is the value^(1/0.6):
  // half way sounds half as loud (-10 dB), and 0 is silent.
  static float Loudness(float slider);

 protected:
  void Awake() override;
  // Follows the window's focus: runs in every scene, also while time stands still.
  void Update() override;

 private:
  Engine::Routine PlayMenuMusic();
  Engine::Routine PlayGameplayMusic();
  Engine::Routine PlayResultMusic();
  void StartMusic(Engine::Routine playlist);
  // How long a track plays before the next begins.
  static float TrackWait(const Engine::AudioClip& track);
  // Waits from a track's start until the next may begin: TrackWait in real time, then until game time runs.
  static Engine::WaitAwaiter NextTrackDue(const Engine::AudioClip& track);

  bool _adShowing = false;
  bool _effectsHeld = false;
  bool _focused = true;
};

}  // namespace Valdrenn
