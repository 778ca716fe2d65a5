// The stage as a player sees it: spots, tray, HUD, and figures once sounds are dropped.
#include "stage_fixture.h"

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
