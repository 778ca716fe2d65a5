// Sequences: item timing, callback order, loops, nesting, and changes made from callbacks.
#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// Records callbacks as "name@frame", so one vector comparison checks both their order and their
// timing. A frame is 0.125 s, so an item at time T is expected in frame T / 0.125.
class TweenSequence : public TweenTest {
  protected:
    // Steps one frame at a time, stamping each event with the frame it happened in.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before stepping because callbacks run inside Step; events of the first frame
            // are thus stamped @1.
            ++frame_;
            Step(1);
        }
    }
    // The frame is read when the callback fires, not when Mark is called. The callback holds this,
    // so it must not run after the fixture is gone.
    std::function<void()> Mark(std::string what) {
        return [this, what] { events_.push_back(what + "@" + std::to_string(frame_)); };
    }
    int frame_ = 0;
    std::vector<std::string> events_;
};

TEST_F(TweenSequence, AppendJoinInsertIntervalAndCallbacksHappenInTimelineOrder) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    Transform* c = Make("C");
    Sequence s = GameTween::Sequence();
    // On the timeline a runs 0 to 0.5 with b joined at 0, the interval lasts to 0.75, and the
    // scale runs 0.75 to 1.0. The inserted items sit at their own times, 0.25 and 0.375, and do
    // not move the point where the next Append goes.
    s.AppendCallback(Mark("start"))
        .Append(TweenMoveX(a, 1, 0.5f)
                    .SetEase(Ease::Linear)
                    .OnStart(Mark("a-start"))
                    .OnComplete(Mark("a-done")))
        .Join(TweenMoveY(b, 1, 0.25f).SetEase(Ease::Linear).OnComplete(Mark("b-done")))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("after-interval"))
        .Insert(0.25f, TweenMoveZ(c, 1, 0.25f).OnStart(Mark("c-start")))
        .InsertCallback(0.375f, Mark("mid"))
        .Append(TweenScale(a, 2.0f, 0.25f).OnComplete(Mark("scale-done")))
        .OnComplete(Mark("seq-done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Run(2);
    EXPECT_NEAR(a->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b->position().y, 1, 1e-5f);
    Run(6);
    // Events in the same frame keep a fixed order: b ends and c starts at 0.25 s, with the end
    // first. The sequence's own completion follows that of its last item.
    EXPECT_EQ(events_, (std::vector<std::string>{"start@1", "a-start@1", "b-done@2", "c-start@2",
                                                 "mid@3", "a-done@4", "after-interval@6",
                                                 "scale-done@8", "seq-done@8"}));
    EXPECT_EQ(a->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(c->position().z, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, ChainedMovesOnOneTargetTakeTheirStartWhenReached) {
    Transform* t = Make();
    Sequence s = GameTween::Sequence();
    s.Append(TweenMoveX(t, 2, 0.25f).SetEase(Ease::Linear))
        .Append(TweenMoveX(t, 1, 0.5f).SetRelative().SetEase(Ease::Linear));
    // The first move ends at 2 after two frames. The relative one reads its start then, so it runs
    // from 2 to 3; a start taken while building would be 0.
    Run(4);  // half-way through the relative move from 2
    EXPECT_NEAR(t->position().x, 2.5f, 1e-5f);
    Run(2);
    EXPECT_NEAR(t->position().x, 3, 1e-5f);
}

TEST_F(TweenSequence, PrependIntervalDelayAndChildDelayShiftTheTimeline) {
    Transform* t = Make();
    Sequence s = GameTween::Sequence();
    // The prepended interval moves the callback to 0.25 and the tween slot to 0.25 to 0.75, where
    // the child's delay fills the first half. The sequence's own delay adds 0.125 in front, giving
    // 0.375 s (frame 3) and 0.875 s (frame 7).
    s.AppendCallback(Mark("cb"))
        .Append(TweenMoveX(t, 1, 0.25f).SetDelay(0.25f).OnComplete(Mark("move-done")))
        .PrependInterval(0.25f)
        .SetDelay(0.125f);
    // Interval, child delay and move count, 0.25 each; the sequence's own delay does not.
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    Run(7);
    EXPECT_EQ(events_, (std::vector<std::string>{"cb@3", "move-done@7"}));
}

TEST_F(TweenSequence, LoopsRaiseInnerCallbacksEveryLoopAndYoyoPlaysBack) {
    Transform* t = Make();
    Sequence s = GameTween::Sequence();
    s.Append(TweenMoveX(t, 4, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Mark("end"))
        .SetLoops(3, LoopType::Yoyo)
        .OnStepComplete(Mark("step"));
    Run(6);  // second loop, half-way back
    EXPECT_NEAR(t->position().x, 2, 1e-5f);
    Run(6);
    EXPECT_NEAR(t->position().x, 4, 1e-5f);
    // The callback sits at the turning point. It fires when a forward loop arrives there, in
    // frames 4 and 12, and not when loop 2 leaves it backwards, so frame 8 has only the step.
    EXPECT_EQ(events_,
              (std::vector<std::string>{"end@4", "step@4", "step@8", "end@12", "step@12"}));
}

TEST_F(TweenSequence, NestedSequencePlaysInsideItsParent) {
    Transform* t = Make();
    Sequence inner = GameTween::Sequence();
    inner.Append(TweenMoveX(t, 1, 0.25f).SetEase(Ease::Linear)).AppendCallback(Mark("inner-end"));
    Sequence outer = GameTween::Sequence();
    // The inner sequence takes the slot from 0.25 to 0.5 and the last move brings x back from 1 to
    // 0 by 0.75.
    outer.AppendInterval(0.25f).Append(inner).Append(TweenMoveX(t, 0, 0.25f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    Run(3);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-5f);
    Run(1);
    EXPECT_EQ(events_, (std::vector<std::string>{"inner-end@4"}));
    Run(2);
    EXPECT_NEAR(t->position().x, 0, 1e-5f);
    // The nested handle ends together with its parent.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequence, KillAllStopsTheSequenceAndItsTweensWithoutCompletion) {
    Transform* t = Make();
    Sequence s = GameTween::Sequence();
    Tween child = TweenMoveX(t, 1, 1).SetEase(Ease::Linear).OnComplete(Mark("child-done"));
    s.Append(child).AppendCallback(Mark("cb")).OnComplete(Mark("seq-done"));
    Run(2);
    // Inside a sequence a tween is controlled only by the sequence.
    child.Kill();
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(Log::Contains("controlled by its sequence"));
    // Counts the sequence alone; a tween inside it is not counted separately.
    EXPECT_EQ(GameTween::TotalActiveTweens(), 1);
    GameTween::KillAll();
    EXPECT_FALSE(child.IsActive());
    Run(10);
    EXPECT_TRUE(events_.empty());
    // Two of eight frames ran, so x stays at 0.25: KillAll neither finishes nor rewinds the move.
    EXPECT_NEAR(t->position().x, 0.25f, 1e-5f);
}

TEST_F(TweenSequence, CompleteRunsEveryRemainingItemInOrder) {
    Transform* t = Make();
    Sequence s = GameTween::Sequence();
    s.Append(TweenMoveX(t, 1, 1).OnComplete(Mark("a")))
        .AppendCallback(Mark("cb"))
        .Append(TweenMoveX(t, 5, 1).OnComplete(Mark("b")))
        .OnComplete(Mark("seq"));
    Run(1);
    // Only the first move has begun. Complete finishes it, then runs the later items in timeline
    // order, and does so during the call, hence the @1 stamps without another frame.
    s.Complete();
    EXPECT_EQ(events_, (std::vector<std::string>{"a@1", "cb@1", "b@1", "seq@1"}));
    EXPECT_EQ(t->position().x, 5);
}

TEST_F(TweenSequence, BuildingRulesAreEnforced) {
    Transform* t = Make();
    Tween started = TweenMoveX(t, 1, 1);
    Run(1);
    Sequence s = GameTween::Sequence();
    // This tween has already run a frame on its own, so the sequence refuses it and keeps a
    // duration of 0.
    s.Append(started);
    EXPECT_TRUE(Log::Contains("cannot be added"));
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    Sequence s2 = GameTween::Sequence();
    // Within a sequence endless looping would give an infinite length; here the tween counts as a
    // single loop of 0.25 s.
    Tween endless = TweenMoveY(t, 1, 0.25f).SetLoops(-1);
    s2.Append(endless);
    EXPECT_FLOAT_EQ(s2.Duration(), 0.25f);
    Run(1);
    // The sequence has run one frame, so its timeline is fixed: the call is logged and the
    // duration stays as it was.
    s2.AppendInterval(1);
    EXPECT_TRUE(Log::Contains("before it starts"));
    EXPECT_FLOAT_EQ(s2.Duration(), 0.25f);
}

TEST_F(TweenSequence, CallbackOnlySequenceCompletesOnTheNextUpdate) {
    Sequence s = GameTween::Sequence();
    // The length is zero, yet nothing fires while building; both callbacks and the completion come
    // in the first update.
    s.AppendCallback(Mark("a")).AppendCallback(Mark("b")).OnComplete(Mark("done"));
    Run(1);
    EXPECT_EQ(events_, (std::vector<std::string>{"a@1", "b@1", "done@1"}));
}

TEST_F(TweenSequence, CallbacksMayKillEverythingOrCompleteTheirOwnSequence) {
    Transform* t = Make();
    Transform* u = Make("U");
    Sequence s = GameTween::Sequence();
    // KillAll runs from inside the sequence it kills, at 0.25 s. The update must stop there, so
    // the move to 9 never starts.
    s.Append(TweenMoveX(t, 1, 0.25f))
        .AppendCallback([&] { GameTween::KillAll(); })
        .Append(TweenMoveX(t, 9, 0.25f).OnStart(Mark("never")));
    TweenMoveX(u, 1, 1);
    Sequence s2 = GameTween::Sequence();
    // Completes the sequence from its own first callback. The remaining items still run in order,
    // each once, without firing this callback again. The lambda refers to the local s2, which
    // outlives the frames run here.
    s2.AppendCallback([&] { s2.Complete(); })
        .Append(TweenMoveY(u, 3, 1).OnComplete(Mark("s2-child")))
        .AppendCallback(Mark("s2-end"))
        .OnComplete(Mark("s2-done"));
    // One frame is 0.125 s, so the KillAll callback is not due yet and the events come from s2
    // alone.
    Run(1);
    EXPECT_EQ(events_, (std::vector<std::string>{"s2-child@1", "s2-end@1", "s2-done@1"}));
    EXPECT_EQ(u->position().y, 3);
    Run(4);
    EXPECT_NEAR(t->position().x, 1, 1e-5f);
    // The separate x move on u would last 1 s; KillAll in frame 2 ended it too.
    EXPECT_EQ(GameTween::TotalActiveTweens(), 0);
    EXPECT_EQ(events_.size(), 3u);
}

}  // namespace
