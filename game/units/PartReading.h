#pragma once
#include <string>
#include <string_view>

#include "engine/animation/ParticleEffect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "game/content/ContentReader.h"

namespace Valdrenn::Gameplay::Units {

// Readers shared by the builders of template parts.

// The member's number, or `fallback` when the part leaves it out.
float FloatOr(const Content::ContentValue& part, std::string_view member, float fallback);
// The clip the member names, or a clip without a name (which plays nothing) when the part leaves it out.
Engine::AudioClip ClipOr(const Content::ContentValue& part, std::string_view member);
// {"duration", "loop" (0 or 1), "color" ("#RRGGBB" or "#RRGGBBAA"), "count", "speed", "size", "lifetime"}, each
// optional, the engine's defaults standing in for those left out.
Engine::ParticleSettings ReadParticles(const Content::ContentValue& value);
// A child of `owner` named `name`, at `at` (local), holding a particle effect.
Engine::ParticleEffect& AddEffect(Engine::GameObject& owner, std::string name, Engine::Vector3 at,
                                  Engine::ParticleSettings settings);

}  // namespace Valdrenn::Gameplay::Units
