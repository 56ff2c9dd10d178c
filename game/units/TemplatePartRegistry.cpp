/*
 * Holds part builders and loaded templates in two maps by name. Build looks up a part's "kind" and
 * hands the object and the part to that builder, so a kind must be added before a part using it is
 * built.
 */
#include "game/units/TemplatePartRegistry.h"

#include <stdexcept>

namespace Valdrenn::Gameplay::Units {

void TemplatePartRegistry::Add(std::string kind, PartBuilder builder) {
  // Checked first because emplace would silently keep the old builder.
  if (Has(kind)) throw std::invalid_argument("template part kind \"" + kind + "\" is registered twice");
  _builders.emplace(std::move(kind), std::move(builder));
}

bool TemplatePartRegistry::Has(std::string_view kind) const { return _builders.contains(kind); }

void TemplatePartRegistry::Build(Engine::GameObject& object, const Content::ContentValue& part) const {
  const Content::ContentValue kind = part["kind"];
  const auto builder = _builders.find(kind.AsText());
  if (builder == _builders.end()) kind.Fail("\"" + kind.AsText() + "\" is not a known part kind");
  builder->second(object, part);
}

// The reference points into the map, so a later AddTemplate with the same name changes what it
// shows.
const Engine::TemplatePtr& TemplatePartRegistry::Template(std::string_view name) const {
  const auto found = _templates.find(name);
  if (found == _templates.end()) throw Content::ContentError("no unit template is named \"" + std::string(name) + "\"");
  return found->second;
}

void TemplatePartRegistry::AddTemplate(Engine::TemplatePtr objectTemplate) {
  std::string name = objectTemplate->name;
  // A template with a name already present replaces the earlier one, whereas Add refuses a
  // repeated kind.
  _templates.insert_or_assign(std::move(name), std::move(objectTemplate));
}

}  // namespace Valdrenn::Gameplay::Units
