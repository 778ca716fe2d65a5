// The tap-timing base on a bare template: the sweep's legs and speeds, the gate, the test, the
// snap, the hand-over to the member's ending, and the guards for broken templates.
#include <cmath>

#include "bare_loop.h"
#include "engine/tween/game_tween.h"
#include "sweep_driver.h"

using testing_support::ExpectError;

using namespace engine;

namespace {
// Every test starts a fresh bare level, usually with its step list, speeds or marks altered
// through the spec, and reads the result from the recording loop.
class TapTimingMoveLoop : public SweepDriver {
  protected:
    // Returns while the curtain is still up, so that tests can watch the first leg. Those that tap
    // have to call WaitAppeared first.
    void Play(BareSpec s) {
        BuildWith({Bare(s)});
        PlayLadder(0);
    }
    RecordingLoop* rec() const { return GameAs<RecordingLoop>(); }
    float X() const { return rec()->transform()->position().x; }
    // Game seconds until the swept object reaches x (within a hair).
    float SecondsToReach(float x, float maxSeconds = 5) {
        // Only works for an x where the object stops or turns. In between, one frame carries it
        // much further than 0.001 and the poll could step over the point. A result of -1 means it
        // was not reached in time and fails the caller's comparison.
        float start = Time::time();
        if (!eng().StepUntil([&] { return std::abs(X() - x) < 1e-3f; }, maxSeconds)) return -1;
        return Time::time() - start;
    }
};
}  // namespace

