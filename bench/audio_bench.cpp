// Mixer cost: 32 sources sounding at once, per 10 ms (480 frames) of 48 kHz stereo output.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine.h"

namespace {

// range(0): 0 = every source at its clip's rate; 1 = every source resampled (pitch 1.07).
// range(1): one-shots kept sounding on each source.
void BM_AudioMix32Sources10ms(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine eng;
    const bool resample = state.range(0) != 0;
    const int shots = int(state.range(1));
    static const char* kLayers[] = {"Lead_a", "Deux_a",   "Kosh_a",    "Shpok_a",
                                    "Tom_a",  "Nouana_a", "Scratch_a", "Bass_a"};
    auto* holder = engine::GameObject::Create("Sources");
    auto shot = engine::AudioClip::Create("shot", 48000 * 60, 1, 48000);  // outlasts the run
    for (int i = 0; i < 32; ++i) {
        auto* s = holder->AddComponent<engine::AudioSource>();
        s->SetClip(engine::AudioClips::Get(kLayers[i % 8], 4.8));
        s->SetLoop(true);
        s->SetVolume(0.5f);
        if (resample) s->SetPitch(1.07f);
        s->Play();
        for (int k = 0; k < shots; ++k)
            s->PlayOneShot(shot, 0.5f);
    }
    auto& audio = eng.Service<engine::AudioSystem>();
    std::vector<float> out(480 * 2);
    for (auto _ : state) {
        audio.MixFrames(out.data(), 480);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(resample ? "resampled" : "native") + ", " + std::to_string(shots) +
                   " one-shots each");
}
BENCHMARK(BM_AudioMix32Sources10ms)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
