// One frame's cost with a busy scene: live tweens, running routines and pending delayed calls.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/tween/game_tween.h"

namespace {
class Busy : public engine::Component {
  public:
    // Never finishes: it waits for the next frame again and again, so each started routine stays
    // alive for the whole run.
    engine::Routine Loop() {
        for (;;)
            co_await engine::NextFrame{};
    }
};

void BM_FrameWithTweensRoutinesAndDelayedCalls(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine eng;
    const int tweens = int(state.range(0)), routines = int(state.range(1)),
              calls = int(state.range(2));
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < tweens; ++i) {
        auto* g = engine::GameObject::Create("T");
        // Endless loops and a huge duration keep the tweens live, so the load stays the same from
        // the first timed step to the last.
        engine::TweenMoveX(g->transform(), 10, 1e6f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    auto* owner = engine::GameObject::Create("Owner");
    for (int i = 0; i < routines; ++i) {
        auto* b = owner->AddComponent<Busy>();
        b->StartCoroutine(b->Loop());
    }
    auto* caller = owner->AddComponent<Busy>();
    // At 1/60 a step, a delay of 1e6 takes about 60 million steps, so these calls stay pending
    // while the frames are timed.
    for (int i = 0; i < calls; ++i)
        caller->Invoke("Later" + std::to_string(i), 1e6f, [] {});
    // One step before timing keeps first-frame work out of the result.
    eng.Step(1.0f / 60);
    for (auto _ : state)
        eng.Step(1.0f / 60);
    state.counters["tweens"] = tweens;
}
BENCHMARK(BM_FrameWithTweensRoutinesAndDelayedCalls)
    ->Args({10000, 1000, 1000})
    ->Unit(benchmark::kMicrosecond);
}  // namespace
