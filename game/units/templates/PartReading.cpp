/*
 * Turns content values into checked numbers, clips, particle settings and animator controllers,
 * and gives the build steps helpers for child objects and effects. A value that breaks a rule is
 * reported through Fail on the content value concerned. ReadClips and StrikeOnBlows work as a pair
 * through BLOW_EVENT: one puts the event into the attack clip, the other strikes when it arrives.
 */
#include "game/units/templates/PartReading.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/core/World.h"
#include "game/content/ContentReader.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/templates/ShapeContent.h"
#include "game/units/fighters/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units {

namespace {

// Packs channels of 0 to 1 into one number, red in the highest byte; adding 0.5 rounds to the
// nearest step. (1, 0.5, 0, 1) gives 255, 128, 0, 255, so 0xFF8000FF. A channel above 1 would
// spill into its neighbour's bits.
std::uint32_t Rgba(Engine::Color color) {
  const auto channel = [](float value, int shift) { return static_cast<std::uint32_t>(value * 255 + 0.5f) << shift; };
  return channel(color.r, 24) | channel(color.g, 16) | channel(color.b, 8) | channel(color.a, 0);
}

}  // namespace

float FloatOr(const Content::ContentValue& part, std::string_view member, float fallback) {
  return part.Has(member) ? part[member].AsFloat() : fallback;
}

// NaN fails the comparison itself; infinity would pass it, hence the separate isfinite test.
float ReadNumber(const Content::ContentValue& value, Bound bound) {
  const float read = value.AsFloat();
  if (bound == Bound::Positive && !(read > 0 && std::isfinite(read))) value.Fail("must be more than 0");
  if (bound == Bound::NotNegative && !(read >= 0 && std::isfinite(read))) value.Fail("must be 0 or more");
  return read;
}

std::optional<float> OptionalNumber(const Content::ContentValue& part, std::string_view member, Bound bound) {
  if (!part.Has(member)) return std::nullopt;
  return ReadNumber(part[member], bound);
}

Engine::AudioClip ClipOr(const Content::ContentValue& part, std::string_view member) {
  return part.Has(member) ? Engine::AudioClip{part[member].AsText()} : Engine::AudioClip{};
}

// "at" is allowed but not read here: it says where the effect goes, which is left to the caller.
Engine::ParticleSettings ReadParticles(const Content::ContentValue& value) {
  value.OnlyMembers({"at", "duration", "loop", "color", "count", "speed", "size", "lifetime"});
  Engine::ParticleSettings settings;
  settings.duration = FloatOr(value, "duration", settings.duration);
  if (value.Has("loop")) settings.loop = value["loop"].AsInt() != 0;
  if (value.Has("color")) settings.colour = Rgba(ShapeContent{}.ReadColor(value["color"]));
  if (value.Has("count")) settings.count = value["count"].AsInt();
  settings.speed = FloatOr(value, "speed", settings.speed);
  settings.size = FloatOr(value, "size", settings.size);
  settings.lifetime = FloatOr(value, "lifetime", settings.lifetime);
  // Written as a negation so that NaN fails too.
  if (!(settings.duration >= 0)) value["duration"].Fail("must be 0 or more");
  return settings;
}

// The states are listed in the order of UnitAnimator::State, whose Attack value is used below as
// an index into them.
Engine::AnimatorControllerPtr ReadClips(const Content::ContentValue& clips, std::string name) {
  clips.OnlyMembers({"idle", "walk", "attack", "blow", "death"});
  Engine::AnimatorController controller = Engine::StateParameterController(
      std::move(name), UnitAnimator::STATE_PARAMETER,
      {{"idle", clips["idle"].AsFloat(), true, {}},
       {"walk", clips["walk"].AsFloat(), true, {}},
       {"attack", clips["attack"].AsFloat(), false, {{clips["blow"].AsFloat(), BLOW_EVENT}}},
       {"death", clips["death"].AsFloat(), false, {}}});
  controller.states[static_cast<int>(UnitAnimator::State::Attack)].restartOnReselect = true;
  try {
    return Engine::MakeAnimatorController(std::move(controller));
  } catch (const std::invalid_argument& fault) {
    // Reports timings the engine refuses as a fault of the content, at the "clips" value, instead
    // of letting a bare std::invalid_argument out.
    clips.Fail(fault.what());
  }
}

void StrikeOnBlows(Engine::Animator& animator, Attacker& attacker) {
  animator.onAnimationEvent.AddTemplateListener(
      [striker = &attacker](const std::string& event) {
        if (event == BLOW_EVENT) striker->Attack();
      },
      attacker.Guard());
}

// The parent is given at creation, so the position set afterwards is relative to the owner.
Engine::Transform& AddPoint(Engine::GameObject& owner, std::string name, Engine::Vector3 at) {
  Engine::GameObject& point = Engine::World::Current().CreateGameObject(std::move(name), &owner.transform());
  point.transform().SetLocalPosition(at);
  return point.transform();
}

Engine::ParticleEffect& AddEffect(Engine::GameObject& owner, std::string name, Engine::Vector3 at,
                                  Engine::ParticleSettings settings) {
  return AddPoint(owner, std::move(name), at).gameObject().AddComponent<Engine::ParticleEffect>(settings);
}

}  // namespace Valdrenn::Gameplay::Units
