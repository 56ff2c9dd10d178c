/*
 * Keeps part readers by kind and loaded templates by name. Readers have to be added before the
 * parts of their kind are read, since Read looks the kind up and passes the part on to the reader
 * it finds.
 */
#include "game/units/templates/TemplatePartRegistry.h"

#include <stdexcept>

#include "game/content/ContentReader.h"

namespace Valdrenn::Gameplay::Units {

void TemplatePartRegistry::Add(std::string kind, PartReader reader) {
  if (Has(kind)) throw std::invalid_argument("template part kind \"" + kind + "\" is registered twice");
  _readers.emplace(std::move(kind), std::move(reader));
}

bool TemplatePartRegistry::Has(std::string_view kind) const { return _readers.contains(kind); }

PartBuild TemplatePartRegistry::Read(const Content::ContentValue& part, PartContext& context) const {
  const Content::ContentValue kind = part["kind"];
  const auto reader = _readers.find(kind.AsText());
  if (reader == _readers.end()) kind.Fail("\"" + kind.AsText() + "\" is not a known part kind");
  return reader->second(part, context);
}

const Engine::TemplatePtr& TemplatePartRegistry::Template(std::string_view name) const {
  const auto found = _templates.find(name);
  if (found == _templates.end()) throw Content::ContentError("no unit template is named \"" + std::string(name) + "\"");
  return found->second;
}

void TemplatePartRegistry::AddTemplate(Engine::TemplatePtr objectTemplate) {
  // The name is copied out first because the pointer is moved from in the next call. Unlike Add, a
  // repeated name replaces the earlier template. The pointer must not be null.
  std::string name = objectTemplate->name;
  _templates.insert_or_assign(std::move(name), std::move(objectTemplate));
}

}  // namespace Valdrenn::Gameplay::Units
