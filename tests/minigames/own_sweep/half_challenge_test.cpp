// The saw and the loaf played headless: a cut at the middle, off it and on the tolerance's edge,
// the shares the two pieces count up to, the pieces' last places, and taps that must not cut.
#include <cmath>

#include "core/global_config.h"
#include "engine/tween/game_tween.h"
#include "minigames/own_sweep/cut_bread.h"
#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/tap_timing/sweep_driver.h"

using namespace engine;
using testing_support::ExpectError;

namespace {
// `make` is a function pointer, so listing the games builds no prefab; SetUp calls it for the game
// under test. `name` becomes part of the test's name, where googletest accepts only letters,
// digits and underscores.
struct HalfCase {
    std::string name;
    PrefabRef (*make)();
    float panelAfter;  // seconds from the tap to the panel
};

// Googletest finds this by argument-dependent lookup, so it has to stay in HalfCase's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const HalfCase& c, std::ostream* os) {
    *os << c.name;
}

// The sums come to 4.4 s for the saw and 3.9 s for the knife, well within the 8 s the tests wait
// for a panel.
const std::vector<HalfCase>& HalfGames() {
    static const std::vector<HalfCase> games = {
        // The wait for the pieces, two moves and the turn, then the panel.
        {"HalfChallenge", HalfChallengeTemplate, 1.0f + 1.0f + 0.1f + 1.0f + 1.3f},
        // The knife's fall, the slices moving aside, a second of counting, then the panel.
        {"CutBread", CutBreadTemplate, 0.6f + 1.0f + 1.0f + 1.3f},
    };
    return games;
}

// Both games run the same tests through HalfChallenge, the type under which the bread level is
// found too. What differs between them is kept in HalfCase or tested separately at the end.
class SawInHalf : public SweepDriver, public ::testing::WithParamInterface<HalfCase> {
  protected:
    void SetUp() override {
        SweepDriver::SetUp();
        BuildWith({GetParam().make()});
        PlayLadder(0);
        WaitAppeared();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use half()
        // without checking it.
        ASSERT_NE(half(), nullptr);
    }
    HalfChallenge* half() const {
        return level() ? level()->GetComponentInChildren<HalfChallenge>(true) : nullptr;
    }
    // Stops the sweep with the saw `dx` from the middle (and `dy` above its track) and taps.
    void CutAt(float dx, float dy = 0) {
        HalfChallenge* h = half();
        // The sweep has to stop first, or it would move the saw off the chosen x before the tap is
        // judged.
        GameTween::Kill(h->objMove.get());
        Vec3 p = h->objMove->position();
        h->objMove->SetPosition({h->posMatch->position().x + dx, p.y + dy, 0});
        PressPlayArea();
    }
    // The share the left piece must get for a cut at x.
    float ShareFor(float x) const {
        float left = half()->posWoodLeftLimit->position().x;
        float right = half()->posWoodRightLimit->position().x;
        // A linear share: with ends at -2 and 2, a cut at 0.5 gives 100 * 2.5 / 4 = 62.5. It is
        // not clamped, so a cut beyond the left end would come out negative.
        return 100 * (x - left) / (right - left);
    }
    // std::stof throws on text that does not start with a number, so call this once the count is
    // showing.
    float Number(const Ref<TextMesh>& t) const { return std::stof(t->text()); }
};
}  // namespace

TEST_P(SawInHalf, TheCutDecidesTheResultAndThePiecesCountUpToTheirShares) {
    struct Case {
        const char* what;
        float dxInTolerances;
        float dy;
        bool wins;
    };
    // Exactly one tolerance still wins, so the limit is inclusive. The 0.3 of height in that case
    // shows that only the horizontal distance counts.
    const Case cases[] = {{"at the middle", 0, 0, true},
                          {"on the tolerance's edge, higher up", 1.0f, 0.3f, true},
                          {"just beyond the edge", 1.05f, 0, false},
                          {"far off, left", -4.0f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs a fresh level, because a cut ends the one it is made in; half() is read
        // again for the same reason.
        PlayLadder(0);
        WaitAppeared();
        HalfChallenge* h = half();
        const float dx = c.dxInTolerances * h->distanceMatch;
        CutAt(dx, c.dy);
        EXPECT_TRUE(level()->isGameDone);
        EXPECT_EQ(h->isWin, c.wins);
        // A winning cut is made exactly at the middle.
        const float cutX = c.wins ? h->posMatch->position().x : h->posMatch->position().x + dx;
        // For the edge case this expects the middle's share although the saw stood a full
        // tolerance away, which proves the snap.
        EXPECT_NEAR(h->distance, ShareFor(cutX), 1e-3f);
        float start = Time::time();
        ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 8));
        EXPECT_NEAR(Time::time() - start, GetParam().panelAfter, 0.15f);
        EXPECT_EQ(Shown(complete()), c.wins);
        EXPECT_EQ(Shown(lose()), !c.wins);
        EXPECT_EQ(h->txtWoodLeft->text(), HalfChallenge::FormatShare(h->distance));
        // The right share is the remainder of the left one, not a measurement of its own.
        EXPECT_EQ(h->txtWoodRight->text(), HalfChallenge::FormatShare(100 - h->distance));
        EXPECT_FALSE(h->txtRequire->activeSelf());
    }
}

