#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/content/ContentReader.h"

namespace Valdrenn::Gameplay::Units {

// The builders of template parts by kind name. A unit template of content/units.json is a name and a list of
// parts; each part names its `kind`, and that kind's builder puts its components on the object being built from
// the part's other members. The registry also knows every template loaded with it, so a part can name another
// template (the projectile a shooter fires).
class TemplatePartRegistry {
 public:
  using PartBuilder = std::function<void(Engine::GameObject&, const Content::ContentValue&)>;

  // Throws std::invalid_argument for a kind that already has a builder.
  void Add(std::string kind, PartBuilder builder);
  bool Has(std::string_view kind) const;
  // Builds `part` with the builder of its "kind"; an unknown kind throws Content::ContentError naming the part.
  void Build(Engine::GameObject& object, const Content::ContentValue& part) const;

  // A template loaded with this registry; an unknown name throws Content::ContentError.
  const Engine::TemplatePtr& Template(std::string_view name) const;
  void AddTemplate(Engine::TemplatePtr objectTemplate);

 private:
  std::map<std::string, PartBuilder, std::less<>> _builders;
  std::map<std::string, Engine::TemplatePtr, std::less<>> _templates;
};

}  // namespace Valdrenn::Gameplay::Units
