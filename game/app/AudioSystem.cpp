/*
 * Runs the music as endless coroutines, of which StartMusic lets one live at a time, and sets mute
 * and volume from the saved settings. Each playlist plays a track as a one-shot, then waits its
 * length before the next.
 */
#include "game/app/AudioSystem.h"

#include "engine/core/SoleInstance.h"
#include "engine/random/Random.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn {

void AudioSystem::Awake() {
  if (!Engine::BecomeSoleInstance(*this, Instance)) return;
  FollowSwitches();
  sounds->SetVolume(SaveSystem::soundVolume());
  music->SetVolume(SaveSystem::musicVolume());
}

AudioSystem::~AudioSystem() {
  if (Instance == this) Instance = nullptr;
}

void AudioSystem::FollowSwitches(bool quiet) {
  sounds->SetMute(quiet || !SaveSystem::isSoundsOn());
  music->SetMute(quiet || !SaveSystem::isMusicOn());
}

void AudioSystem::StartMenu() { StartMusic(PlayMenuMusic()); }

void AudioSystem::StartGameplay() { StartMusic(PlayGameplayMusic()); }

void AudioSystem::StartResultMusic() { StartMusic(PlayResultMusic()); }

void AudioSystem::StartMusic(Engine::Routine playlist) {
  // The old playlist must end first, or it would start its next track over the new music. Stopping
  // the source then cuts the track still playing.
  StopAllCoroutines();
  music->Stop();
  StartCoroutine(std::move(playlist));
}

Engine::Routine AudioSystem::PlayMenuMusic() {
  while (true) {
    music->PlayOneShot(menuMusic);
    co_await Engine::WaitForSeconds(menuMusic.length);
  }
}

Engine::Routine AudioSystem::PlayResultMusic() {
  while (true) {
    music->PlayOneShot(menuMusic, RESULT_MUSIC_VOLUME);
    co_await Engine::WaitForSecondsRealtime(menuMusic.length);
  }
}

Engine::Routine AudioSystem::PlayGameplayMusic() {
  while (true) {
    // Kept in a local so that the wait matches the track picked; the same one may come up twice
    // running.
    const Engine::AudioClip track =
        gameplayMusic[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(gameplayMusic.size())))];
    music->PlayOneShot(track);
    co_await Engine::WaitForSeconds(track.length);
  }
}

}  // namespace Valdrenn
