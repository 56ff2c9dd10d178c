/*
 * Keeps the waiting plays in one vector, in the order they were added, and has each operation scan
 * it by source, channel or clip name. Removal uses erase_if, which leaves the remaining plays in
 * sequence.
 */
#include "frontend/sdl/WaitingPlays.h"

#include <algorithm>

namespace Frontend {

void WaitingPlays::Add(const Engine::AudioPlay& play) {
  if (play.channel == Engine::AudioChannel::Clip) DropClipOf(play.source);
  _plays.push_back(play);
}

void WaitingPlays::DropClipOf(Engine::AudioSourceId source) {
  std::erase_if(_plays, [source](const Engine::AudioPlay& play) {
    return play.source == source && play.channel == Engine::AudioChannel::Clip;
  });
}

void WaitingPlays::Stop(Engine::AudioSourceId source) {
  std::erase_if(_plays, [source](const Engine::AudioPlay& play) { return play.source == source; });
}

void WaitingPlays::SetMix(Engine::AudioSourceId source, float volume, bool muted) {
  for (Engine::AudioPlay& play : _plays) {
    if (play.source != source) continue;
    // Computed afresh from the play's own scale, so repeated calls do not compound: volume 0.5
    // with scale 0.4 gives 0.2 each time.
    play.volume = volume * play.volumeScale;
    play.muted = muted;
  }
}

std::vector<Engine::AudioPlay> WaitingPlays::Take(std::string_view clip) {
  std::vector<Engine::AudioPlay> taken;
  std::erase_if(_plays, [&](const Engine::AudioPlay& play) {
    if (play.clip.name != clip) return false;
    taken.push_back(play);
    return true;
  });
  return taken;
}

}  // namespace Frontend
