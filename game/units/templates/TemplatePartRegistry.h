#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace Valdrenn::Content {
class ContentValue;
}  // namespace Valdrenn::Content

namespace Valdrenn::Gameplay::Units {

// One part of a template as read and checked when the content loads: it puts the part's components on a copy,
// from values read once, and cannot fail.
using PartBuild = std::function<void(Engine::GameObject&)>;

// What a part's reader may ask of the template and the file it is read from.
class PartContext {
 public:
  // Whether a part of this kind comes before the one being read in its template.
  virtual bool HasPart(std::string_view kind) const = 0;
  // The template of the same file that `name` names, read first when it has not been yet; its first part must be
  // of one of `kinds`. An unknown name, a template of another kind, or one that would need itself fails naming
  // `name`.
  virtual Engine::TemplatePtr Template(const Content::ContentValue& name,
                                       std::initializer_list<std::string_view> kinds) = 0;
  // Whether the game tables the templates are read for hold a minion card of that name.
  virtual bool HasMinionCard(std::string_view name) const = 0;

 protected:
  ~PartContext() = default;
};

// The readers of template parts by kind name. A unit template of content/units.json is a name and a list of
// parts; each part names its `kind`, and that kind's reader checks the part's other members and gives the step
// that builds its components. The registry also keeps every template loaded with it, so a part can name another
// template (the projectile a shooter fires).
class TemplatePartRegistry {
 public:
  using PartReader = std::function<PartBuild(const Content::ContentValue& part, PartContext& context)>;

  // Throws std::invalid_argument for a kind that already has a reader.
  void Add(std::string kind, PartReader reader);
  bool Has(std::string_view kind) const;
  // Reads `part` with the reader of its "kind"; an unknown kind throws Content::ContentError naming the part.
  PartBuild Read(const Content::ContentValue& part, PartContext& context) const;

  // A template loaded with this registry; an unknown name throws Content::ContentError.
  const Engine::TemplatePtr& Template(std::string_view name) const;
  void AddTemplate(Engine::TemplatePtr objectTemplate);

 private:
  std::map<std::string, PartReader, std::less<>> _readers;
  std::map<std::string, Engine::TemplatePtr, std::less<>> _templates;
};

}  // namespace Valdrenn::Gameplay::Units
