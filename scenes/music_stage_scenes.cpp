/*
 * Registers one scene per stage mode and supplies the stage the core game plays as a special
 * level. A stage scene is a camera, the shared managers and an instance of that mode's template.
 */
#include "scenes/music_stage_scenes.h"

#include "app/music_manager.h"
#include "core/core_game.h"
#include "engine/core/scene.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/stage_template.h"

using namespace engine;
using BobzyMode::Mode;

namespace {
// Build indices of the stage scenes, apart from the core game's and the mode's home scenes.
constexpr int kFirstStageIndex = 20;

void BuildStageScene(Mode mode) {
    BuildGameCamera();
    // Called for its effect alone: the profile is requested before the stage is instantiated.
    GameDataManager::Instance();
    if (!MusicManager::Instance()) GameObject::Create("MusicManager")->AddComponent<MusicManager>();
    Instantiate(BobzyMode::MusicStageTemplate(mode));
}
}  // namespace

void RegisterMusicStageScenes() {
    const std::pair<const char*, Mode> stages[] = {{"Stage1", Mode::Stage1},
                                                   {"Stage2", Mode::Stage2},
                                                   {"Stage3", Mode::Stage3},
                                                   {"StageSolo", Mode::StageSolo}};
    int index = kFirstStageIndex;
    // Indices follow the table: Stage1 gets 20 and StageSolo 23. The mode is captured by value
    // because the table is gone when the builder runs.
    for (const auto& [name, mode] : stages)
        SceneManager::Register(name, index++, [mode](Scene&) { BuildStageScene(mode); });
}

void AddMusicStage(LadderTemplates& ladder) {
    ladder.specials.push_back(BobzyMode::CoreSpecialStageTemplate());
}
