// The swept object never shows through the title: over a full back-and-forth of its sweep, every
// picture it carries stays below the title's box, or is hidden there by scenery drawn over it.
#include <algorithm>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "sweep_driver.h"
#include "tap_games.h"

using namespace engine;

namespace {
class TapTimingLayout : public SweepDriver, public ::testing::WithParamInterface<TapGameCase> {};

bool Under(Transform* t, Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

// How far the mover's pictures show inside the title's box (0: not at all).
float ReachIntoTitle(Transform* level, Transform* mover) {
    auto all = level->gameObject()->GetComponentsInChildren<SpriteRenderer>();
    const SpriteRenderer* title = nullptr;
    for (SpriteRenderer* sr : all)
        if (sr->gameObject()->name == "Title") title = sr;
    if (!title) return 0;
    const Bounds box = title->bounds();
    float reach = 0;
    for (SpriteRenderer* sr : all) {
        if (!sr->enabled() || !Under(sr->transform(), mover)) continue;
        const Bounds b = sr->bounds();
        if (b.max().y <= box.min().y || b.max().x < box.min().x || b.min().x > box.max().x)
            continue;
        const float top = std::min(b.max().y, box.max().y);
        bool covered = false;
        for (SpriteRenderer* o : all) {
            const std::string& n = o->gameObject()->name;
            if (!o->enabled() || o == title || n == "Curtain" || Under(o->transform(), mover) ||
                o->sortingOrder() <= sr->sortingOrder())
                continue;
            const Bounds c = o->bounds();
            if (c.min().x <= b.min().x && c.max().x >= b.max().x && c.min().y <= box.min().y &&
                c.max().y >= top)
                covered = true;
        }
        if (!covered) reach = std::max(reach, top - box.min().y);
    }
    return reach;
}
}  // namespace

TEST_P(TapTimingLayout, TheSweptObjectStaysBelowTheTitle) {
    BuildWith({GetParam().make()});
    PlayLadder(0);
    WaitAppeared();
    ASSERT_NE(game(), nullptr);
    const float leg = std::max(game()->speedLoopVertical, 0.5f);
    Transform* root = level()->transform();
    float reach = ReachIntoTitle(root, game()->transform());
    for (float t = 0; t < 2.2f * leg; t += 1.0f / 60.0f) {
        Frames(1);
        reach = std::max(reach, ReachIntoTitle(root, game()->transform()));
    }
    EXPECT_LE(reach, 0.001f) << "world units of the swept object inside the title";
}

INSTANTIATE_TEST_SUITE_P(TapTimingGames, TapTimingLayout, ::testing::ValuesIn(TapGames()),
                         [](const auto& info) { return info.param.name; });
