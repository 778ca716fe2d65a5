/*
 * Builds the music mode's menu scenes and registers them with the engine. Each builder first calls
 * ModeBasics for the camera, canvas, profile and back key, then adds its own screen to the
 * returned canvas. The back keys form a chain: the challenge leads to level select, level select
 * and the two shop screens lead to the mode's start, and the start leads to the core game. Within
 * a canvas, later siblings are drawn on top, so the order of creation matters.
 */
#include "scenes/music_mode_scenes.h"

#include "app/music_manager.h"
#include "app/scene_name.h"
#include "core/core_game.h"
#include "core/ui_kit.h"
#include "engine/core/prefab.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/popups/mode_popup_templates.h"
#include "music_mode/popups/rate_game_dialog.h"
#include "music_mode/popups/rate_manager.h"
#include "music_mode/popups/settings_dialog.h"
#include "music_mode/screens/home_template.h"
#include "music_mode/screens/mode_scene_root.h"
#include "music_mode/shop/shop_screens.h"
#include "scenes/game_scene.h"

using namespace engine;
using namespace ui_kit;

namespace {
constexpr int kLevels = 12;

struct ModeScene {
    Transform* canvas = nullptr;
    // Asked for once: while a scene is being built a new manager only wakes when the build ends.
    GameDataManager* data = nullptr;
};

// What every scene of the mode stands on: camera, canvas, its sound manager (the first one made
// serves the whole run), the profile, and the back-key root.
ModeScene ModeBasics(const std::string& name, const std::string& back) {
    BuildGameCamera();
    // Profile and canvas travel together in the result, so builders use m.data and need not ask
    // for the manager again.
    ModeScene m{BuildGameCanvas()->transform(), GameDataManager::Instance()};
    if (!MusicManager::Instance()) GameObject::Create("MusicManager")->AddComponent<MusicManager>();
    auto* root = GameObject::Create(name)->AddComponent<ModeSceneRoot>();
    // The back target is a scene name, so it has to be the same text the scene was registered
    // under.
    root->backScene = back;
    return m;
}

// The rating popup the profile opens, on top of this scene.
void RatingPopupOn(const ModeScene& m) {
    // The prefab is made once for the run, while each scene gets its own instance. The profile
    // then points at the newest one, replacing the panel of the scene before.
    static const PrefabRef popup = MakePrefab("RatePopup", Yarro::Rate::BuildRatePopup);
    auto* rate = Instantiate<Yarro::Rate::RateManager>(popup, m.canvas);
    m.data->ratingPanel = rate->AsRatingPanel();
}

void Backdrop(Transform* canvas, Color bottom, Color top) {
    AddImage(Stretch("Background", canvas), Color::White(), GradientSprite(bottom, top));
}
}  // namespace

void BuildModeStartScene(Scene&) {
    // The way out of the mode is the back key, to the core game's home.
    ModeScene m = ModeBasics("StartScene", kGameSceneName);
    BuildModeHome(m.canvas);
    RatingPopupOn(m);
}

void BuildCharacterSelectScene(Scene&) {
    ModeScene m = ModeBasics("CharacterSelectScene", SceneNameText(SceneName::Start));
    Backdrop(m.canvas, Color::Hex("#5A2A00"), Color::Hex("#FF9F1C"));
    BuildCharacterShop(m.canvas);
}

void BuildThemeSelectScene(Scene&) {
    ModeScene m = ModeBasics("ThemeSelectScene", SceneNameText(SceneName::Start));
    BuildThemeScreen(m.canvas);
}

