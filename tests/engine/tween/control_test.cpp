// Kill, complete, pause, time scale, destroyed targets and callbacks that change the tween set.
#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

using TweenControl = TweenTest;

// Steps a running engine and checks what is left after tweens are killed, completed, paused,
// slowed or lose their target. Tests start tweens on transforms or plain values, advance with
// Step, then compare positions and callback counts. One step is 0.125 s, as a linear one-second
// move from 0 to 10 stands at 2.5 after two. Many cases change the tween set from inside a
// callback, where the update is still walking it. The last group picks its own frame times to
// check that a tween ends on the exact frame it is due.
TEST_F(TweenControl, KillAllWithoutCompleteRunsNoCompletionAndLeavesObjectsWhereTheyStopped) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    int completes = 0, kills = 0;
    TweenMoveX(a, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    TweenScale(b, 3.0f, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Tween call = GameTween::DelayedCall(0.5f, [&] { ++completes; });
    Step(2);
    // The delayed call counts as a tween, hence 3, but it has no OnKill, hence 2 kills below.
    EXPECT_EQ(GameTween::KillAll(), 3);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 2);
    EXPECT_NEAR(a->position().x, 2.5f, 1e-5f);
    EXPECT_FALSE(call.IsActive());
    // Runs past the point where every one of them would have ended, so a tween that was merely
    // paused would show itself.
    Step(8);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(a->position().x, 2.5f, 1e-5f);
    EXPECT_EQ(GameTween::TotalActiveTweens(), 0);
}

TEST_F(TweenControl, KillAllWithCompleteJumpsToTheEndAndRunsCompletion) {
    Transform* a = Make("A");
    std::vector<std::string> order;
    TweenMoveX(a, 10, 1)
        .OnUpdate([&] { order.push_back("update"); })
        .OnStepComplete([&] { order.push_back("step"); })
        .OnComplete([&] { order.push_back("complete"); })
        .OnKill([&] { order.push_back("kill"); });
    int called = 0;
    GameTween::DelayedCall(5, [&] { ++called; });
    GameTween::KillAll(true);  // before it ever started: it starts, then ends
    EXPECT_EQ(a->position().x, 10);
    EXPECT_EQ(called, 1);
    // Although no step has run, the forced end goes through each callback once, with kill last.
    EXPECT_EQ(order, (std::vector<std::string>{"update", "step", "complete", "kill"}));
}

TEST_F(TweenControl, KillByTargetLeavesOtherTargetsRunning) {
    GameObject* go = GameObject::Create("Button");
    Transform* t = go->transform();
    Transform* other = Make("Other");
    float alpha = 1;
    TweenMoveX(t, 10, 1).SetEase(Ease::Linear);
    TweenScale(t, 2.0f, 1);
    // A fade keyed on the object itself is a different target from its transform's moves.
    GameTween::To(
        go, [&] { return alpha; }, [&](float v) { alpha = v; }, 0, 1)
        .SetEase(Ease::Linear);
    TweenMoveX(other, 10, 1).SetEase(Ease::Linear);
    Step(2);
    // Only the move and the scale are keyed on the transform; the fade is keyed on the object and
    // keeps going.
    EXPECT_EQ(GameTween::Kill(t), 2);
    EXPECT_FALSE(GameTween::IsTweening(t));
    EXPECT_TRUE(GameTween::IsTweening(go));
    // Four steps make 0.5 s in all: the surviving move reaches 5 and the fade 0.5, while t stays
    // at 2.5 from the time of the kill.
    Step(2);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-5f);
    EXPECT_NEAR(other->position().x, 5, 1e-5f);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
}

TEST_F(TweenControl, KillByIdAndReKeyedTarget) {
    Transform* t = Make();
    GameObject* owner = GameObject::Create("Owner");
    TweenMoveX(t, 1, 1).SetId("sweep");
    TweenMoveY(t, 1, 1).SetId(7);
    TweenScale(t, 2.0f, 1).SetTarget(owner);
    EXPECT_EQ(GameTween::Kill("sweep"), 1);
    EXPECT_EQ(GameTween::Kill(7), 1);
    // Nothing is left under t: two tweens went by id, and SetTarget moved the third to owner
    // instead of adding a second key.
    EXPECT_EQ(GameTween::Kill(t), 0);
    EXPECT_EQ(GameTween::Kill(owner), 1);
}

TEST_F(TweenControl, PauseAllHoldsEveryTweenUntilPlayAll) {
    Transform* t = Make();
    Tween tw = TweenMoveX(t, 10, 1).SetEase(Ease::Linear);
    Step(2);
    EXPECT_EQ(GameTween::PauseAll(), 1);
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_TRUE(tw.IsActive());
    // Paused time is not made up later: two steps before and two after the pause give 0.25 s +
    // 0.25 s, so x ends at 5.
    Step(4);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-5f);
    GameTween::PlayAll();
    Step(2);
    EXPECT_NEAR(t->position().x, 5, 1e-5f);
}

