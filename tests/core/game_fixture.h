#pragma once
// A headless game scene with the hub, the level manager, its menus and panels, and a ladder of
// test templates whose controller does nothing but what a test tells it.
#include <vector>

#include "core/game_prepare.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/menu_mini_game.h"
#include "core/panels.h"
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
    // Builds the scene with `easy`, `normal` and `hard` groups of templates.
    void BuildGame(std::vector<TemplateSpec> easy, std::vector<TemplateSpec> normal = {},
                   std::vector<TemplateSpec> hard = {});
    static engine::PrefabRef MakeTemplate(const TemplateSpec& spec, const std::string& name);

    LevelManager* lm() const { return levelManager.get(); }
    ManagerGame* hub() const { return hubRef.get(); }
    LevelController* level() const { return lm()->lvlCurrObj.get(); }
    TestGame* game() const { return level() ? level()->GetComponent<TestGame>() : nullptr; }
    bool Shown(engine::Component* panel) const { return panel && panel->gameObject()->activeSelf(); }
    int LevelPlaying() const;
    void SetLevelPlaying(int v);
    // The core Play button's road: mode, flags, then the ladder level.
    void PlayCore();

    engine::Ref<LevelManager> levelManager;
    engine::Ref<ManagerGame> hubRef;
};