void BuildSelectLevelChallengeScene(Scene&) {
    ModeScene m = ModeBasics("SelectLevelChallengeScene", SceneNameText(SceneName::Start));
    Transform* canvas = m.canvas;
    Backdrop(canvas, Color::Hex("#5A1035"), Color::Hex("#FF4D8D"));
    Label("Title", canvas, {0.5f, 1}, {0, -140}, {900, 120}, "Challenges", 84, Color::White());
    // Three buttons to a row, 320 apart, numbered from 1. For i = 4 the column is 1 and the row 1,
    // giving x = 0 and y = -700 for level 5; the last, i = 11, lands at x = 320 and y = -1340. The
    // row relies on integer division.
    for (int i = 0; i < kLevels; ++i)
        BuildLevelBtn(canvas, i + 1, {(float(i % 3) - 1) * 320, -380 - float(i / 3) * 320});
    // The popups are built before the buttons because the click handlers need them, which is why
    // they are moved to the front afterwards.
    DailyRewardPopup* daily = BuildDailyRewardPopup(canvas);
    SettingPopup* settings = BuildSettingPopup(canvas);
    // The handlers hold Refs, so a click after a popup is gone does nothing.
    Ref<DailyRewardPopup> d(daily);
    Ref<SettingPopup> s(settings);
    TextButton("BtnDaily", canvas, {0.5f, 0}, {-250, 150}, {420, 140}, "Daily", palette::kGold, 56)
        ->onClick.AddListener([d] {
            if (d) d->Show();
        });
    TextButton("BtnSetting", canvas, {0.5f, 0}, {250, 150}, {420, 140}, "Settings", palette::kGrey,
               56)
        ->onClick.AddListener([s] {
            if (s) s->Show();
        });
    // Popups above the buttons.
    daily->transform()->SetAsLastSibling();
    settings->transform()->SetAsLastSibling();
    // Comes after the reordering, so the rating popup ends up above the daily and settings popups
    // too.
    RatingPopupOn(m);
}

void BuildChallengeModeScene(Scene&) {
    ModeScene m = ModeBasics("ChallengeModeScene", SceneNameText(SceneName::SelectLevelChallenge));
    Transform* canvas = m.canvas;
    Backdrop(canvas, Color::Hex("#2D1B69"), Color::Hex("#7B5CFA"));
    // The level is read once, while the scene is built; a later change shows in the title only
    // when the scene is built again.
    const int level = m.data->curLevelChallenge;
    Label("Title", canvas, {0.5f, 1}, {0, -160}, {900, 120}, "Level " + std::to_string(level), 90,
          Color::White());
    // The series has no gameplay of its own: the screen leads to its two endings.
    WinChallengePopup* win = BuildWinChallengePopup(canvas);
    FaildChallengePopup* fail = BuildFaildChallengePopup(canvas);
    Ref<WinChallengePopup> w(win);
    Ref<FaildChallengePopup> f(fail);
    TextButton("BtnWin", canvas, {0.5f, 0.5f}, {0, 80}, {560, 150}, "Finish", palette::kGreen, 60)
        ->onClick.AddListener([w] {
            if (w) w->Show();
        });
    TextButton("BtnLose", canvas, {0.5f, 0.5f}, {0, -120}, {560, 150}, "Give up", palette::kPink,
               60)
        ->onClick.AddListener([f] {
            if (f) f->Show();
        });
    win->transform()->SetAsLastSibling();
    fail->transform()->SetAsLastSibling();
}

// Has to run before any of these scenes or dialogs is asked for by name.
void RegisterMusicModeContent() {
    Resources::Register(RateGameDialog::kResource, BuildRateGameDialog);
    Resources::Register(BasePopUp::SettingsDialog::kResource, BuildSettingsDialog);
    auto reg = [](SceneName s, SceneBuilder b) {
        // The enum's value doubles as the build index, so reordering SceneName changes the indices
        // of these scenes.
        SceneManager::Register(SceneNameText(s), int(s), std::move(b));
    };
    reg(SceneName::Start, BuildModeStartScene);
    reg(SceneName::CharacterSelect, BuildCharacterSelectScene);
    reg(SceneName::ThemeSelect, BuildThemeSelectScene);
    reg(SceneName::SelectLevelChallenge, BuildSelectLevelChallengeScene);
    reg(SceneName::ChallengeMode, BuildChallengeModeScene);
}
