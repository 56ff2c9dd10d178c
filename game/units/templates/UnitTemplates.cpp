/*
 * Turns a JSON file of unit templates into engine templates, adds them to a registry and attaches
 * them to cards. TemplateFileReader indexes the entries by name, then reads each entry's parts
 * through the registry into build steps that the template keeps. A part's reader may ask for
 * another template of the same file, so reading recurses, and the levels share the finished
 * templates and the set of names in progress. LoadFrom adds templates only after the whole file
 * was read, so a reading failure adds none.
 */
#include "game/units/templates/UnitTemplates.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/content/ContentFolder.h"
#include "game/content/ContentReader.h"
#include "game/core/MainSettings.h"
#include "game/units/templates/AbilityParts.h"
#include "game/units/templates/FighterParts.h"

namespace Valdrenn::Gameplay::Units {

TemplatePartRegistry MakeUnitPartRegistry() {
  TemplatePartRegistry registry;
  AddFighterParts(registry);
  AddAbilityParts(registry);
  return registry;
}

namespace {

using Content::ContentValue;

// Reads the templates of one file, each once; a template that a part names is read before that part.
class TemplateFileReader final : public PartContext {
 public:
  TemplateFileReader(const TemplatePartRegistry& registry, const GameTables& tables, const ContentValue& root)
      : _registry(registry), _tables(tables) {
    // Only the names are collected here, so a part may name a template that stands later in the
    // file.
    for (const ContentValue& entry : root["templates"].Elements()) {
      entry.OnlyMembers({"name", "parts"});
      const ContentValue name = entry["name"];
      if (!_entries.emplace(name.AsText(), entry).second) name.Fail("\"" + name.AsText() + "\" is named twice");
      _order.push_back(name.AsText());
    }
  }

  // Every template of the file, in file order.
  std::vector<Engine::TemplatePtr> ReadAll() {
    std::vector<Engine::TemplatePtr> templates;
    for (const std::string& name : _order) templates.push_back(Read(name, _entries.at(name)["name"]));
    return templates;
  }

  // Sees the innermost template being read, and of that just the parts already read, so a part can
  // ask only about parts listed before it. Needs a template in progress, since `back()` has no
  // element otherwise.
  bool HasPart(std::string_view kind) const override { return _kindsRead.back().contains(std::string(kind)); }

  // Called back by the part readers for a template that a part names. The kind is judged by the
  // first part alone: asked for "Fighter", an entry whose first part is a "Fighter" passes, while
  // one that lists it second, or has no parts, fails.
  Engine::TemplatePtr Template(const ContentValue& name, std::initializer_list<std::string_view> kinds) override {
    const std::string text = name.AsText();
    const auto entry = _entries.find(text);
    if (entry == _entries.end()) name.Fail("no unit template of this file is named \"" + text + "\"");
    const std::vector<ContentValue> parts = entry->second["parts"].Elements();
    const bool ofKind = !parts.empty() && std::ranges::find(kinds, parts.front()["kind"].AsText()) != kinds.end();
    std::string names;
    for (const std::string_view kind : kinds) names += (names.empty() ? "" : " or ") + std::string(kind);
    if (!ofKind) name.Fail("\"" + text + "\" is not a " + names);
    return Read(text, name);
  }

  bool HasMinionCard(std::string_view name) const override {
    for (const Card& card : _tables.minionCards) {
      if (card.name == name) return true;
    }
    return false;
  }

 private:
  // Gives the template built earlier if there is one, so parts naming the same template share it.
  // If A needs B and B needs A, the second request for A finds it in `_reading` and fails at
  // `namedAt` instead of recursing without end.
  Engine::TemplatePtr Read(const std::string& name, const ContentValue& namedAt) {
    if (const auto done = _read.find(name); done != _read.end()) return done->second;
    if (_reading.contains(name)) namedAt.Fail("\"" + name + "\" would be needed to build itself");
    _reading.insert(name);
    // A part that needs another template pushes and pops a set of its own inside the loop, so
    // `back()` is this template's set again when the part's kind is inserted.
    _kindsRead.emplace_back();
    std::vector<PartBuild> steps;
    for (const ContentValue& part : _entries.at(name)["parts"].Elements()) {
      steps.push_back(_registry.Read(part, *this));
      _kindsRead.back().insert(part["kind"].AsText());
    }
    _kindsRead.pop_back();
    _reading.erase(name);
    // The lambda owns the steps and captures nothing of the reader, which is gone by the time
    // objects are built.
    Engine::TemplatePtr made = Engine::MakeTemplate(name, [steps = std::move(steps)](Engine::GameObject& object) {
      for (const PartBuild& step : steps) step(object);
    });
    _read.emplace(name, made);
    return made;
  }

  const TemplatePartRegistry& _registry;
  const GameTables& _tables;
  std::map<std::string, ContentValue> _entries;
  std::vector<std::string> _order;
  std::map<std::string, Engine::TemplatePtr> _read;
  std::set<std::string> _reading;
  std::vector<std::set<std::string>> _kindsRead;  // per template being read, innermost last
};

void LoadFrom(TemplatePartRegistry& registry, const ContentValue& root, const GameTables& tables) {
  TemplateFileReader reader(registry, tables, root);
  for (Engine::TemplatePtr& made : reader.ReadAll()) registry.AddTemplate(std::move(made));
}

// The content folder's units.json, parsed once for the game's templates and the looks of its card pictures.
const ContentValue& GameUnitsFile() {
  static const ContentValue root = ContentValue::Open(Content::ContentFolder() / "units.json");
  return root;
}

// The game's tables, which its start-up read from the same content folder.
const GameTables& TheGameTables() {
  if (!MainSettings::Instance) throw std::logic_error("the unit templates are read before the game's tables");
  return *MainSettings::Instance;
}

}  // namespace

void LoadUnitTemplates(TemplatePartRegistry& registry, const std::filesystem::path& file, const GameTables& tables) {
  LoadFrom(registry, ContentValue::Open(file), tables);
}

const TemplatePartRegistry& GameUnitTemplates() {
  static TemplatePartRegistry registry = MakeUnitPartRegistry();
  // A second static, since the load needs the part readers in place. It runs once, at the first
  // call; if it throws, `loaded` stays uninitialised and the next call tries again.
  [[maybe_unused]] static const bool loaded = (LoadFrom(registry, GameUnitsFile(), TheGameTables()), true);
  return registry;
}

std::optional<FighterLook> UnitLook(const std::string& templateName) {
  // Reads the parts directly, without the registry or the game's tables. If a template lists
  // several "Fighter" parts, `emplace` keeps the first.
  static const std::map<std::string, FighterLook> looks = [] {
    std::map<std::string, FighterLook> read;
    for (const ContentValue& entry : GameUnitsFile()["templates"].Elements()) {
      for (const ContentValue& part : entry["parts"].Elements()) {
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
  // Looks up every template before the second pass changes a card, so a missing one leaves all
  // cards as they were. The card addresses serve as keys because neither vector is resized in
  // between.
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
