// Each template's first frame of play, rendered headless at both window sizes: a picture, with the
// title inside the screen.
#include "game_looks.h"
#include "core/level_controller.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/tap_timing/level_kit.h"
#include "minigames/tap_timing/tap_fixture.h"

using namespace engine;

namespace {
class GameLookTest : public TapFixture, public ::testing::WithParamInterface<GameLook> {};
}  // namespace

TEST_P(GameLookTest, FirstFrameOfPlayIsAPictureWithItsTitleOnScreen) {
    const GameLook& c = GetParam();
    BuildWith({c.make()});
    PlayLevel();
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
        EXPECT_GE(b.min().x, -tap_kit::kHalfWidth - 0.01f);
        EXPECT_LE(b.max().x, tap_kit::kHalfWidth + 0.01f);
        EXPECT_GE(b.min().y, -tap_kit::kHalfHeight - 0.01f);
        EXPECT_LE(b.max().y, tap_kit::kHalfHeight + 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, GameLookTest, ::testing::ValuesIn(GameLooks()),
                         [](const auto& info) { return info.param.name; });
