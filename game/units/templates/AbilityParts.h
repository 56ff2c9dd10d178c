#pragma once
#include <optional>
#include <vector>

#include "engine/animation/ParticleEffect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Vector.h"
#include "engine/render/Shape.h"

namespace Valdrenn::Gameplay::Units {

class TemplatePartRegistry;

// A projectile as its template's "SimpleProjectile" or "AreaProjectile" part defines it: read and checked once when
// the content loads, then every copy is built from it. Members left out keep the projectile's own defaults.
struct ProjectileDefinition {
  std::vector<Engine::ShapePart> sprite;  // "sprite": required; see ShapeContent::ReadSprite
  std::optional<float> speed;             // "speed", world units per second; more than 0
  Engine::AudioClip hitSound;             // "hitSound"; a clip without a name plays nothing
  // "destroyEffect": {"at", particle settings}; played where the projectile ends.
  std::optional<Engine::ParticleSettings> destroyEffect;
  Engine::Vector3 destroyEffectAt{};  // world units from the projectile
  float explosionRadius = 0;          // "explosionRadius", horizontal world units; AreaProjectile only, required
};

// Registers the template part kinds of the fighters' abilities and of projectiles.
void AddAbilityParts(TemplatePartRegistry& registry);

}  // namespace Valdrenn::Gameplay::Units
