#pragma once
#include "engine/scenes/SceneManager.h"

namespace Frontend::Demo {

constexpr int DEMO_SCENE = 0;

// Registers the demo as scene DEMO_SCENE, "demo": two pairs of fighters meeting on a lane under an orthographic
// camera, and a canvas with a title, a radial fill that keeps turning and a button (key 1) that plays "click".
void RegisterDemoScene(Engine::SceneManager& scenes);

}  // namespace Frontend::Demo