TEST_F(TweenControl, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Transform* game = Make("Game");
    Transform* popup = Make("Popup");
    int called = 0;
    TweenMoveX(game, 10, 1).SetEase(Ease::Linear);
    TweenMoveX(popup, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    // The final false ties the call to scaled time, so it freezes along with the game tween.
    GameTween::DelayedCall(
        0.5f, [&] { ++called; }, false);
    Time::SetTimeScale(0);
    Step(4);
    EXPECT_EQ(game->position().x, 0);
    EXPECT_NEAR(popup->position().x, 5, 1e-5f);
    EXPECT_EQ(called, 0);
    // At half scale a step is worth 0.0625 s. Four steps give 0.25 s and x = 2.5; eight give 0.5
    // s, x = 5, and the delayed call comes due.
    Time::SetTimeScale(0.5f);
    Step(4);
    EXPECT_NEAR(game->position().x, 2.5f, 1e-5f);
    EXPECT_EQ(called, 0);
    Step(4);
    EXPECT_NEAR(game->position().x, 5, 1e-5f);
    EXPECT_EQ(called, 1);
}

TEST_F(TweenControl, DestroyedTargetDiesSilently) {
    GameObject* go = GameObject::Create("Mover");
    int callbacks = 0;
    Tween tw = TweenMoveX(go->transform(), 10, 1)
                   .OnUpdate([&] { ++callbacks; })
                   .OnComplete([&] { ++callbacks; })
                   .OnKill([&] { ++callbacks; });
    float alpha = 1;
    GameTween::To(
        go, [&] { return alpha; }, [&](float v) { alpha = v; }, 0, 1)
        .OnKill([&] { ++callbacks; });
    Step(1);
    // Drops the updates counted so far, leaving only what happens from the destroy request
    // onwards.
    callbacks = 0;
    Destroy(go);
    Step(1);                  // destroyed at the end of this frame
    EXPECT_EQ(callbacks, 1);  // its last update, while it still existed
    EXPECT_FALSE(tw.IsActive());
    // Killing or completing before the next update runs nothing either.
    EXPECT_EQ(GameTween::KillAll(true), 0);
    EXPECT_EQ(callbacks, 1);
    // Taken after the object has gone, so that any later write by the fade's setter would show as
    // a difference.
    float lastAlpha = alpha;
    Step(8);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(alpha, lastAlpha);
    EXPECT_EQ(GameTween::TotalActiveTweens(), 0);
}

struct Fader : Component {
    float alpha = 1;
};

TEST_F(TweenControl, GenericTweenOnAComponentStopsWhenItGoesEvenIfReKeyed) {
    // A fade helper keys its tween on the object but writes to the component.
    GameObject* go = GameObject::Create("Sprite");
    auto* f = go->AddComponent<Fader>();
    int writes = 0;
    // The tween first gets the component as its target, and SetTarget then changes the key to the
    // object. Its lifetime must still follow the component, because both lambdas hold a raw
    // pointer to it.
    Tween tw = GameTween::To(
                   f, [f] { return f->alpha; },
                   [f, &writes](float a) {
                       f->alpha = a;
                       ++writes;
                   },
                   0, 1)
                   .SetTarget(go);
    Step(1);
    EXPECT_EQ(writes, 1);
    // The object stays alive here. If the tween only watched its new key, the next update would
    // write through a dangling f.
    DestroyImmediate(f);
    Step(4);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(GameTween::Kill(go), 0);
}

TEST_F(TweenControl, ImmediatelyDestroyedTargetIsNotWrittenAgain) {
    GameObject* go = GameObject::Create("Mover");
    int completes = 0;
    // Comes due on the second step, halfway through the 0.5 s move, so the target vanishes during
    // an update and not between two. Four steps would have been enough for the move to complete.
    GameTween::DelayedCall(
        0.25f, [&] { DestroyImmediate(go); }, false);
    Tween tw = TweenMoveX(go->transform(), 10, 0.5f).OnComplete([&] { ++completes; });
    Step(4);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenControl, ZeroLengthTweenCompletesOnTheNextUpdate) {
    Transform* t = Make();
    int completes = 0;
    TweenMove(t, {3, 4, 0}, 0).OnComplete([&] { ++completes; });
    // Even with zero duration nothing is applied at creation, so callbacks can still be attached
    // before it ends.
    EXPECT_EQ(t->position().x, 0);
    EXPECT_EQ(completes, 0);
    Step(1);
    EXPECT_EQ(t->position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenControl, TweensMadeDuringAnUpdateStartOnTheNextOne) {
    Transform* t = Make();
    Transform* u = Make("U");
    int secondDone = 0;
    TweenMoveX(t, 1, 0.25f).OnComplete([&] {
        // A zero-length tween is the strictest probe: if it joined the update already under way,
        // it would finish at once and secondDone would be 1 too early.
        TweenMoveX(u, 1, 0).OnComplete([&] { ++secondDone; });
        TweenMoveY(u, 1, 0.5f).SetEase(Ease::Linear);
    });
    Step(2);  // the first completes; the new ones wait
    EXPECT_EQ(secondDone, 0);
    EXPECT_EQ(u->position(), (Vec3{0, 0, 0}));
    Step(1);
    EXPECT_EQ(secondDone, 1);
    // One step out of 0.5 s is 0.125 / 0.5 = 0.25, so the tween did not inherit time from the
    // update it was made in.
    EXPECT_NEAR(u->position().y, 0.25f, 1e-5f);
}

TEST_F(TweenControl, CallbackThatKillsAllDuringTheUpdateIsSafe) {
    std::vector<Transform*> ts;
    for (int i = 0; i < 6; ++i)
        ts.push_back(Make());
    int completes = 0, kills = 0;
    // Tween 2 lasts 0.25 s and completes on the second step, while the others are still in flight.
    // The lambda copies i because it runs long after the loop variable has changed.
    for (int i = 0; i < 6; ++i)
        TweenMoveX(ts[i], 1, i == 2 ? 0.25f : 1.0f)
            .OnComplete([&, i] {
                ++completes;
                if (i == 2) {
                    GameTween::KillAll();
                    // A tween made right after the kill-all survives it.
                    TweenMoveY(ts[0], 1, 0.25f).SetEase(Ease::Linear);
                }
            })
            .OnKill([&] {
                ++kills;
                GameTween::KillAll();  // re-entrant kill-all from a kill callback
            });
    Step(2);
    EXPECT_EQ(completes, 1);
    // Six kills for six tweens: the nested KillAll calls must neither run a kill callback twice
    // nor skip one.
    EXPECT_EQ(kills, 6);
    Step(2);
    EXPECT_NEAR(ts[0]->position().y, 1, 1e-5f);
    EXPECT_LT(ts[5]->position().x, 0.5f);
    Step(8);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenControl, CallbacksMayKillOrReplaceTheirOwnTween) {
    Transform* t = Make();
    int updates = 0;
    // Declared before the tween exists so that the lambda can refer to the handle; by the first
    // update it has been assigned.
    Tween tw;
    tw = TweenMoveX(t, 10, 1).OnUpdate([&] {
        if (++updates == 2) tw.Kill();
    });
    Tween other = TweenMoveY(t, 1, 1);
    // The running callback overwrites the slot it was called from, so it has to stay alive until
    // it returns.
    other.OnStart([&] { other.OnStart([] {}); });  // a callback that replaces itself
    Step(5);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenControl, DeadHandlesAreHarmless) {
    Transform* t = Make();
    Tween tw = TweenMoveX(t, 1, 0.125f);
    Step(1);
    EXPECT_FALSE(tw.IsActive());
    // Calls on an ended tween are ignored, including the callback registration: FAIL would fire if
    // Kill(true) or Complete below still reached it.
    tw.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] { FAIL(); });
    tw.Kill(true);
    tw.Complete();
    tw.Pause();
    EXPECT_EQ(tw.Elapsed(), 0);
    // A default handle that was not bound to any tween follows the same rule as an expired one.
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenControl, DomainStartsEmptyInEveryNewEngine) {
    Transform* t = Make();
    Tween tw = TweenMoveX(t, 1, 10);
    EXPECT_TRUE(tw.IsActive());
    RestartEngine();
    // The old handle outlives the engine it came from and must read as inactive, not point at
    // something in the new one.
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(GameTween::TotalActiveTweens(), 0);
    EXPECT_EQ(GameTween::KillAll(), 0);
}

}  // namespace

