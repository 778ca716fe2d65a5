#pragma once
// The scenes before "Game": "Boot" (build index 0) holds the start-up loader, which lives for
// the whole run and opens "Splash" at once; "Splash" holds the loading panel, which opens "Game".
#include "engine/core/scene.h"

constexpr const char* kBootSceneName = "Boot";

void BuildBootScene(engine::Scene& scene);
void BuildSplashScene(engine::Scene& scene);
