#pragma once
// Assembles the core game: the panel hub with its level manager, the in-level menus, the step,
// loss and completion panels, the picture maker, the step dots and the home screen. Scenes and
// tests build it the same way and only add their own level templates and lists.
#include "core/game_lose.h"
#include "core/game_win.h"
#include "core/home_panel.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/menu_mini_game.h"
#include "core/panel_complete_mini_game.h"
#include "core/process_level.h"
#include "core/take_photo.h"
#include "core/tut_controller.h"

struct CoreGame {
    engine::Ref<engine::GameObject> managers;  // the hub and the level manager
    engine::Ref<engine::GameObject> screens;   // every core screen, under the canvas
    engine::Ref<ManagerGame> hub;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<TutController> tut;

    // Wakes the hub and the level manager, then shows the home screen.
    void Activate();
};

// The level camera (orthographic, size 5, tagged "MainCamera") and the screens' overlay canvas
// (scaled for 1080 x 1920, with a raycaster).
engine::Camera* BuildGameCamera();
engine::Canvas* BuildGameCanvas();

// Builds everything asleep: fill the level manager's templates, then Activate(). The completion
// panel's picture is rendered from `pictureCamera`.
CoreGame BuildCoreGame(engine::Transform* canvas, engine::Camera* pictureCamera);

constexpr const char* kPhotoName = "MiniGame";
