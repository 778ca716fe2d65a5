// Every game on the ladder shows its own picture on its list tile, not the plain card.
#include "minigames/ladder.h"
#include "minigames/level_registry.h"
#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/tap_timing/tap_timing_templates.h"
#include "support/harness.h"

using namespace engine;

namespace {
class TileIcons : public testing_support::EngineTest {};
}  // namespace

TEST_F(TileIcons, EveryLadderGameHasAPictureOfItsOwn) {
    LadderTemplates t = GameLadder();
    std::vector<PrefabRef> all = t.easy;
    all.insert(all.end(), t.normal.begin(), t.normal.end());
    all.insert(all.end(), t.hard.begin(), t.hard.end());
    for (const PrefabRef& p : all) {
        SCOPED_TRACE(p->name());
        std::optional<TypeMiniGame> type = TemplateMiniGame(p);
        ASSERT_TRUE(type.has_value());
        SpritePtr drawn = TapTimingIcon(*type);
        if (!drawn) drawn = OwnSweepIcon(*type);
        ASSERT_NE(drawn, nullptr);
        EXPECT_GT(drawn->rect().width, 0);
    }
}
