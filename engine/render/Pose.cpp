/*
 * Turns an animation clip's name, time and length into the Pose a figure is drawn with. PoseOf
 * reads the animator's current state, PoseKindOfClip picks the kind from the clip's name, and
 * PoseAt turns clip time into a share of the length for that kind's curve. Nothing is remembered
 * between calls, so equal inputs give equal poses.
 */
#include "engine/render/Pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/animation/Animator.h"

namespace Engine {

namespace {
constexpr float TAU = 2 * std::numbers::pi_v<float>;

bool Holds(const std::string& name, std::string_view word) { return name.find(word) != std::string::npos; }

// Linear from `from` to `to` as t goes from a to b, held outside.
float Ramp(float t, float a, float b, float from, float to) {
  const float share = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
  return from + (to - from) * share;
}

// Lengths used for clips that give none.
constexpr float IDLE_SECONDS = 1.6f, WALK_SECONDS = 0.6f, ATTACK_SECONDS = 0.5f, DEATH_SECONDS = 0.8f;

Pose Idle(float phase) {
  Pose pose;
  pose.offset.y = 0.012f * std::sin(TAU * phase);
  pose.tilt = 1.5f * std::sin(TAU * phase);
  return pose;
}

// Two steps per clip: the figure rises on each and leans into the walk.
Pose Walk(float phase) {
  Pose pose;
  // The absolute value folds one sine cycle into two rises, highest at phases 0.25 and 0.75.
  pose.offset.y = 0.06f * std::abs(std::sin(TAU * phase));
  pose.tilt = -4;
  pose.swing = -12 * std::sin(TAU * phase);
  return pose;
}

// Wind up, strike past the front, recover.
Pose Attack(float share) {
  Pose pose;
  // Each stage starts from the values the last one ended on, so the figure never jumps; change
  // them in pairs. The strike takes the swing from 70 to -60 within 15% of the clip.
  if (share < 0.4f) {
    pose.swing = Ramp(share, 0, 0.4f, 0, 70);
    pose.tilt = Ramp(share, 0, 0.4f, 0, 4);
  } else if (share < 0.55f) {
    pose.swing = Ramp(share, 0.4f, 0.55f, 70, -60);
    pose.tilt = Ramp(share, 0.4f, 0.55f, 4, -8);
    pose.offset.x = Ramp(share, 0.4f, 0.55f, 0, 0.1f);
  } else {
    pose.swing = Ramp(share, 0.55f, 1, -60, 0);
    pose.tilt = Ramp(share, 0.55f, 1, -8, 0);
    pose.offset.x = Ramp(share, 0.55f, 1, 0.1f, 0);
  }
  return pose;
}

// Falls on its back, then fades.
Pose Death(float share) {
  Pose pose;
  pose.tilt = Ramp(share, 0, 0.45f, 0, 90);
  pose.offset.y = Ramp(share, 0, 0.45f, 0, -0.05f);
  pose.swing = Ramp(share, 0, 0.45f, 0, 40);
  // The fade starts just before the fall ends at 0.45; at a share of 0.7 alpha is 0.5.
  pose.alpha = Ramp(share, 0.4f, 1, 1, 0);
  return pose;
}
}  // namespace

PoseKind PoseKindOfClip(std::string_view clipName) {
  std::string name(clipName);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // The first match wins: a clip named Walk_Attack is an attack.
  if (Holds(name, "attack")) return PoseKind::Attack;
  if (Holds(name, "death") || Holds(name, "die")) return PoseKind::Death;
  if (Holds(name, "walk") || Holds(name, "run") || Holds(name, "move")) return PoseKind::Walk;
  return PoseKind::Idle;
}

Pose PoseAt(PoseKind kind, float clipTime, float clipLength) {
  auto share = [&](float typical) {
    const float length = clipLength > 0 ? clipLength : typical;
    return clipTime / length;
  };
  switch (kind) {
    case PoseKind::Idle:
      return Idle(share(IDLE_SECONDS));
    case PoseKind::Walk:
      return Walk(share(WALK_SECONDS));
    case PoseKind::Attack:
      // Idle and Walk are periodic, so their phase may pass 1. Attack and Death are held at their
      // end, which keeps a dead figure at alpha 0.
      return Attack(std::min(share(ATTACK_SECONDS), 1.0f));
    case PoseKind::Death:
      return Death(std::min(share(DEATH_SECONDS), 1.0f));
  }
  return {};
}

Pose PoseOf(const Animator& animator) {
  const AnimationClip& clip = animator.controller().states.at(static_cast<std::size_t>(animator.currentState())).clip;
  Pose pose = PoseAt(PoseKindOfClip(clip.name), animator.clipTime(), clip.length);
  pose.frozen = animator.speed() == 0;
  return pose;
}

}  // namespace Engine
