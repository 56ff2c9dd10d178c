#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace Valdrenn {

// The game's two audio sources, music and effects, for the whole run: the menu track in the menu, a random
// sequence of battle tracks in battles. The sound and music switches mute the sources; every effect of the game
// is a one-shot on `sounds`. The playlists wait each track's length in game time, so while the game's time
// stands still the track that plays runs out and the next one waits. Long-lived: a second copy destroys its own
// scene object.
class AudioSystem : public Engine::Behaviour {
 public:
  static inline AudioSystem* Instance = nullptr;

  // Also when a finished run drops its objects without lifecycle calls.
  ~AudioSystem() override;

  // Set by the template / scene builder.
  Engine::Ref<Engine::AudioSource> music;
  Engine::Ref<Engine::AudioSource> sounds;
  std::vector<Engine::AudioClip> gameplayMusic;  // at least one track
  Engine::AudioClip menuMusic;

  // Mutes `sounds` and `music` as the sound and music switches say, or both while `quiet` (an ad shows, the window
  // is away).
  void FollowSwitches(bool quiet = false);
  // Cuts the music that plays and starts the menu track over, without end.
  void StartMenu();
  // Cuts the music that plays and starts a random sequence of battle tracks, without end.
  void StartGameplay();
  // Cuts the music that plays and starts the menu track quietly, over and over on real time: the result panel of a
  // battle stands on stopped game time, which would leave it in silence.
  void StartResultMusic();

  static constexpr float RESULT_MUSIC_VOLUME = 0.35f;

 protected:
  void Awake() override;

 private:
  Engine::Routine PlayMenuMusic();
  Engine::Routine PlayGameplayMusic();
  Engine::Routine PlayResultMusic();
  void StartMusic(Engine::Routine playlist);
};

}  // namespace Valdrenn
