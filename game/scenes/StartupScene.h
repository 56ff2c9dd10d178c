#pragma once
#include "services/cloud/Cloud.h"

namespace Valdrenn::Scenes {

// Builds the start-up scene (build index 0): the long-lived game tables, read from the content folder, and the
// profile service with its lost-connection and new-version screens (hidden at first). `cloud` must outlive
// the running engine. Throws Content::ContentError when the content cannot be used.
void BuildStartupScene(Services::Cloud& cloud);

}  // namespace Valdrenn::Scenes
