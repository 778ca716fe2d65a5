// One frame's cost with 10,000 live tweens (endless, so they stay live across iterations).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/tween/game_tween.h"

namespace {

constexpr int kTweens = 10000;
// A fixed step instead of the measured time, so each iteration advances the tweens equally however
// fast the machine is.
constexpr float kFrame = 1.0f / 60.0f;

// The pointers are plain ones and do not keep the objects alive.
std::vector<engine::Transform*> MakeObjects(int n) {
    std::vector<engine::Transform*> ts;
    ts.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        ts.push_back(engine::GameObject::Create("T")->transform());
    return ts;
}

// The same frame without tweens, to tell the tween share from the rest of the frame.
void BM_FrameWith10kObjectsNoTweens(benchmark::State& state) {
    engine::Engine eng;
    // The result is dropped on purpose: the baseline only needs the objects to exist while the
    // frame is stepped.
    MakeObjects(kTweens);
    eng.Step(kFrame);
    for (auto _ : state)
        eng.Step(kFrame);
}
BENCHMARK(BM_FrameWith10kObjectsNoTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10kMoveTweens(benchmark::State& state) {
    engine::Engine eng;
    auto ts = MakeObjects(kTweens);
    // The targets form a 100 by 100 grid through the integer division: tween 257 goes to (57, 2).
    for (int i = 0; i < kTweens; ++i)
        engine::TweenMove(ts[size_t(i)], {float(i % 100), float(i / 100), 0}, 1.5f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    eng.Step(kFrame);
    for (auto _ : state)
        eng.Step(kFrame);
    state.counters["live"] = engine::GameTween::TotalActiveTweens();
}
BENCHMARK(BM_FrameWith10kMoveTweens)->Unit(benchmark::kMicrosecond);

// A mix like a busy level: moves, scales, rotations, getter/setter values and sequences, some
// on real time.
void BM_FrameWith10kMixedTweens(benchmark::State& state) {
    engine::Engine eng;
    auto ts = MakeObjects(kTweens);
    // Sized once and not resized afterwards, because the getter/setter tweens below keep raw
    // pointers to its elements.
    std::vector<float> values(kTweens, 0.0f);
    int made = 0;
    // Counts tweens, not objects: five passes add six, as the sequence case counts twice. After
    // 8330 passes made is 9996, and four more single tweens bring it to exactly 10000, so the last
    // object used is 8333 and the rest stay without a tween.
    for (int i = 0; made < kTweens; ++i) {
        engine::Transform* t = ts[size_t(i)];
        switch (i % 5) {
            case 0:
                engine::TweenMoveX(t, 3, 1).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1:
                engine::TweenScale(t, 1.2f, 0.6f)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetUpdate(true);
                break;
            case 2:
                engine::TweenRotate(t, {0, 0, 90}, 2).SetLoops(-1, engine::LoopType::Incremental);
                break;
            case 3: {
                float* v = &values[size_t(i)];
                // Both lambdas copy the pointer, not the value, so what the setter writes is what
                // the getter reads next.
                engine::GameTween::To(
                    t, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.8f)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            }
            default: {
                engine::Sequence s = engine::GameTween::Sequence();
                s.Append(engine::TweenLocalMoveY(t, 1, 0.5f))
                    .Join(engine::TweenScale(t, 0.5f, 0.5f))
                    .SetLoops(-1);
                ++made;  // a sequence with two tweens inside
                break;
            }
        }
        ++made;
    }
    eng.Step(kFrame);
    for (auto _ : state)
        eng.Step(kFrame);
    // Read after the timed loop, so the figure tells how many tweens were still live at the end.
    state.counters["live"] = engine::GameTween::TotalActiveTweens();
}
BENCHMARK(BM_FrameWith10kMixedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
