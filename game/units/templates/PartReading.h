#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEffect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"

namespace Valdrenn::Content {
class ContentValue;
}  // namespace Valdrenn::Content

namespace Valdrenn::Gameplay::Units {

class Attacker;

// Readers shared by the builders of template parts.

inline constexpr const char* BLOW_EVENT = "Blow";  // the attack clip's moment of the blow
inline constexpr const char* FIGHTER_KIND = "Fighter";  // the part kind that makes a fighter

// The member's number, or `fallback` when the part leaves it out.
float FloatOr(const Content::ContentValue& part, std::string_view member, float fallback);
// What a number read from content must be; NaN and infinities never are.
enum class Bound { Positive, NotNegative };
float ReadNumber(const Content::ContentValue& value, Bound bound);
// The member's number when the part has it.
std::optional<float> OptionalNumber(const Content::ContentValue& part, std::string_view member, Bound bound);
// The clip the member names, or a clip without a name (which plays nothing) when the part leaves it out.
Engine::AudioClip ClipOr(const Content::ContentValue& part, std::string_view member);
// {"duration", "loop" (0 or 1), "color" ("#RRGGBB" or "#RRGGBBAA"), "count", "speed", "size", "lifetime"}, each
// optional, the engine's defaults standing in for those left out.
Engine::ParticleSettings ReadParticles(const Content::ContentValue& value);
// {"idle", "walk", "attack", "blow", "death"} in seconds: the animation set of a fighter's or cannon's
// UnitAnimator. Idle and walk loop; the attack clip plays once, starts over on every attack order and raises
// BLOW_EVENT at "blow" seconds; the death clip plays once.
Engine::AnimatorControllerPtr ReadClips(const Content::ContentValue& clips, std::string name);
// Lets the animation's blow events strike with `attacker`.
void StrikeOnBlows(Engine::Animator& animator, Attacker& attacker);
// An empty child of `owner` named `name`, at `at` (local).
Engine::Transform& AddPoint(Engine::GameObject& owner, std::string name, Engine::Vector3 at);
// A child of `owner` named `name`, at `at` (local), holding a particle effect.
Engine::ParticleEffect& AddEffect(Engine::GameObject& owner, std::string name, Engine::Vector3 at,
                                  Engine::ParticleSettings settings);

}  // namespace Valdrenn::Gameplay::Units
