/*
 * Hands the engine the game's scene and resource builders, then starts the run.
 * RegisterGameContent must come before StartGame, which loads the first scene by number: index 0
 * is the boot scene, so the two have to agree.
 */
#include "scenes/register.h"

#include "app/scene_name.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "scenes/game_scene.h"
#include "scenes/launch_scenes.h"
#include "scenes/music_mode_scenes.h"
#include "scenes/music_stage_scenes.h"
#include "services/bootstrapper_3rd.h"
#include "services/services_object.h"

void RegisterGameContent() {
    engine::Resources::Register(services::kServicesResource, services::BuildServicesObject);
    engine::SceneManager::Register(kBootSceneName, 0, BuildBootScene);
    engine::SceneManager::Register(SceneNameText(SceneName::Splash), 1, BuildSplashScene);
    engine::SceneManager::Register(kGameSceneName, 2, BuildGameScene);
    RegisterMusicModeContent();
    RegisterMusicStageScenes();
}

void StartGame() {
    Bootstrapper3rd::Execute();
    engine::SceneManager::LoadScene(0);
}
