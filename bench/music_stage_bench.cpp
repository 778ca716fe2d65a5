// The music stage's mixer cost per 10 ms (480 frames) of 48 kHz stereo: every loop of the stage's
// sounds playing at once on the stage's timeline, and the five spots of a full stage.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/paths.h"
#include "engine/engine.h"
#include "music_mode/bobzi_database.h"
#include "music_mode/bobzi_manager.h"
#include "music_mode/character_manager.h"
#include "music_mode/slot.h"
#include "music_mode/stage_template.h"

namespace {

void Mix(benchmark::State& state, engine::AudioSystem& audio, int loops) {
    std::vector<float> out(480 * 2);
    for (auto _ : state) {
        audio.MixFrames(out.data(), 480);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["loops"] = loops;
}

// Every loop of every sound of the mode, each on its own source of one timeline.
void BM_MusicStageAllLoops10ms(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine eng;
    auto timeline = engine::AudioTimeline::Create();
    auto* holder = engine::GameObject::Create("Loops");
    int loops = 0;
    for (const auto& db : bobzi::AllDatabases())
        for (const auto& clip : db->clips) {
            auto* s = holder->AddComponent<engine::AudioSource>();
            s->SetClip(clip);
            s->SetLoop(true);
            s->SetTimeline(timeline);
            s->PlayAtTimelineFrame(0);
            ++loops;
        }
    Mix(state, eng.Service<engine::AudioSystem>(), loops);
}
BENCHMARK(BM_MusicStageAllLoops10ms)->Unit(benchmark::kMicrosecond);

// A full stage: the five spots sounding, mixed with the stage's own sources, groups and timeline.
void BM_MusicStageFiveSpots10ms(benchmark::State& state) {
    engine::Log::SetEcho(false);
    // The stage reads the saved profile: keep it out of the player's data folder.
    const auto dir = std::filesystem::temp_directory_path() / "ladder-music-stage-bench";
    std::filesystem::remove_all(dir);
    engine::Paths::SetDataDir(dir);
    engine::Engine eng;
    engine::Instantiate(BobzyMode::MusicStageTemplate(BobzyMode::Mode::Stage3));
    eng.StepFrames(2);
    auto* cm = BobzyMode::CharacterManager::Existing();
    auto& slots = BobzyMode::BobziManager::Existing()->slots;
    int given = 0;
    for (size_t i = 0; i < slots.size() && given < BobzyMode::kStageSpots; ++i) {
        if (!slots[i]->Unlocked()) continue;
        cm->SetTargetCharacter(cm->characters[size_t(given)].get());
        slots[i]->OnClickUse();
        ++given;
    }
    // The first two start at once, the others on the next bar.
    auto& audio = eng.Service<engine::AudioSystem>();
    audio.AdvanceFrames(cm->BarFrames());
    eng.StepFrames(2);
    int sounding = 0;
    for (auto& c : cm->characters)
        sounding += c->SoundIsPlay() ? 1 : 0;
    Mix(state, audio, sounding);
}
BENCHMARK(BM_MusicStageFiveSpots10ms)->Unit(benchmark::kMicrosecond);

}  // namespace
