// Transform and generic tweens reach their ends on time, along the named ease.
#include <cmath>

#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

using TweenMoves = TweenTest;

// A row with Ease::Unset makes the test skip SetEase, so half is then the value of the default
// ease.
struct EaseCase {
    Ease ease;
    float half;  // value of the ease at t = 0.5
};

class TweenMoveEase : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenMoveEase, ReachesTheTargetAtItsDurationThroughTheEaseMidpoint) {
    Transform* t = Make();
    int completed = 0;
    Tween tw = TweenMove(t, {10, -4, 2}, 1.0f).OnComplete([&] { ++completed; });
    if (GetParam().ease != Ease::Unset) tw.SetEase(GetParam().ease);
    Step(4);  // 0.5 s
    EXPECT_NEAR(t->position().x, 10 * GetParam().half, 1e-4f);
    EXPECT_NEAR(t->position().y, -4 * GetParam().half, 1e-4f);
    EXPECT_TRUE(tw.IsPlaying());
    // Stops at 0.875 s, one frame short of the end, to show that completion does not come early.
    Step(3);
    EXPECT_EQ(completed, 0);
    Step(1);  // 1.0 s
    // Compared exactly, not within a tolerance: the last update must write the target itself, free
    // of interpolation rounding.
    EXPECT_EQ(t->position(), (Vec3{10, -4, 2}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
    // Frames after the end must not raise the completion callback again.
    Step(2);
    EXPECT_EQ(completed, 1);
}

// Unset is the main domain's default ease, OutQuad.
INSTANTIATE_TEST_SUITE_P(
    Eases, TweenMoveEase,
    ::testing::Values(EaseCase{Ease::Unset, 0.75f}, EaseCase{Ease::Linear, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutBounce, 0.765625f}),
    [](const auto& i) { return std::string(EaseName(i.param.ease)); });

TEST_F(TweenMoves, OneAxisMovesLeaveTheOtherAxesToOtherTweens) {
    Transform* t = Make();
    TweenMoveX(t, 4, 1).SetEase(Ease::Linear);
    TweenMoveY(t, 8, 0.5f).SetEase(Ease::Linear);
    Step(4);
    EXPECT_NEAR(t->position().x, 2, 1e-5f);
    EXPECT_NEAR(t->position().y, 8, 1e-5f);
    // The y tween ended at 0.5 s, so y = 1 has to survive. The x tween is still running but may
    // write x only; x is passed back unchanged so that its progress is not disturbed.
    t->SetPosition({t->position().x, 1, 5});  // someone else moves y and z meanwhile
    Step(4);
    EXPECT_EQ(t->position(), (Vec3{4, 1, 5}));
}

TEST_F(TweenMoves, LocalMoveAndScaleWorkInTheParentSpace) {
    Transform* parent = Make("P");
    parent->SetPosition({100, 0, 0});
    Transform* child = GameObject::Create("C", parent)->transform();
    TweenLocalMove(child, {0, 2, 0}, 0.5f);
    // Overlaps the move above on x, which heads for 0. The expected x of 3 needs this later tween
    // to write after the earlier one in each frame.
    TweenLocalMoveX(child, 3, 0.5f);
    TweenScale(child, 2.0f, 0.5f);
    Step(4);
    EXPECT_EQ(child->localPosition(), (Vec3{3, 2, 0}));
    // The parent stands at x = 100, so local 3 is world 103; the tweens themselves work on local
    // values.
    EXPECT_NEAR(child->position().x, 103, 1e-4f);
    EXPECT_EQ(child->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenMoves, RotateTakesTheShortWayUnlessAskedToGoBeyond360) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    // From 350 to 10 the short way is +20 degrees: 355 after a quarter, 360 (read as 0) at half,
    // 10 at the end. The long way, -340, would read 265 after the quarter.
    a->SetEulerAngles({0, 0, 350});
    TweenRotate(a, {0, 0, 10}, 1).SetEase(Ease::Linear);
    // Start and end are the same orientation, so a shortest-way rotation would not move at all.
    // FastBeyond360 keeps the full -360 turn: -90 after a quarter, -180 at half.
    TweenLocalRotate(b, {0, 0, -360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(2);  // a quarter
    EXPECT_NEAR(a->eulerAngles().z, 355, 1e-2f);
    EXPECT_NEAR(b->localEulerAngles().z, 270, 1e-2f);  // -90 read back
    Step(2);
    EXPECT_NEAR(std::fmod(a->eulerAngles().z + 360, 360), 0, 1e-2f);
    EXPECT_NEAR(b->localEulerAngles().z, 180, 1e-2f);
    Step(4);
    EXPECT_NEAR(a->eulerAngles().z, 10, 1e-2f);
    float bz = b->localEulerAngles().z;
    // A finished full turn may read back just above 0 or just below 360, so both sides are
    // accepted.
    EXPECT_TRUE(bz < 1e-2f || bz > 360 - 1e-2f) << bz;
}

TEST_F(TweenMoves, JumpArcsAboveTheLineAndLandsOnTheEnd) {
    Transform* t = Make();
    // Height 2, one jump, one second: x runs evenly along the line while y rises to 2 at half time
    // and returns to 0.
    TweenJump(t, {4, 0, 0}, 2, 1, 1).SetEase(Ease::Linear);
    Step(4);
    EXPECT_NEAR(t->position().x, 2, 1e-4f);
    EXPECT_NEAR(t->position().y, 2, 1e-4f);  // the top of the single arc
    Step(4);
    EXPECT_EQ(t->position(), (Vec3{4, 0, 0}));
    // Two jumps touch down in the middle.
    Transform* u = Make();
    // Each of the two jumps takes 0.5 s, so at half time y is back on the ground and x is
    // half-way.
    TweenJump(u, {4, 0, 0}, 1, 2, 1).SetEase(Ease::Linear);
    Step(4);
    EXPECT_NEAR(u->position().y, 0, 1e-4f);
    EXPECT_NEAR(u->position().x, 2, 1e-4f);
}

TEST_F(TweenMoves, PathRunsAtConstantSpeedAndReportsEachWaypoint) {
    Transform* t = Make();
    std::vector<int> reached;
    // Segments of length 1 and 3 (path length 4).
    TweenPath(t, {{1, 0, 0}, {1, 3, 0}}, 1).SetEase(Ease::Linear).OnWaypointChange([&](int i) {
        reached.push_back(i);
    });
    // Progress is measured along the whole length, not per segment: 0.25 s covers 0.25 * 4 = 1
    // unit. Equal time per segment would put x at only 0.5 here.
    Step(2);  // length 1: exactly at waypoint 0
    EXPECT_NEAR(t->position().x, 1, 1e-4f);
    EXPECT_NEAR(t->position().y, 0, 1e-4f);
    EXPECT_EQ(reached, (std::vector<int>{0}));
    Step(2);  // length 2
    EXPECT_NEAR(t->position().y, 1, 1e-4f);
    Step(4);
    EXPECT_EQ(t->position(), (Vec3{1, 3, 0}));
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
}

TEST_F(TweenMoves, LoopingPathStartsEachLapFromItsStartAndReportsWaypointsAgain) {
    // A car already standing on waypoint 0 drives the ring forever.
    Transform* t = Make();
    // The path runs from the transform's position to waypoint 0 first. That segment has zero
    // length here, so a lap is 2 + 2 = 4 units, or 0.5 per frame.
    std::vector<int> reached;
    TweenPath(t, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 1)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .OnWaypointChange([&](int i) { reached.push_back(i); });
    // Waypoint 0 must be reported although no distance was travelled to reach it.
    Step(1);
    EXPECT_EQ(reached, (std::vector<int>{0}));
    // Seven frames make 3.5 units: past waypoint 1 at length 2, short of waypoint 2 at length 4.
    Step(6);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    Step(1);  // the lap ends on waypoint 2 and the next one starts on waypoint 0
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(t->position(), (Vec3{0, 0, 0}));
    // The lap restarts from the path's start rather than from waypoint 2, so one frame gives x =
    // 0.5.
    Step(1);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
}

TEST_F(TweenMoves, GenericTweensReadTheStartAtStartUpAndWriteThroughTheSetter) {
    float alpha = 1;
    Color tint = Color::White();
    Vec2 anchored{0, 0};
    GameObject* sprite = GameObject::Create("Sprite");
    GameTween::To(
        sprite, [&] { return alpha; }, [&](float v) { alpha = v; }, 0, 1)
        .SetEase(Ease::Linear);
    GameTween::To([&] { return tint; }, [&](Color c) { tint = c; }, Color::Black(), 0.5f)
        .SetEase(Ease::Linear);
    // SetRelative turns the end into an offset from the start. With the start read as {1, 1}, the
    // end becomes {11, 21}.
    GameTween::To([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{10, 20}, 1)
        .SetEase(Ease::Linear)
        .SetRelative();
    anchored = {1, 1};  // changed before the first update: the start is read then
    // At 0.25 s alpha has lost a quarter, the 0.5 s tint is half-way, and anchored.x is 1 + 10 *
    // 0.25 = 3.5.
    Step(2);
    EXPECT_NEAR(alpha, 0.75f, 1e-5f);
    EXPECT_NEAR(tint.r, 0.5f, 1e-5f);
    // Black and white are both opaque, so alpha stays at 1 while the colour fades.
    EXPECT_NEAR(tint.a, 1, 1e-5f);
    EXPECT_NEAR(anchored.x, 1 + 2.5f, 1e-5f);
    Step(6);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(tint, Color::Black());
    EXPECT_EQ(anchored, (Vec2{11, 21}));
}

TEST_F(TweenMoves, DelayHoldsTheStartAndCustomCurveShapesTheMove) {
    Transform* t = Make();
    bool started = false;
    TweenMoveX(t, 8, 1).SetDelay(0.5f).SetEase(AnimationCurve::Linear(0, 0, 1, 1)).OnStart([&] {
        started = true;
    });
    Step(3);
    EXPECT_FALSE(started);
    t->SetPosition({4, 0, 0});  // still waiting: the tween will start from here
    // The fourth frame reaches 0.5 s and uses up the delay exactly: OnStart runs, but no move time
    // has passed, so x is still 4.
    Step(1);
    EXPECT_TRUE(started);
    EXPECT_NEAR(t->position().x, 4, 1e-5f);
    // Half of the 1 s move from 4 to 8 gives 6. A start read when the tween was built would give
    // 4.
    Step(4);
    EXPECT_NEAR(t->position().x, 6, 1e-5f);
}

TEST_F(TweenMoves, NullTransformMakesAnInertHandleAndALogLine) {
    Tween t = TweenMove(nullptr, {1, 1, 1}, 1);
    EXPECT_FALSE(t.IsActive());
    // Setters and Kill must still chain on a handle that has no tween behind it.
    t.SetEase(Ease::InQuad).OnComplete([] {}).Kill();
    EXPECT_TRUE(Log::Contains("no transform"));
}

}  // namespace
