#pragma once
// The game scene "Game": hub, level manager, menus, panels, camera and interface root.
#include "engine/core/scene.h"

constexpr const char* kGameSceneName = "Game";

void BuildGameScene(engine::Scene& scene);
