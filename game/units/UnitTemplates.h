#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Look.h"

#include "game/core/GameTables.h"
#include "game/units/TemplatePartRegistry.h"

namespace Valdrenn::Gameplay::Units {

// A registry with every part kind of the game: the fighter's own and the abilities'.
TemplatePartRegistry MakeUnitPartRegistry();

// Reads the unit templates of `file` ({"templates": [{"name", "parts": [{"kind", ...}, ...]}]}) into `registry`:
// one template per entry, building its parts in list order with the registry's builders. Every part's kind must
// be known. The templates use the registry when they build, so it must stay where it is for as long as they
// are used. Throws Content::ContentError naming the file and the member.
void LoadUnitTemplates(TemplatePartRegistry& registry, const std::filesystem::path& file);

// The game's registry with the templates of the content folder's units.json, read at the first call.
const TemplatePartRegistry& GameUnitTemplates();

// The look of the fighter the template of the content folder's units.json builds; none for an unknown name or a
// template without a fighter.
std::optional<Engine::Look> UnitLook(const std::string& templateName);

// Gives every catalogue and minion card of `tables` the template its `templateName` names. A missing template
// throws Content::ContentError and gives no card a template.
void AttachUnitTemplates(GameTables& tables, const TemplatePartRegistry& registry = GameUnitTemplates());

}  // namespace Valdrenn::Gameplay::Units
