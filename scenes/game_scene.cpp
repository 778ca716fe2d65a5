/*
 * Assembles the "Game" scene from a ladder of mini-game templates. The ladder feeds two consumers:
 * the level lists in GlobalConfig, reduced to one tile per mini-game, and the LevelManager, which
 * gets the full template lists by difficulty. Managers and configuration are made before the core
 * game, and the core is activated last, once lists, panels and the home building are in place.
 */
#include "scenes/game_scene.h"

#include <memory>
#include <set>

#include "app/sound_controller.h"
#include "core/core_game.h"
#include "core/global_config.h"
#include "core/native_ad_views.h"
#include "core/panel_no_internet.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "home_build/build_home.h"
#include "minigames/ladder.h"
#include "minigames/level_registry.h"
#include "music_mode/stage_template.h"
#include "scenes/music_stage_scenes.h"
#include "services/bootstrapper_3rd.h"
#include "services/mrec_banner_controller.h"
#include "services/native_full_controller.h"

using namespace engine;

namespace {
GameObject* Child(GameObject* parent, const char* name, bool active = true) {
    GameObject* g = GameObject::Create(name, parent ? parent->transform() : nullptr);
    g->SetActive(active);
    return g;
}

std::shared_ptr<ILevel> ListOf(const std::vector<PrefabRef>& templates, MODEGAME mode) {
    auto list = std::make_shared<ILevel>();
    list->Mode = mode;
    std::set<TypeMiniGame> seen;
    for (size_t i = 0; i < templates.size(); ++i) {
        std::optional<TypeMiniGame> type = TemplateMiniGame(templates[i]);
        // The first template of a type wins. With templates of types Lv1, Lv2, Lv1, the list gets
        // two entries, named after the first and second templates. Templates without a type are
        // left out.
        if (!type || !seen.insert(*type).second) continue;  // one tile per mini-game
        InfoLevel entry;
        entry.nameLevel = templates[i]->name();
        entry.iconLevel =
            *type == TypeMiniGame::BobzyMode ? BobzyMode::MusicStageIcon() : MiniGameIcon(*type);
        entry.TypeMiniGame = *type;
        list->Levels.push_back(entry);
    }
    return list;
}
}  // namespace

void BuildGameScene(Scene&) {
    // Made before the first scene; found here, or made when "Game" is opened on its own.
    LadderTemplates ladder = GameLadder();
    // The ladder is a local copy, so each build adds the stage to its own list once and does not
    // pile up entries.
    AddMusicStage(ladder);
    BuildGameWith(ladder, Bootstrapper3rd::Execute());
}

CoreGame BuildGameWith(const LadderTemplates& ladder, GameObject* services) {
    Camera* camera = BuildGameCamera();
    GameObject* canvas = BuildGameCanvas()->gameObject();

    GameObject* managers = GameObject::Create("Managers");
    auto* gc = Child(managers, "GlobalConfig")->AddComponent<GlobalConfig>();
    Child(managers, "SoundController")->AddComponent<SoundController>();

    // The order easy, normal, hard, then specials sets the tile order, and also which template
    // names a mini-game that occurs in more than one group.
    std::vector<PrefabRef> all = ladder.easy;
    all.insert(all.end(), ladder.normal.begin(), ladder.normal.end());
    all.insert(all.end(), ladder.hard.begin(), ladder.hard.end());
    // The list also offers the special levels (the music stage).
    std::vector<PrefabRef> listed = all;
    listed.insert(listed.end(), ladder.specials.begin(), ladder.specials.end());
    gc->m_DataLevelNormal = ListOf(listed, MODEGAME::SUBMODE);
    // Halloween templates go to the event list alone and are not mixed into the normal one.
    gc->m_DataLevelEvent = ListOf(ladder.halloween, MODEGAME::Event);

    CoreGame core = BuildCoreGame(canvas->transform(), camera);
    LevelManager* lm = core.levelManager.get();
    lm->lvlDataEasy = ladder.easy;
    lm->lvlDataNormal = ladder.normal;
    lm->lvlDataHard = ladder.hard;
    lm->lvHalloween = ladder.halloween;
    lm->lvSpecials = ladder.specials;
    MrecBannerController::Build(canvas->transform());
    // Without a services object, or without the controller on it, the scene is built with no
    // native full-screen panel.
    if (NativeFullController* native =
            services ? services->GetComponent<NativeFullController>() : nullptr)
        BuildNativeFullPanel(canvas->transform(), native);
    PanelNoInternet::Build(canvas->transform());
    AttachHomeBuilding(core);
    // The loading panel opens the home screen once the scene has started.
    core.hub->homePanel->gameObject()->SetActive(false);
    // Activation must stay after the lines above: the level manager has its ladders and the home
    // panel is already off by then.
    core.Activate();
    return core;
}
