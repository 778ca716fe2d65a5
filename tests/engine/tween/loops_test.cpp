// Loops: where each loop type ends, and how often the step and completion callbacks run.
#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// Expected positions for a move from 0 to 10 whose single loop takes 0.5 s, or four fixture
// frames.
struct LoopCase {
    int loops;
    LoopType type;
    float end;       // x when all loops are done
    float midLoop2;  // x half-way through the second loop
};

std::string LoopName(const LoopCase& c) {
    const char* type = c.type == LoopType::Restart ? "Restart"
                       : c.type == LoopType::Yoyo  ? "Yoyo"
                                                   : "Incremental";
    // The count is part of the name because Yoyo occurs with both 2 and 3 loops, and test names
    // must differ.
    return type + std::to_string(c.loops);
}

// Uses WithParamInterface because TweenTest is already a gtest fixture; TestWithParam would add a
// second Test base.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EndValueAndCallbackCounts) {
    const LoopCase& c = GetParam();
    Transform* t = Make();
    int steps = 0, completes = 0;
    TweenMoveX(t, 10, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Step(6);  // 0.75 s: half-way through the second loop
    EXPECT_NEAR(t->position().x, c.midLoop2, 1e-4f);
    EXPECT_EQ(steps, 1);
    // Six frames have run and the whole tween needs 4 * loops, so this passes the end by six
    // frames and would expose extra callbacks.
    Step(4 * c.loops);  // well past the end
    EXPECT_NEAR(t->position().x, c.end, 1e-4f);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
}

// An even Yoyo count ends back at 0, an odd one on the target. Incremental adds 10 per loop: 10 +
// 5 = 15 in the middle of the second, 30 after three.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{3, LoopType::Restart, 10, 5},
                                           LoopCase{2, LoopType::Yoyo, 0, 5},
                                           LoopCase{3, LoopType::Yoyo, 10, 5},
                                           LoopCase{3, LoopType::Incremental, 30, 15}),
                         [](const auto& i) { return LoopName(i.param); });

using TweenLoopsEndless = TweenTest;

TEST_F(TweenLoopsEndless, EndlessYoyoNeverCompletesAndCountsEveryLoop) {
    Transform* t = Make();
    int steps = 0, completes = 0;
    Tween tw = TweenMoveX(t, -0.1f, 0.25f)
                   .SetEase(Ease::InOutQuad)
                   .SetLoops(-1, LoopType::Yoyo)
                   .OnStepComplete([&] { ++steps; })
                   .OnComplete([&] { ++completes; });
    Step(40);  // 5 s: 20 legs
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(t->position().x, 0, 1e-4f);
    EXPECT_TRUE(std::isinf(tw.Duration()));
    EXPECT_NEAR(tw.Elapsed(), 5, 1e-4f);
    // Completing an endless tween only stops it where it is.
    Step(1);
    // One frame into leg 21 is half of its 0.25 s. InOutQuad gives 0.5 there, so x is -0.1 * 0.5 =
    // -0.05, and Complete must leave it so.
    tw.Complete();
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(t->position().x, -0.05f, 1e-4f);
}

TEST_F(TweenLoopsEndless, ALongFrameCrossesSeveralLoopsAtOnce) {
    Transform* t = Make();
    int steps = 0;
    TweenMoveX(t, 1, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(5, LoopType::Incremental)
        .OnStepComplete([&] { ++steps; });
    // 0.3333 s holds three whole 0.1 s loops plus a third of the fourth, so x is 3.333. The second
    // call reaches 0.6666 s, past the 0.5 s total, and stops at five loops.
    eng().Step(0.3333f);
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(t->position().x, 3.333f, 1e-3f);
    eng().Step(0.3333f);
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(t->position().x, 5, 1e-4f);
}

TEST_F(TweenLoopsEndless, SequenceRestartLoopRewindsToItsStart) {
    Transform* t = Make();
    std::vector<float> atLoopStart;
    Sequence s = GameTween::Sequence();
    s.Append(TweenMoveX(t, 1, 0.25f).SetEase(Ease::Linear))
        .Append(TweenMoveX(t, 3, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnStepComplete([&] { atLoopStart.push_back(t->position().x); });
    // The second move starts from 1, where the first ended, so half-way to 3 is 2.
    Step(3);  // loop 1, 0.375 s: second move half-way
    EXPECT_NEAR(t->position().x, 2, 1e-4f);
    // The step callback still sees 3, the end of loop 1, before the rewind. The first move then
    // runs from 0 again, giving 0.5 at half its time.
    Step(2);  // loop 2, 0.125 s: back in the first move
    EXPECT_EQ(atLoopStart, (std::vector<float>{3}));
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    Step(3);
    EXPECT_NEAR(t->position().x, 3, 1e-4f);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
