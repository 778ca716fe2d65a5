#include "scenes/music_stage_scenes.h"

#include "app/music_manager.h"
#include "app/scene_name.h"
#include "core/core_game.h"
#include "core/ui_kit.h"
#include "engine/core/scene.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/stage_template.h"
#include "music_mode/tutorial/tutorial_two_step.h"

using namespace engine;
using BobzyMode::Mode;

namespace {
// Build indices of the stage scenes, apart from the core game's and the mode's home scenes.
constexpr int kFirstStageIndex = 20;

void BuildStageScene(const PrefabRef& stage) {
    BuildGameCamera();
    GameDataManager::Instance();
    if (!MusicManager::Instance()) GameObject::Create("MusicManager")->AddComponent<MusicManager>();
    Instantiate(stage);
}

// The tutorial scene: one button into the tutorial stage.
void BuildTutorialScene(Scene&) {
    BuildGameCamera();
    if (!MusicManager::Instance()) GameObject::Create("MusicManager")->AddComponent<MusicManager>();
    Transform* canvas = BuildGameCanvas()->transform();
    ui_kit::AddImage(ui_kit::Stretch("Background", canvas), Color::White(),
                     ui_kit::GradientSprite(Color::Hex("#2D1B69"), Color::Hex("#7FD1F7")));
    auto* manager =
        GameObject::Create("TutorialManager", canvas)->AddComponent<BobzyMode::TutorialManager>();
    ui_kit::TextButton("BtnLetsGo", canvas, {0.5f, 0.5f}, {0, 0}, {600, 170}, "Let's go",
                       ui_kit::palette::kGreen, 72)
        ->onClick.AddListener(manager, &BobzyMode::TutorialManager::ClickPlayFullGame);
}
}  // namespace

void RegisterMusicStageScenes() {
    const std::pair<const char*, Mode> stages[] = {{"Stage1", Mode::Stage1},
                                                   {"Stage2", Mode::Stage2},
                                                   {"Stage3", Mode::Stage3},
                                                   {"StageSolo", Mode::StageSolo}};
    int index = kFirstStageIndex;
    for (const auto& [name, mode] : stages)
        SceneManager::Register(name, index++, [mode](Scene&) {
            BuildStageScene(BobzyMode::MusicStageTemplate(mode));
        });
    SceneManager::Register(SceneNameText(SceneName::StageTutorial), index++,
                           [](Scene&) { BuildStageScene(BobzyMode::TutorialStageTemplate()); });
    SceneManager::Register(SceneNameText(SceneName::Tutorial), index++, BuildTutorialScene);
}

void AddMusicStage(LadderTemplates& ladder) {
    ladder.specials.push_back(BobzyMode::CoreSpecialStageTemplate());
}
