// Each game's first frame of play, rendered headless: a picture, not a blank screen.
#include "sweep_driver.h"
#include "tap_games.h"

using testing_support::ExpectError;

namespace {
class TapTimingLook : public SweepDriver, public ::testing::WithParamInterface<TapGameCase> {};
}  // namespace

TEST_P(TapTimingLook, FirstFrameOfPlayIsAPicture) {
    const TapGameCase& c = GetParam();
    BuildWith({c.make()});
    PlayLadder(0);
    WaitAppeared();
    EXPECT_GT(Shot(c.name), 24);
}

INSTANTIATE_TEST_SUITE_P(TapTimingGames, TapTimingLook, ::testing::ValuesIn(TapGames()),
                         [](const auto& p) { return p.param.name; });

// The last frame of each ending, just before its panel: still the game's scene, not a blank.
TEST_P(TapTimingLook, EndingsArePictures) {
    ExpectError(MoveLoop::kWinLog);
    ExpectError(MoveLoop::kLoseLog);
    const TapGameCase& c = GetParam();
    BuildWith({c.make()});
    struct Ending {
        const char* what;
        bool win;
        float panelAfter;
    } endings[] = {{"Win", true, c.winPanelAfter}, {"Lose", false, c.losePanelAfter}};
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        PlayLadder(0);
        WaitAppeared();
        float radius = game()->distanceMatch;
        ASSERT_TRUE(e.win ? DriveUntilWithin(radius * 0.5f) : DriveUntilBeyond(radius * 3));
        PressPlayArea();
        Seconds(e.panelAfter - 0.15f);
        ASSERT_FALSE(ResultShown());
        EXPECT_GT(Shot(c.name + e.what), 24);
    }
}
