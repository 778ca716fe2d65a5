// Each template's first frame of play, rendered headless at both window sizes: a picture, with the
// title inside the screen.
#include "game_looks.h"
#include "core/level_controller.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/sweep_driver.h"

using namespace engine;

namespace {
class GameLookTest : public SweepDriver, public ::testing::WithParamInterface<GameLook> {};
}  // namespace

TEST_P(GameLookTest, FirstFrameOfPlayIsAPictureWithItsTitleOnScreen) {
    const GameLook& c = GetParam();
    BuildWith({c.make()});
    PlayLadder(0);
    WaitAppeared();
    EXPECT_GT(Shot(c.name), 24);
    // Every picture of the level but its full-screen backdrop and curtain stays on screen.
    for (SpriteRenderer* sr : level()->GetComponentsInChildren<SpriteRenderer>()) {
        const std::string& n = sr->gameObject()->name;
        if (!sr->enabled() || !sr->gameObject()->activeInHierarchy() || n == "Backdrop" ||
            n == "Curtain")
            continue;
        SCOPED_TRACE(n);
        const Bounds b = sr->bounds();
        EXPECT_GE(b.min().x, -level_kit::kHalfWidth - 0.01f);
        EXPECT_LE(b.max().x, level_kit::kHalfWidth + 0.01f);
        EXPECT_GE(b.min().y, -level_kit::kHalfHeight - 0.01f);
        EXPECT_LE(b.max().y, level_kit::kHalfHeight + 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, GameLookTest, ::testing::ValuesIn(GameLooks()),
                         [](const auto& p) { return p.param.name; });