TEST_P(SawInHalf, TheSharesCountForOneSecondAndEndOnTwoDecimals) {
    HalfChallenge* h = half();
    // Three tolerances to the right is a miss, so the cut is not snapped and the target stays
    // above zero, as the bounds below need.
    CutAt(3 * h->distanceMatch);
    ASSERT_TRUE(eng().StepUntil([&] { return h->txtWoodLeft->gameObject()->activeSelf(); }, 4));
    Seconds(0.5f);
    const float target = h->distance;
    // Halfway through the count the number may be 30% to 70% of its target: for a share of 60,
    // between 18 and 42.
    EXPECT_GT(Number(h->txtWoodLeft), 0.3f * target);
    EXPECT_LT(Number(h->txtWoodLeft), 0.7f * target);
    // Together with the first wait this makes 1.05 s, just past the end of the count.
    Seconds(0.55f);
    EXPECT_EQ(h->txtWoodLeft->text(), HalfChallenge::FormatShare(target));
    EXPECT_EQ(h->txtWoodRight->text(), HalfChallenge::FormatShare(100 - target));
}

TEST_P(SawInHalf, TapsOverTheInterfaceOrWhilePausedDoNotCut) {
    HalfChallenge* h = half();
    TapInterface();
    Frames(2);
    EXPECT_FALSE(level()->isGameDone);
    GlobalConfig::Ins()->isPauseGame = true;
    PressPlayArea();
    Frames(2);
    EXPECT_FALSE(level()->isGameDone);
    EXPECT_TRUE(h->hint->activeSelf());
    GlobalConfig::Ins()->isPauseGame = false;
    // The same press now cuts, so it was the pause that held the earlier one back and not a badly
    // aimed tap.
    PressPlayArea();
    EXPECT_TRUE(level()->isGameDone);
}

TEST_P(SawInHalf, TheTimeRunningOutLosesWithoutACut) {
    lm()->SetTimeGame(1);
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(lose()); }, 4));
    EXPECT_FALSE(Shown(complete()));
    EXPECT_FALSE(half()->txtWoodLeft->gameObject()->activeSelf());
}

TEST_P(SawInHalf, APlankWhoseEndsMeetGivesNoShareInsteadOfNotANumber) {
    // Declared before the cut, which is what logs the error.
    ExpectError(::testing::HasSubstr("the plank's ends are at one point"));

    HalfChallenge* h = half();
    // With both ends at one point the share's divisor is zero. The middle mark stays where it was,
    // so the cut itself still goes through.
    h->posWoodRightLimit->SetPosition(h->posWoodLeftLimit->position());
    CutAt(0);
    EXPECT_TRUE(Log::Contains("ends are at one point"));
    EXPECT_EQ(h->distance, 0);
    ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 8));
    // The left share falls back to 0, which leaves 100 for the right piece.
    EXPECT_EQ(h->txtWoodRight->text(), "100.00");
}

INSTANTIATE_TEST_SUITE_P(Games, SawInHalf, ::testing::ValuesIn(HalfGames()),
                         [](const auto& p) { return p.param.name; });

TEST_F(SweepDriver, TheSawLaysThePiecesOutAndTheKnifeMovesEachSliceOneStep) {
    BuildWith({HalfChallengeTemplate()});
    PlayLadder(0);
    WaitAppeared();
    auto* saw = level()->GetComponentInChildren<HalfChallenge>(true);
    GameTween::Kill(saw->objMove.get());
    // Off the middle on purpose: the pieces must reach their sorting marks wherever the cut was
    // made, and either panel ends the wait.
    saw->objMove->SetPosition({0.9f, saw->objMove->position().y, 0});
    PressPlayArea();
    ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 8));
    EXPECT_NEAR(Vec3::Distance(saw->posWoodLeft->position(), saw->posSortleft->position()), 0,
                1e-3f);
    EXPECT_NEAR(Vec3::Distance(saw->posWoodRight->position(), saw->posSortRight->position()), 0,
                1e-3f);

    BuildWith({CutBreadTemplate()});
    PlayLadder(0);
    WaitAppeared();
    auto* bread = level()->GetComponentInChildren<CutBread>(true);
    GameTween::Kill(bread->objMove.get());
    // The knife is put on the middle because the wait below accepts only the win panel.
    bread->objMove->SetPosition({bread->posMatch->position().x, bread->objMove->position().y, 0});
    PressPlayArea();
    // Read right after the tap as the reference for both slices: from a cut at 0 they must end at
    // -1 and 1.
    const float cutX = bread->handSaw->position().x;
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(complete()); }, 8));
    EXPECT_NEAR(bread->posWoodLeft->position().x, cutX - 1, 1e-3f);
    EXPECT_NEAR(bread->posWoodRight->position().x, cutX + 1, 1e-3f);
    // The knife fades after the win, which kills every tween running before it.
    EXPECT_NEAR(bread->knift->color().a, 0, 1e-3f);
}
