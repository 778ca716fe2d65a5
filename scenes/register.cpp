#include "scenes/register.h"

#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "scenes/game_scene.h"
#include "services/services_object.h"

void RegisterGameContent() {
    engine::Resources::Register(services::kServicesResource, services::BuildServicesObject);
    engine::SceneManager::Register(kGameSceneName, 0, BuildGameScene);
}
