#pragma once
#include "services/cloud/CloudServices.h"

namespace Valdrenn::Scenes {

// Builds the start-up scene (build index 0): the long-lived components, each kept across every scene load — the
// game tables read from the content folder, the profile service with its lost-connection and new-version screens
// (hidden at first), the scene loader with its loading screen (shown, "Connecting to Server"), the audio system
// with its two sources and the music from the content folder, and the ad keeper. The profile service's first
// scene request goes to the scene loader. `cloud` must outlive the running engine. Throws Content::ContentError
// when the content cannot be used.
void BuildStartupScene(Services::CloudServices& cloud);

}  // namespace Valdrenn::Scenes