TEST_F(TapTimingMoveLoop, LegsTakeTheirShareOfAFullLegAndTheFirstUsesTheOldSpeed) {
    struct Case {
        const char* what;
        TypePos side;
        float firstEnd, firstSeconds, secondEnd;
    } cases[] = {
        // From x = 1 the left mark is 3/4 of the sweep away: 3/4 of the designer's 2 s.
        {"left start", TypePos::Left, -2, 1.5f, 2},
        {"middle starts like left", TypePos::Middle, -2, 1.5f, 2},
        // The right mark is 1/4 away: 0.5 s.
        {"right start", TypePos::Right, 2, 0.5f, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BareSpec s;
        s.steps = {{TypeDifficulty::Level1, c.side, 1.0f}};
        Play(s);
        Frames(1);  // the controller's first frame starts the sweep
        EXPECT_NEAR(SecondsToReach(c.firstEnd), c.firstSeconds, 0.05f);
        // Starting the sweep replaces the designer's 2 s with the step's 1 s, but the first leg
        // was already timed with the old value.
        EXPECT_FLOAT_EQ(rec()->speedLoopVertical, 1.0f);
        // Every later leg is a full one at the step's speed.
        EXPECT_NEAR(SecondsToReach(c.secondEnd), 1.0f, 0.05f);
        EXPECT_NEAR(SecondsToReach(c.firstEnd), 1.0f, 0.05f);
    }
}

TEST_F(TapTimingMoveLoop,
       ADesignerSpeedOfZeroPutsTheObjectAtTheStartSideThenSweepsAtTheStepsSpeed) {
    BareSpec s;
    s.designerSpeed = 0;
    Play(s);
    // Three quarters of zero seconds is still zero, so the object jumps to the left mark at -2 and
    // the next leg is already a full one at the step's speed.
    Frames(1);  // the first frame: the sweep starts and its first leg ends at once
    EXPECT_FLOAT_EQ(X(), -2.0f);
    EXPECT_NEAR(SecondsToReach(2), 1.0f, 0.05f);
}

TEST_F(TapTimingMoveLoop, TheTestWinsWithinTheRadiusInThePlaneAndHandsTheResultToTheMember) {
    ExpectError(MoveLoop::kWinLog);
    ExpectError(MoveLoop::kLoseLog);
    // The third case is 0.06 off in x and 0.09 off in y. Each is below the radius of 0.1, but
    // together they make about 0.108, so a test of the axes one by one would wrongly win.
    struct Case {
        const char* what;
        Vec3 at;  // where the swept object stands at the tap
        float radius;
        bool win;
    } cases[] = {
        {"on the target", {0.5f, 0, 0}, 0.1f, true},
        {"z is ignored", {0.5f, 0, 3}, 0.1f, true},
        {"in the plane: x and y together", {0.56f, 0.09f, 0}, 0.1f, false},
        {"well off", {1.5f, 0, 0}, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play({});
        WaitAppeared();
        // Stops the sweep, which would otherwise move the object off the chosen spot before the
        // tap is judged.
        GameTween::KillAll(false);
        rec()->transform()->SetPosition(c.at);
        rec()->distanceMatch = c.radius;
        TapPlayArea();
        ASSERT_EQ(rec()->calls.size(), 1u);
        EXPECT_EQ(rec()->calls[0].targetType, c.win);
        // 0.7 is the drop speed set in Bare, not the speed of the sweep.
        EXPECT_FLOAT_EQ(rec()->calls[0].speed, 0.7f);
        EXPECT_TRUE(rec()->calls[0].gameDone);
        EXPECT_EQ(rec()->isWin, c.win);
        EXPECT_TRUE(level()->isGameDone);
        EXPECT_FALSE(rec()->hintObj->activeSelf());
        EXPECT_TRUE(Log::Contains(c.win ? MoveLoop::kWinLog : MoveLoop::kLoseLog));
    }
}

TEST_F(TapTimingMoveLoop, ADistanceEqualToTheRadiusWins) {
    ExpectError(MoveLoop::kWinLog);
    Play({});
    WaitAppeared();
    GameTween::KillAll(false);
    rec()->transform()->SetPosition({0.5f + 0.1f, 0, 0});
    // The radius is taken from the measured distance, since 0.5 + 0.1 - 0.5 need not give exactly
    // 0.1 in floats. This makes the two values equal and tests the edge itself.
    rec()->distanceMatch = rec()->CheckDistance();
    TapPlayArea();
    EXPECT_TRUE(rec()->isWin);
}

TEST_F(TapTimingMoveLoop, AWinSnapsAlongTheAxisTheCheckNamesAndZeroesZ) {
    ExpectError(MoveLoop::kWinLog);
    struct Case {
        TypeRangeCheck axis;
        Vec3 expected;
    } cases[] = {
        {TypeRangeCheck::CheckY, {0.5f, 0.04f, 0}},   // moves horizontally onto the target's x
        {TypeRangeCheck::CheckX, {0.55f, 0.02f, 0}},  // moves vertically onto the target's y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.axis));
        BareSpec s;
        s.axis = c.axis;
        s.target = {0.5f, 0.02f, 0};
        Play(s);
        WaitAppeared();
        GameTween::KillAll(false);
        // The object stands 0.05 off in x and 0.02 off in y, about 0.054 in all. With CheckY only
        // x is corrected and y stays at 0.04; with CheckX it is the other way round.
        rec()->transform()->SetPosition({0.55f, 0.04f, 0.7f});
        TapPlayArea();
        ASSERT_TRUE(rec()->isWin);
        Vec3 p = rec()->transform()->position();
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, 0);
        // The stored distance is the one left after the snap: 0.02 with CheckY and 0.05 with
        // CheckX, not the 0.054 that was judged.
        EXPECT_FLOAT_EQ(rec()->distanceChecked, rec()->CheckDistance());
    }
}

TEST_F(TapTimingMoveLoop, TheTapKillsEveryTweenAndASecondTapIsNotCounted) {
    ExpectError(MoveLoop::kLoseLog);
    Play({});
    WaitAppeared();
    // A tween on an object the loop knows nothing about shows that the tap stops all tweens, not
    // just the sweep.
    auto* deco = GameObject::Create("Decoration");
    Tween spin = TweenRotate(deco->transform(), {0, 0, 180}, 5);
    ASSERT_TRUE(GameTween::IsTweening(rec()->transform()));
    TapPlayArea();
    EXPECT_FALSE(spin.IsActive());
    EXPECT_FALSE(GameTween::IsTweening(rec()->transform()));
    float x = X();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(), x);
    TapPlayArea();
    EXPECT_EQ(rec()->calls.size(), 1u);
}

