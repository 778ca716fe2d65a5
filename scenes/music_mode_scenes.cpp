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
#include "scenes/game_scene.h"

using namespace engine;
using namespace ui_kit;

namespace {
constexpr int kLevels = 12;

// What every scene of the mode stands on: camera, canvas, its sound manager (the first one made
// serves the whole run), the profile, and the back-key root.
Transform* ModeBasics(const std::string& name, const std::string& back) {
    BuildGameCamera();
    Transform* canvas = BuildGameCanvas()->transform();
    if (!MusicManager::Instance()) GameObject::Create("MusicManager")->AddComponent<MusicManager>();
    GameDataManager::Instance();
    auto* root = GameObject::Create(name)->AddComponent<ModeSceneRoot>();
    root->backScene = back;
    return canvas;
}

// The rating popup the profile opens, on top of this scene.
void RatingPopupOn(Transform* canvas) {
    static const PrefabRef popup = MakePrefab("RatePopup", Yarro::Rate::BuildRatePopup);
    auto* rate = Instantiate<Yarro::Rate::RateManager>(popup, canvas);
    GameDataManager::Instance()->ratingPanel = rate->AsRatingPanel();
}

void Backdrop(Transform* canvas, Color bottom, Color top) {
    AddImage(Stretch("Background", canvas), Color::White(), GradientSprite(bottom, top));
}
}  // namespace

void BuildModeStartScene(Scene&) {
    // The way out of the mode is the back key, to the core game's home.
    Transform* canvas = ModeBasics("StartScene", kGameSceneName);
    BuildModeHome(canvas);
    RatingPopupOn(canvas);
}

void BuildSelectLevelChallengeScene(Scene&) {
    Transform* canvas = ModeBasics("SelectLevelChallengeScene", SceneNameText(SceneName::Start));
    Backdrop(canvas, Color::Hex("#5A1035"), Color::Hex("#FF4D8D"));
    Label("Title", canvas, {0.5f, 1}, {0, -140}, {900, 120}, "Challenges", 84, Color::White());
    for (int i = 0; i < kLevels; ++i)
        BuildLevelBtn(canvas, i + 1, {(float(i % 3) - 1) * 320, -380 - float(i / 3) * 320});
    DailyRewardPopup* daily = BuildDailyRewardPopup(canvas);
    SettingPopup* settings = BuildSettingPopup(canvas);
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
    RatingPopupOn(canvas);
}

void BuildChallengeModeScene(Scene&) {
    Transform* canvas =
        ModeBasics("ChallengeModeScene", SceneNameText(SceneName::SelectLevelChallenge));
    Backdrop(canvas, Color::Hex("#2D1B69"), Color::Hex("#7B5CFA"));
    const int level = GameDataManager::Instance()->curLevelChallenge;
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

void RegisterMusicModeContent() {
    Resources::Register(RateGameDialog::kResource, BuildRateGameDialog);
    Resources::Register(BasePopUp::SettingsDialog::kResource, BuildSettingsDialog);
    auto reg = [](SceneName s, SceneBuilder b) {
        SceneManager::Register(SceneNameText(s), int(s), std::move(b));
    };
    reg(SceneName::Start, BuildModeStartScene);
    reg(SceneName::SelectLevelChallenge, BuildSelectLevelChallengeScene);
    reg(SceneName::ChallengeMode, BuildChallengeModeScene);
}
