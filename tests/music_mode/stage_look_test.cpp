// The stage as a player sees it: spots, tray, HUD, and figures once sounds are dropped.
#include "engine/render/sprite_renderer.h"
#include "music_mode/game_data_manager.h"
#include "stage_fixture.h"

using namespace engine;

namespace {

TEST_F(StageTest, TheStageDrawsItsSpotsTrayAndHud) {
    OpenStage();
    EXPECT_GT(Shot("music_stage_empty"), 8);
    DropOn(FreeSlot(0), 0);
    DropOn(FreeSlot(1), 1);
    Seconds(1.0f);
    EXPECT_GT(Shot("music_stage_two"), 8);
}

}  // namespace

namespace {

TEST_F(StageTest, TheChosenThemeChangesTheStagesLook) {
    OpenStage();
    auto sky = [this] {
        return cm()->transform()->parent()->Find("Sky")->GetComponent<SpriteRenderer>()->sprite();
    };
    const SpritePtr day = sky();
    GameDataManager::Instance()->SetCurTheme(ThemeType::SnowNight);
    OpenStage();
    EXPECT_EQ(GameDataManager::Instance()->CurTheme(), ThemeType::SnowNight);
    EXPECT_NE(sky(), day);
    EXPECT_GT(Shot("music_stage_snow_night"), 8);
}

}  // namespace
