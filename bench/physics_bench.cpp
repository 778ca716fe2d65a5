// One 2D fixed step (sync, Box2D step, write-back, contact pass, handlers) with N dynamic boxes
// tumbling into a walled bin. The scene is rebuilt every 100 steps so the bodies stay awake and
// in contact, the costly case; the settled variant measures the pile once it has come to rest.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics2d_world.h"

namespace {

class Listens : public engine::Component {
  public:
    int n = 0;
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++n; }
};

void Wall(engine::Vec2 pos, engine::Vec2 size) {
    auto* g = engine::GameObject::Create("Wall");
    g->transform()->SetPosition({pos.x, pos.y, 0});
    g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

void Build(int n) {
    Wall({0, -5}, {12, 1});
    Wall({-6, 5}, {1, 20});
    Wall({6, 5}, {1, 20});
    for (int i = 0; i < n; ++i) {
        auto* g = engine::GameObject::Create("Box");
        int row = i / 20;
        g->transform()->SetPosition(
            {-5.0f + float(i % 20) * 0.5f + float(row % 2) * 0.2f, -3.5f + float(row) * 0.8f, 0});
        g->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        g->AddComponent<engine::Rigidbody2D>();
        if (i % 10 == 0) g->AddComponent<Listens>();
    }
}

void BM_Physics2DFixedStep(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int n = int(state.range(0));
    std::unique_ptr<engine::Engine> eng;
    int steps = 100;
    for (auto _ : state) {
        if (steps == 100) {
            state.PauseTiming();
            eng.reset();
            eng = std::make_unique<engine::Engine>();
            Build(n);
            eng->Step(0.0f);  // wake and start the components
            steps = 0;
            state.ResumeTiming();
        }
        eng->Service<engine::Physics2DWorld>().FixedStep(0.02f);
        ++steps;
    }
    state.SetLabel(std::to_string(n) + " bodies");
}
BENCHMARK(BM_Physics2DFixedStep)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

// The same bodies once they have settled (most asleep): the everyday cost of a still scene.
void BM_Physics2DFixedStepSettled(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int n = int(state.range(0));
    engine::Engine eng;
    Build(n);
    eng.StepSeconds(8.0f);
    auto& world = eng.Service<engine::Physics2DWorld>();
    for (auto _ : state)
        world.FixedStep(0.02f);
    state.SetLabel(std::to_string(n) + " bodies");
}
BENCHMARK(BM_Physics2DFixedStepSettled)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
