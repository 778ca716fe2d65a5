#pragma once
// A headless game scene built the way the game builds it (hub, level manager, menus, panels,
// home screen, picture camera), with a ladder of test templates whose controller does nothing
// but what a test tells it. Optionally the services object with every ad answering at once.
#include <filesystem>
#include <vector>

#include "core/core_game.h"
#include "core/game_prepare.h"
#include "core/global_config.h"
#include "core/ui_element_mini_game.h"
#include "services/ads_manager.h"
#include "support/harness.h"

class TestGame : public IGamePrepare {};

struct TemplateSpec {
    TypeMiniGame type = TypeMiniGame::Lv1;
    int steps = 1;
    float timePlay = 30;
    bool countDownOverWin = false;
};

class GameFixture : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the scene with `easy`, `normal` and `hard` groups of templates.
    void BuildGame(std::vector<TemplateSpec> easy, std::vector<TemplateSpec> normal = {},
                   std::vector<TemplateSpec> hard = {});
    static engine::PrefabRef MakeTemplate(const TemplateSpec& tpl, const std::string& name);
    // The normal list of the home tiles and the list modes: one entry per type.
    void SetNormalList(const std::vector<TypeMiniGame>& types);

    LevelManager* lm() const { return levelManager.get(); }
    ManagerGame* hub() const { return hubRef.get(); }
    LevelController* level() const { return lm()->lvlCurrObj.get(); }
    TestGame* game() const { return level() ? level()->GetComponent<TestGame>() : nullptr; }
    bool Shown(engine::Component* panel) const {
        return panel && panel->gameObject()->activeInHierarchy();
    }
    MenuGame* menu() const { return lm()->menuGame.get(); }
    HomePanel* home() const { return hub()->homePanel.get(); }
    PanelCompleteMiniGame* complete() const { return hub()->panelWinCamera.get(); }
    GameLose* lose() const { return hub()->panelLose.get(); }
    int LevelPlaying() const;
    void SetLevelPlaying(int v);
    // The core Play button's road: mode, flags, then the ladder level.
    void PlayCore();
    // Plays until the curtain is gone.
    void WaitAppeared();

    // Screen centre of an interface element, and a finger tap on it.
    static engine::Vec2 ScreenCentre(engine::Component* c);
    void TapOn(engine::Component* c);

    // The services object with ads that load and answer at once; interstitials switched on.
    void StartAds();
    AdsManager* ads() const { return AdsManager::Instance(); }
    // Closes the full-screen ad and then the native panel after it.
    void CloseAds();

    // How often an analytics event was logged (sent to the service or, without it, logged).
    static int Events(const std::string& name);

    // Renders the frame to <test dir>/<name>.png (also to $LADDER_SHOT_DIR when set) and returns
    // how many distinct colours it has (1 for a blank frame).
    int Shot(const std::string& name);

    CoreGame core;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<ManagerGame> hubRef;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> services;
};
