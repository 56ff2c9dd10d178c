#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "game/look/FighterLook.h"

#include "game/core/GameTables.h"
#include "game/units/templates/TemplatePartRegistry.h"

namespace Valdrenn::Gameplay::Units {

// A registry with every part kind of the game: the fighter's own and the abilities'.
TemplatePartRegistry MakeUnitPartRegistry();

// Reads the unit templates of `file` ({"templates": [{"name", "parts": [{"kind", ...}, ...]}]}) into `registry`:
// one template per entry, its parts read and checked now, in list order, with the registry's readers, and built
// from what was read on every copy, which cannot fail. A spawner's minion must be a minion card of `tables`. Throws
// Content::ContentError naming the file and the member, and then adds no template.
void LoadUnitTemplates(TemplatePartRegistry& registry, const std::filesystem::path& file, const GameTables& tables);

// The game's registry with the templates of the content folder's units.json, read at the first call and checked
// against the game's tables (MainSettings), which must be there by then.
const TemplatePartRegistry& GameUnitTemplates();

// The look of the fighter the template of the content folder's units.json builds; none for an unknown name or a
// template without a fighter.
std::optional<FighterLook> UnitLook(const std::string& templateName);

// Gives every catalogue and minion card of `tables` the template its `templateName` names. A missing template
// throws Content::ContentError and gives no card a template.
void AttachUnitTemplates(GameTables& tables, const TemplatePartRegistry& registry = GameUnitTemplates());

}  // namespace Valdrenn::Gameplay::Units
