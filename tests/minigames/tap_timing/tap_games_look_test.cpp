// Each game's first frame of play, rendered headless: a picture, not a blank screen.
#include "tap_fixture.h"
#include "tap_games.h"

namespace {
class TapTimingLook : public TapFixture, public ::testing::WithParamInterface<TapGameCase> {};
}  // namespace

TEST_P(TapTimingLook, FirstFrameOfPlayIsAPicture) {
    const TapGameCase& c = GetParam();
    BuildWith({c.make()});
    PlayLevel();
    WaitAppeared();
    EXPECT_GT(Shot(c.name), 24);
}

INSTANTIATE_TEST_SUITE_P(TapTimingGames, TapTimingLook, ::testing::ValuesIn(TapGames()),
                         [](const auto& info) { return info.param.name; });
