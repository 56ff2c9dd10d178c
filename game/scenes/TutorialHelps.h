#pragma once
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Valdrenn::Scenes {

// Builds the tutorial help panels on the battle canvas `root`, hidden, in the order of the list "helps" of
// content/tutorial.json: each a text box at a point of the screen ("anchor", "at", "size"), with an optional
// arrow ("pointer", at the same anchor) towards the control it speaks of. Neither box nor arrow catches the
// pointer, so the controls beneath stay pressable. A file that does not hold exactly
// LevelManager::HELP_COUNT panels throws Content::ContentError.
std::vector<Engine::GameObject*> BuildTutorialHelps(Engine::RectTransform& root);
std::vector<Engine::GameObject*> BuildTutorialHelps(Engine::RectTransform& root, const std::filesystem::path& file);

}  // namespace Valdrenn::Scenes
