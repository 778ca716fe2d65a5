// The burger and the spin played headless: drops inside and outside the bun, quick taps, taps
// after the last topping; stops on, near and off the target angle, and the spin's time-out.
#include "engine/tween/game_tween.h"
#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/own_sweep/perfect_burger.h"
#include "minigames/own_sweep/shape_rotate.h"
#include "minigames/tap_timing/sweep_driver.h"

using namespace engine;
using testing_support::ExpectError;

namespace {
// Both helpers take the motion away from the game before they place the object, so the tap is
// judged at a position the test knows rather than at wherever the mover had got to.
class StopTheMover : public SweepDriver {
  protected:
    // The tray's own tween has to die first, since a live one would write its next position over
    // the one set here. The height is kept, so only x decides the drop.
    void TrayAt(PerfectBurger* b, float x) {
        GameTween::Kill(b->tileMove.get());
        Vec3 p = b->tileMove->position();
        b->tileMove->SetPosition({x, p.y, 0});
    }
    // The animator is switched off and a frame is run before the angle is set, so the animation
    // cannot turn the shape away from z before the tap reads it.
    void SpinTo(ShapeRotate* s, float z) {
        s->animator->SetEnabled(false);
        Frames(1);
        s->targetCheck->SetEulerAngles({0, 0, z});
        PressPlayArea();
    }
};
}  // namespace

TEST_F(StopTheMover, EachToppingLandsInsideTheBunOrTheBurgerIsLost) {
    struct Case {
        const char* what;
        float xs[4];
        bool wins;
        int dropped;
    };
    // The edge case uses both signs, so the bun is tested on its left and its right; 0.35 still
    // lands inside and 0.5 does not.
    const Case cases[] = {{"all centred", {0, 0, 0, 0}, true, 4},
                          {"on the edges", {0.35f, -0.35f, 0.3f, -0.2f}, true, 4},
                          {"the third one out", {0, 0.1f, 0.5f, 0}, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = PlayAlone<PerfectBurger>(PerfectBurgerTemplate);
        float lastTap = 0;
        // The loop ends as soon as the level is decided, so in the losing case the fourth x is not
        // dropped and lastTap stays the time of the miss.
        for (int i = 0; i < 4 && !level()->isGameDone; ++i) {
            TrayAt(b, c.xs[i]);
            PressPlayArea();
            lastTap = Time::time();
            Seconds(0.6f);
        }
        // toppingCur is an index, not a count: after four good drops it rests on 3, and a miss
        // with the third topping leaves it on 2.
        EXPECT_EQ(b->toppingCur, c.wins ? 3 : c.dropped);
        ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 3));
        EXPECT_EQ(Shown(complete()), c.wins);
        EXPECT_EQ(Shown(lose()), !c.wins);
        // The win comes 1 s after the last topping has landed; the loss 1.3 s after the tap.
        EXPECT_NEAR(Time::time() - lastTap, c.wins ? b->timeDrop + 1 : 1.3f, 0.12f);
        EXPECT_EQ(b->hideObj->activeSelf(), !c.wins);
    }
}

TEST_F(StopTheMover, QuickTapsDropFromWhereTheTrayIsAndTapsAfterTheLastDropNothing) {
    auto* b = PlayAlone<PerfectBurger>(PerfectBurgerTemplate);
    TrayAt(b, 0.1f);
    PressPlayArea();
    TrayAt(b, -0.2f);
    PressPlayArea();  // before the first has landed
    // Each topping takes the tray's x at its own tap. Moving the tray to -0.2 for the second must
    // not drag the first away from 0.1, although that one is still falling.
    EXPECT_NEAR(b->listTopping[1]->transform()->position().x, -0.2f, 1e-4f);
    EXPECT_NEAR(b->listTopping[0]->transform()->position().x, 0.1f, 1e-4f);
    for (int i = 0; i < 2; ++i) {
        TrayAt(b, 0);
        PressPlayArea();
    }
    const float lastTap = Time::time();
    Vec3 lastAt = b->listTopping[3]->transform()->position();
    // Taps after the last topping: nothing more drops and the win is not put off.
    Seconds(0.2f);
    // The tray goes to 1.5, well outside the bun, so a drop wrongly started by the next taps would
    // show as a changed x or as a lost burger.
    TrayAt(b, 1.5f);
    // Counted after TrayAt has killed the tray's tween. The later check is "at most" and not
    // "equal", because tweens that are already running may end during the wait.
    const int running = GameTween::TotalActiveTweens();
    PressPlayArea();
    Seconds(0.2f);
    PressPlayArea();
    EXPECT_NEAR(b->listTopping[3]->transform()->position().x, lastAt.x, 1e-4f);
    EXPECT_EQ(b->toppingCur, 3);
    // No new fall was started.
    EXPECT_LE(GameTween::TotalActiveTweens(), running);
    ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 3));
    EXPECT_TRUE(Shown(complete()));
    // Timed from the fourth tap, so the two extra taps would fail this if they restarted the wait
    // before the win.
    EXPECT_NEAR(Time::time() - lastTap, b->timeDrop + 1, 0.12f);
}

