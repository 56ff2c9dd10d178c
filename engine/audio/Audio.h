#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace Engine {

// The backend every audio source talks to. Until one is set, it is the recording backend this library owns.
class Audio {
 public:
  static AudioBackend& backend() { return *_backend; }
  // The backend must outlive its use; null goes back to the recording one.
  static void SetBackend(AudioBackend* backend) { _backend = backend != nullptr ? backend : &_recording; }
  static RecordingAudioBackend& recording() { return _recording; }

 private:
  static inline RecordingAudioBackend _recording;
  static inline AudioBackend* _backend = &_recording;
};

}  // namespace Engine
