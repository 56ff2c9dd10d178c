#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Frontend {

// Plays asked for before their clip's sound was made, kept until it is: they start then, in the order they were
// asked for, with the mix their source has by then. A source's stop drops its waiting plays; a new play on a
// source's clip channel drops the one waiting there.
class WaitingPlays {
 public:
  void Add(const Engine::AudioPlay& play);
  void DropClipOf(Engine::AudioSourceId source);
  void Stop(Engine::AudioSourceId source);
  void SetMix(Engine::AudioSourceId source, float volume, bool muted);
  // The waiting plays of `clip`, in the order asked for; they wait no longer.
  std::vector<Engine::AudioPlay> Take(std::string_view clip);
  bool empty() const { return _plays.empty(); }

 private:
  std::vector<Engine::AudioPlay> _plays;
};

}  // namespace Frontend