namespace {

struct DueCase {
    float dt;
    float duration;
    int frames;
};

// Built on the plain engine fixture because each case passes its own frame time to the engine.
class TweenControlDue : public testing_support::EngineTest,
                        public ::testing::WithParamInterface<DueCase> {};

// Adding a float dt repeatedly can land just short of the duration, such as 0.02 fifteen times for
// 0.3, which would push completion to the next frame. Stopping one frame early and then stepping
// once pins the end from both sides.
TEST_P(TweenControlDue, RoundDurationsCompleteOnTheFrameTheyAreDue) {
    const DueCase& c = GetParam();
    int done = 0, delayedDone = 0;
    Transform* t = GameObject::Create("T")->transform();
    TweenMoveX(t, 1, c.duration).OnComplete([&] { ++done; });
    // The delay equals the duration, so this one is due after twice as many frames, 30 in the
    // first case.
    TweenMoveY(t, 1, c.duration).SetDelay(c.duration).OnComplete([&] { ++delayedDone; });
    eng().StepFrames(c.frames - 1, c.dt);
    EXPECT_EQ(done, 0);
    eng().Step(c.dt);
    EXPECT_EQ(done, 1);
    eng().StepFrames(c.frames - 1, c.dt);
    EXPECT_EQ(delayedDone, 0);
    eng().Step(c.dt);
    EXPECT_EQ(delayedDone, 1);
}

// Test names are made from the frame count alone, so a new case needs a count not already in use,
// or the names clash.
INSTANTIATE_TEST_SUITE_P(Steps, TweenControlDue,
                         ::testing::Values(DueCase{0.02f, 0.3f, 15}, DueCase{1.0f / 60, 0.3f, 18},
                                           DueCase{1.0f / 60, 1.0f, 60}, DueCase{0.1f, 0.7f, 7}),
                         [](const auto& i) { return "Frames" + std::to_string(i.param.frames); });

}  // namespace
