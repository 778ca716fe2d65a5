// How long a tap wins: while the sweep runs at its step's speed, every pass of the check point
// through the win radius lasts long enough to be hit on purpose and short enough to be missed,
// and the easy games give the widest passes.
#include <algorithm>
#include <cmath>

#include "minigames/tap_timing/tap_timing_templates.h"
#include "sweep_driver.h"
#include "tap_games.h"

using namespace engine;

namespace {
class TapTimingWindow : public SweepDriver {
  protected:
    struct Passes {
        float shortest = 1e9f, longest = 0;
    };
    // Samples the sweep finely over two full back-and-forths and times each complete pass.
    Passes Measure(PrefabRef (*make)()) {
        MoveLoop* g = PlayAlone<MoveLoop>(make);
        EXPECT_NE(g, nullptr);
        Passes p;
        if (!g) return p;
        constexpr float dt = 1.0f / 500.0f;
        auto inside = [g] {
            Vec3 a = g->objCheck->position(), b = g->posTargetCheck->position();
            return std::hypot(a.x - b.x, a.y - b.y) <= g->distanceMatch;
        };
        bool was = inside();
        bool counting = false;  // a pass that began while sampling
        float start = 0;
        const float span = 4.0f * std::max(g->speedLoopVertical, 0.3f) + 0.5f;
        for (float t = 0; t < span; t += dt) {
            Frames(1, dt);
            bool now = inside();
            if (now && !was) {
                counting = true;
                start = t;
            } else if (!now && was && counting) {
                p.shortest = std::min(p.shortest, t - start);
                p.longest = std::max(p.longest, t - start);
            }
            was = now;
        }
        return p;
    }
};

bool Easy(const std::string& name) {
    LadderTemplates ladder;
    AddTapTimingTemplates(ladder);
    for (auto& t : ladder.easy)
        if (t->name() == name) return true;
    return false;
}
}  // namespace

TEST_F(TapTimingWindow, EveryPassIsBetween80And200MillisecondsAndEasyGamesAreTheWidest) {
    float narrowestEasy = 1e9f, widestOther = 0;
    for (const TapGameCase& c : TapGames()) {
        SCOPED_TRACE(c.name);
        Passes p = Measure(c.make);
        ASSERT_GT(p.longest, 0) << "no complete pass through the target";
        RecordProperty(c.name, std::to_string(int(p.shortest * 1000)) + "-" +
                                   std::to_string(int(p.longest * 1000)) + " ms");
        EXPECT_GE(p.shortest, 0.080f);
        EXPECT_LE(p.longest, 0.200f);
        if (Easy(c.name))
            narrowestEasy = std::min(narrowestEasy, p.shortest);
        else
            widestOther = std::max(widestOther, p.longest);
    }
    EXPECT_GE(narrowestEasy, widestOther);
}
