#pragma once
// The game scene "Game": hub, level manager, menus, panels, camera and interface root.
#include "core/core_game.h"
#include "engine/core/scene.h"
#include "minigames/ladder.h"

constexpr const char* kGameSceneName = "Game";

void BuildGameScene(engine::Scene& scene);
// The scene's objects around any ladder (the game's own, or test templates), beside the services
// object when there is one: the list and event lists follow the ladder; the home screen waits
// for the loading panel (PanelLoading::OpenHomeScreen) once the scene has started.
CoreGame BuildGameWith(const LadderTemplates& ladder, engine::GameObject* services = nullptr);
