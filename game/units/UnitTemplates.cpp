/*
 * Turns the entries of units.json into engine templates and gives them to the cards. A registry
 * gets its part builders first; loading then checks the part kinds and adds one template per
 * entry, whose parts are built only when an object is made from it. The looks are read from the
 * same file on their own path, without a registry. Cards are attached last, since they find their
 * template by name.
 */
#include "game/units/UnitTemplates.h"

#include <map>

#include "game/content/ContentFolder.h"
#include "game/units/AbilityParts.h"
#include "game/units/FighterParts.h"

namespace Valdrenn::Gameplay::Units {

TemplatePartRegistry MakeUnitPartRegistry() {
  TemplatePartRegistry registry;
  AddFighterParts(registry);
  AddAbilityParts(registry);
  return registry;
}

void LoadUnitTemplates(TemplatePartRegistry& registry, const std::filesystem::path& file) {
  const Content::ContentValue root = Content::ContentValue::Open(file);
  for (const Content::ContentValue& entry : root["templates"].Elements()) {
    const std::vector<Content::ContentValue> parts = entry["parts"].Elements();
    for (const Content::ContentValue& part : parts) {
      const Content::ContentValue kind = part["kind"];
      if (!registry.Has(kind.AsText())) kind.Fail("\"" + kind.AsText() + "\" is not a known part kind");
    }
    const TemplatePartRegistry* builders = &registry;
    // The closure runs long after this loop has ended, so it holds its own copy of the part list,
    // but only the address of the registry.
    registry.AddTemplate(Engine::MakeTemplate(entry["name"].AsText(), [builders, parts](Engine::GameObject& object) {
      for (const Content::ContentValue& part : parts) builders->Build(object, part);
    }));
  }
}

const TemplatePartRegistry& GameUnitTemplates() {
  static TemplatePartRegistry registry = MakeUnitPartRegistry();
  // Initialising this flag runs the loading once, when the registry already sits at its final
  // address. If loading throws, the flag stays uninitialised and the next call tries again.
  [[maybe_unused]] static const bool loaded =
      (LoadUnitTemplates(registry, Content::ContentFolder() / "units.json"), true);
  return registry;
}

std::optional<Engine::Look> UnitLook(const std::string& templateName) {
  static const std::map<std::string, Engine::Look> looks = [] {
    std::map<std::string, Engine::Look> read;
    const Content::ContentValue root = Content::ContentValue::Open(Content::ContentFolder() / "units.json");
    for (const Content::ContentValue& entry : root["templates"].Elements()) {
      for (const Content::ContentValue& part : entry["parts"].Elements()) {
        // emplace keeps an existing entry, so the first fighter read under a name decides its
        // look.
        if (part["kind"].AsText() == "Fighter") read.emplace(entry["name"].AsText(), ReadFighterLook(part));
      }
    }
    return read;
  }();
  const auto found = looks.find(templateName);
  if (found == looks.end()) return std::nullopt;
  return found->second;
}

void AttachUnitTemplates(GameTables& tables, const TemplatePartRegistry& registry) {
  // Lookups for both lists finish before a card is changed, so an unknown name on the last minion
  // card still leaves the first catalogue card as it was.
  std::map<const Card*, Engine::TemplatePtr> found;
  for (std::vector<Card>* cards : {&tables.cards, &tables.minionCards}) {
    for (const Card& card : *cards) {
      try {
        found[&card] = registry.Template(card.templateName);
      } catch (const Content::ContentError&) {
        throw Content::ContentError("card \"" + card.name + "\" names the unit template \"" + card.templateName +
                                    "\", which units.json does not hold");
      }
    }
  }
  for (std::vector<Card>* cards : {&tables.cards, &tables.minionCards}) {
    for (Card& card : *cards) card.associatedTemplate = found.at(&card);
  }
}

}  // namespace Valdrenn::Gameplay::Units