TEST_F(StopTheMover, TheShapeMustStopWithinItsToleranceOfTheTarget) {
    struct Case {
        float z;
        bool wins;
    };
    // 357 is only 3 degrees from the target across the wrap and wins, while 347 is 13 degrees off
    // and loses. Together with 11.5 this puts the tolerance between 11.5 and 13 on both sides.
    for (Case c : {Case{0, true}, Case{357, true}, Case{11.5f, true}, Case{-11.5f, true},
                   Case{13, false}, Case{180, false}, Case{347, false}}) {
        SCOPED_TRACE(c.z);
        auto* s = PlayAlone<ShapeRotate>(ShapeRotateTemplate);
        SpinTo(s, c.z);
        EXPECT_TRUE(level()->isGameDone);
        EXPECT_FALSE(s->animator->enabled());
        ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 2));
        EXPECT_EQ(Shown(complete()), c.wins);
        // A win also snaps the shape onto the target, so a stop at 11.5 has to read 0 afterwards.
        if (c.wins) {
            EXPECT_NEAR(s->targetCheck->eulerAngles().z, 0, 1e-3f);
        }
    }
    // The difference is signed, first minus second, and wrapped to the shorter way round: 0 - 357
    // = -357 becomes 3, 350 - 10 = 340 becomes -20, and -30 - 700 = -730 becomes -10 after two
    // full turns.
    EXPECT_FLOAT_EQ(ShapeRotate::AngleOff(0, 357), 3);
    EXPECT_FLOAT_EQ(ShapeRotate::AngleOff(350, 10), -20);
    EXPECT_FLOAT_EQ(ShapeRotate::AngleOff(-30, 700), -10);
}

TEST_F(StopTheMover, TheTimeRunningOutStopsTheSpin) {
    auto* s = PlayAlone<ShapeRotate>(ShapeRotateTemplate);
    EXPECT_TRUE(s->animator->enabled());
    lm()->SetTimeGame(1);
    ASSERT_TRUE(eng().StepUntil([this] { return level()->isOverTime; }, 3));
    // One more frame lets the game react to the time-out flag before its animator is checked.
    Frames(1);
    EXPECT_FALSE(s->animator->enabled());
    float z = s->targetCheck->eulerAngles().z;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(s->targetCheck->eulerAngles().z, z);
}

TEST_F(StopTheMover, OneOfTheAlternativesIsShownAndATemplateWithoutACurrentOneIsLeftAlone) {
    ExpectError(::testing::HasSubstr("no current game or no alternatives"));

    auto* s = PlayAlone<ShapeRotate>(ShapeRotateTemplate);
    auto* pick = s->targetCheck->GetComponent<RandomGame>();
    int shown = 0;
    for (auto& g : pick->games)
        shown += g->activeSelf();
    EXPECT_EQ(shown, 1);
    // With exactly one alternative active, this pins gameCur to the one that is shown.
    EXPECT_TRUE(pick->gameCur->activeSelf());

    // The current game is cleared while the prefab is being built, so the component meets the gap
    // when the level starts and not halfway through play.
    BuildWith({MakePrefab("ShapeRotate", [](GameObject& root) {
        ShapeRotateTemplate()->Build(root);
        root.GetComponentInChildren<RandomGame>(true)->gameCur.reset();
    })});
    PlayLadder(0);
    WaitAppeared();
    EXPECT_TRUE(Log::Contains("no current game"));
    pick = level()->GetComponentInChildren<RandomGame>(true);
    // The component must report the gap without switching anything, so the first alternative is
    // still active.
    EXPECT_TRUE(pick->games[0]->activeSelf());
}