TEST_F(TapTimingMoveLoop, TheGateIgnoresTapsOverTheInterfaceBeforeTheCurtainAndWhileLeaving) {
    Play({});
    Frames(2);
    TapPlayArea();  // the curtain is still up
    EXPECT_TRUE(rec()->calls.empty());
    WaitAppeared();
    TapInterface();
    EXPECT_TRUE(rec()->calls.empty());
    EXPECT_FALSE(level()->isGameDone);
    // A tap that is turned away must not stop the sweep either.
    EXPECT_TRUE(GameTween::IsTweening(rec()->transform()));
    // Leaving: the controller's own tweens stop, others go on, taps do nothing.
    auto* deco = GameObject::Create("Decoration");
    Tween other = TweenMoveY(deco->transform(), 3, 5);
    // Leaving is a gentler stop than a tap: only the loop's own tweens end, so the decoration goes
    // on moving.
    GlobalConfig::Ins()->isOutingGame = true;
    Frames(1);
    EXPECT_FALSE(GameTween::IsTweening(rec()->transform()));
    EXPECT_TRUE(other.IsActive());
    TapPlayArea();
    EXPECT_TRUE(rec()->calls.empty());
    // The flag sits in a shared config object, so it is put back for whatever runs next.
    GlobalConfig::Ins()->isOutingGame = false;
}

TEST_F(TapTimingMoveLoop, WhenTheTimeRunsOutTheLossTintComesOnceAfterAFifthOfASecond) {
    Play({});
    WaitAppeared();
    lm()->SetTimeGame(1);
    ASSERT_TRUE(eng().StepUntil([this] { return level()->isOverTime; }, 3));
    // At 0.15 s the time-out has been noticed but the tint is still pending; by 0.25 s it has
    // come. The further 2 s would reveal a repeat on later frames.
    Seconds(0.15f);
    EXPECT_TRUE(rec()->isCallOverTime);
    EXPECT_EQ(rec()->tints, 0);
    Seconds(0.1f);
    EXPECT_EQ(rec()->tints, 1);
    Seconds(2.0f);
    EXPECT_EQ(rec()->tints, 1);
    // A time-out does not go through MoveTarget, so the member's ending is not run.
    EXPECT_TRUE(rec()->calls.empty());
    EXPECT_TRUE(Shown(lose()));
}

TEST_F(TapTimingMoveLoop, AnEmptyStepListSweepsFromTheLeftAtTheTemplatesSpeed) {
    ExpectError(
        "MoveLoop Mover: no step 0 in the level's step list; sweeping from the left at 2 s");
    ExpectError(MoveLoop::kLoseLog);
    BareSpec s;
    s.steps.clear();
    Play(s);
    Frames(1);
    EXPECT_TRUE(Log::Contains("no step 0"));
    // With no step to read, the designer's 2 s stays in force: the first leg takes 3/4 of it, 1.5
    // s, and the next one the full 2 s.
    EXPECT_FLOAT_EQ(rec()->speedLoopVertical, 2.0f);
    EXPECT_NEAR(SecondsToReach(-2), 1.5f, 0.05f);
    EXPECT_NEAR(SecondsToReach(2), 2.0f, 0.05f);
    WaitAppeared();
    TapPlayArea();
    EXPECT_EQ(rec()->calls.size(), 1u);
}

TEST_F(TapTimingMoveLoop, BoundariesAtOnePointLeaveTheObjectThereWithoutBreakingTheLevel) {
    ExpectError("MoveLoop Mover: the sweep's boundaries are at one point");
    ExpectError(MoveLoop::kWinLog);
    BareSpec s;
    // A sweep of no length has no share to work out for the first leg, as that would divide zero
    // by zero. The target is put at the same point so the tap can still win.
    s.left = s.right = {-1, 0, 0};
    s.target = {-1, 0, 0};
    Play(s);
    Frames(3);
    EXPECT_TRUE(Log::Contains("at one point"));
    EXPECT_FLOAT_EQ(X(), -1.0f);
    WaitAppeared();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(), -1.0f);
    EXPECT_EQ(Log::Count("at one point"), 1) << "told once, not on every leg";
    // A result that is not a number would spread into the position, so the coordinate that does
    // not move is checked as well.
    EXPECT_TRUE(std::isfinite(rec()->transform()->position().y));
    TapPlayArea();
    ASSERT_EQ(rec()->calls.size(), 1u);
    EXPECT_TRUE(rec()->isWin);
}
