// The swept object never shows through the title: over a full back-and-forth of its sweep, every
// picture it carries stays below the title's box, or is hidden there by scenery drawn over it.
// Through the ending that follows a winning or a missed tap, whatever moves, grows or comes into
// view stays on the screen and out of the title in the same way.
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "minigames/kit/level_kit.h"
#include "sweep_driver.h"
#include "tap_games.h"

using namespace engine;
using testing_support::ExpectError;

namespace {
class TapTimingLayout : public SweepDriver, public ::testing::WithParamInterface<TapGameCase> {};

bool Under(Transform* t, Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

using Counts = std::function<bool(const SpriteRenderer*)>;

// How far the counted pictures show inside the box of the text named `text` (0: not at all).
float ReachIntoText(Transform* level, const Counts& counts, const std::string& text) {
    auto all = level->gameObject()->GetComponentsInChildren<SpriteRenderer>();
    const SpriteRenderer* title = nullptr;
    for (SpriteRenderer* sr : all)
        if (sr->gameObject()->name == text && sr->gameObject()->activeInHierarchy()) title = sr;
    if (!title) return 0;
    const Bounds box = title->bounds();
    float reach = 0;
    for (SpriteRenderer* sr : all) {
        if (!sr->enabled() || !counts(sr)) continue;
        const Bounds b = sr->bounds();
        if (b.max().y <= box.min().y || b.max().x < box.min().x || b.min().x > box.max().x)
            continue;
        const float top = std::min(b.max().y, box.max().y);
        bool covered = false;
        for (SpriteRenderer* o : all) {
            const std::string& n = o->gameObject()->name;
            if (!o->enabled() || o == title || n == "Curtain" || counts(o) ||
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

// The texts a player reads while the sweep runs: the title and what a character says.
float ReachIntoTitle(Transform* level, Transform* mover) {
    float reach = 0;
    for (const char* text : {"Title", "Bubble"})
        reach = std::max(
            reach,
            ReachIntoText(
                level, [mover](const SpriteRenderer* sr) { return Under(sr->transform(), mover); },
                text));
    return reach;
}

bool Seen(const SpriteRenderer* sr) {
    return sr->enabled() && sr->gameObject()->activeInHierarchy() && sr->color().a > 0.05f;
}

// The pictures of the ending: those that move, grow or come into view after the tap.
class EndingWatch {
  public:
    explicit EndingWatch(Transform* level) : level_(level) {
        for (SpriteRenderer* sr :
             level->gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
            if (Seen(sr)) start_[sr] = sr->bounds();
    }
    static float PastEdge(const Bounds& b) {
        return std::max({b.max().x - level_kit::kHalfWidth, -level_kit::kHalfWidth - b.min().x,
                         b.max().y - level_kit::kHalfHeight, -level_kit::kHalfHeight - b.min().y,
                         0.0f});
    }
    // Updates the moving set; returns how far a moving picture reaches past a screen edge beyond
    // where it reached at the tap (a rope hanging from above the screen may stay there).
    float Overflow() {
        float worst = 0;
        for (SpriteRenderer* sr : level_->gameObject()->GetComponentsInChildren<SpriteRenderer>()) {
            const std::string& n = sr->gameObject()->name;
            if (!Seen(sr) || n == "Curtain" || n == "Backdrop" || n == "Title") continue;
            const Bounds b = sr->bounds();
            auto it = start_.find(sr);
            if (it == start_.end() || Moved(it->second, b)) moving_.insert({sr, n});
            if (!moving_.count(sr)) continue;
            float over = PastEdge(b) - (it == start_.end() ? 0.0f : PastEdge(it->second));
            if (over > worst) {
                worst = over;
                worstName_ = n;
            }
        }
        return worst;
    }
    bool Moving(const SpriteRenderer* sr) const { return moving_.count(sr) > 0; }
    const std::string& worstName() const { return worstName_; }

  private:
    static bool Moved(const Bounds& a, const Bounds& b) {
        const Vec3 d1 = a.min() - b.min(), d2 = a.max() - b.max();
        return std::max({std::abs(d1.x), std::abs(d1.y), std::abs(d2.x), std::abs(d2.y)}) > 0.01f;
    }
    Transform* level_;
    std::map<const SpriteRenderer*, Bounds> start_;
    std::map<const SpriteRenderer*, std::string> moving_;
    std::string worstName_;
};

struct EndingCase {
    TapGameCase game;
    bool win;
};
void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.game.name << (c.win ? " win" : " miss");
}
class TapTimingEndingLayout : public SweepDriver,
                              public ::testing::WithParamInterface<EndingCase> {};

std::vector<EndingCase> EndingCases() {
    std::vector<EndingCase> out;
    for (const TapGameCase& g : TapGames())
        for (bool win : {true, false})
            out.push_back({g, win});
    return out;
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
    EXPECT_LE(reach, 0.001f) << "world units of the swept object over the title or a speech text";
}

INSTANTIATE_TEST_SUITE_P(TapTimingGames, TapTimingLayout, ::testing::ValuesIn(TapGames()),
                         [](const auto& p) { return p.param.name; });

TEST_P(TapTimingEndingLayout, TheEndingStaysOnTheScreenAndOutOfTheTitle) {
    const EndingCase& c = GetParam();
    ExpectError(c.win ? MoveLoop::kWinLog : MoveLoop::kLoseLog);
    BuildWith({c.game.make()});
    PlayLadder(0);
    WaitAppeared();
    ASSERT_NE(game(), nullptr);
    PlaceAt(c.win ? 0.0f : -(game()->distanceMatch + 0.2f));
    Transform* root = level()->transform();
    EndingWatch watch(root);
    TapPlayArea();
    float overflow = 0, reach = 0;
    std::string off, into;
    const float ending = (c.win ? c.game.winPanelAfter : c.game.losePanelAfter) + 0.2f;
    for (float t = 0; t < ending && !ResultShown(); t += 1.0f / 60.0f) {
        Frames(1);
        if (float o = watch.Overflow(); o > overflow) {
            overflow = o;
            off = watch.worstName();
        }
        reach = std::max(
            reach, ReachIntoText(
                       root, [&](const SpriteRenderer* sr) { return watch.Moving(sr); }, "Title"));
    }
    EXPECT_TRUE(c.win ? Shown(complete()) : Shown(lose()));
    EXPECT_LE(overflow, 0.02f) << off << " leaves the screen by " << overflow;
    EXPECT_LE(reach, 0.001f) << "world units of the ending inside the title";
}

INSTANTIATE_TEST_SUITE_P(TapTimingGames, TapTimingEndingLayout, ::testing::ValuesIn(EndingCases()),
                         [](const auto& p) {
                             return p.param.game.name + (p.param.win ? "Win" : "Miss");
                         });
