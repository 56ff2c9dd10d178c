/*
 * Keeps music and effects playing on two sources. The music is one endless coroutine at a time,
 * which plays a track, waits until the next is due and repeats; StartMusic swaps it for another.
 * FollowSwitches works out muting and volume afresh from the ad flag, the focus and the saved
 * settings. Update calls it only when the focus changes, so code that changes a setting has to
 * call it itself.
 */
#include "game/app/AudioSystem.h"

#include <cmath>

#include "engine/core/SoleInstance.h"
#include "engine/input/Screen.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn {

namespace {
constexpr float LOUDNESS_EXPONENT = 0.6f;  // loudness against gain (Stevens' power law for sound)
}  // namespace

void AudioSystem::Awake() {
  if (!Engine::BecomeSoleInstance(*this, Instance)) return;
  _focused = Engine::Screen::focused();
  FollowSwitches();
}

AudioSystem::~AudioSystem() {
  // A second copy must not clear the pointer to the instance that stays.
  if (Instance == this) Instance = nullptr;
}

void AudioSystem::Update() {
  if (Engine::Screen::focused() == _focused) return;
  _focused = Engine::Screen::focused();
  FollowSwitches();
}

// A slider at 0.25 gives a gain of about 0.1; the ends stay at 0 and 1.
float AudioSystem::Loudness(float slider) { return std::pow(slider, 1 / LOUDNESS_EXPONENT); }

void AudioSystem::FollowSwitches() {
  const bool quiet = _adShowing || !_focused;
  sounds->SetMute(quiet || !SaveSystem::isSoundsOn());
  music->SetMute(quiet || !SaveSystem::isMusicOn());
  sounds->SetVolume(Loudness(SaveSystem::soundVolume()));
  music->SetVolume(Loudness(SaveSystem::musicVolume()));
}

void AudioSystem::SetAdShowing(bool showing) {
  _adShowing = showing;
  FollowSwitches();
}

void AudioSystem::PlayEffect(const Engine::AudioClip& clip, float pan) {
  if (!clip.name.empty() && !_effectsHeld) sounds->PlayOneShot(clip, 1, pan);
}

// Does not look at `_effectsHeld`, so it is heard after StartResultMusic as well.
void AudioSystem::PlayResultSound(const Engine::AudioClip& clip) {
  if (!clip.name.empty()) sounds->PlayOneShot(clip);
}

void AudioSystem::StartMenu() {
  _effectsHeld = false;
  StartMusic(PlayMenuMusic());
}

void AudioSystem::StartGameplay() {
  _effectsHeld = false;
  StartMusic(PlayGameplayMusic());
}

void AudioSystem::StartResultMusic() {
  _effectsHeld = true;
  StartMusic(PlayResultMusic());
}

void AudioSystem::StartMusic(Engine::Routine playlist) {
  // Comes first, so the old playlist cannot begin another track, and before StartCoroutine, or it
  // would stop the new playlist too.
  StopAllCoroutines();
  music->Stop();
  StartCoroutine(std::move(playlist));
}

float AudioSystem::TrackWait(const Engine::AudioClip& track) {
  // A 60 s track is followed after 59.5 s; one of 0.8 s is not longer than twice the overlap and
  // plays in full.
  return track.length > 2 * TRACK_OVERLAP ? track.length - TRACK_OVERLAP : track.length;
}

Engine::WaitAwaiter AudioSystem::NextTrackDue(const Engine::AudioClip& track) {
  const Engine::Ticks due = Engine::Time::realTicks() + Engine::FloatSecondsToTicks(TrackWait(track));
  // `due` is captured by value because the condition is still tested after this function has
  // returned.
  return Engine::WaitUntil([due] { return Engine::Time::realTicks() >= due && Engine::Time::timeScale() > 0; });
}

Engine::Routine AudioSystem::PlayMenuMusic() {
  while (true) {
    music->PlayOneShot(menuMusic);
    co_await NextTrackDue(menuMusic);
  }
}

Engine::Routine AudioSystem::PlayResultMusic() {
  while (true) {
    music->PlayOneShot(menuMusic, resultMusicVolume);
    co_await Engine::WaitForSecondsRealtime(TrackWait(menuMusic));
  }
}

Engine::Routine AudioSystem::PlayGameplayMusic() {
  while (true) {
    // Each draw ignores the one before, so a track can follow itself. The list must not be empty,
    // or there is nothing to index.
    const Engine::AudioClip track =
        gameplayMusic[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(gameplayMusic.size())))];
    music->PlayOneShot(track);
    co_await NextTrackDue(track);
  }
}

}  // namespace Valdrenn
