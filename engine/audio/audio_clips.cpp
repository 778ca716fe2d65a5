#include "engine/audio/audio_clips.h"

#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "engine/audio/recipes.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The longest loop anyone may ask for; beyond it a request is taken as a mistake.
constexpr double kMaxLoopSeconds = 600.0;

std::mutex gMu;
std::map<std::pair<std::string, int64_t>, AudioClipPtr> gCache;  // frames -1: the recipe's own

AudioClipPtr Make(const std::string& name, int64_t frames) {
    if (frames < 0) {
        if (recipes::IsMusicName(name)) {
            recipes::LoopPlan p = recipes::PlanSong(name, 0);
            return AudioClip::CreateSynthesized(name, p.frames, 2, synth::kRate,
                                                [p] { return recipes::RenderLoop(p); });
        }
        recipes::EffectPlan p = recipes::PlanEffect(name);
        return AudioClip::CreateSynthesized(name, p.frames, 1, synth::kRate,
                                            [p] { return recipes::RenderEffect(p); });
    }
    recipes::LoopPlan p = recipes::IsMusicName(name) ? recipes::PlanSong(name, frames)
                                                     : recipes::PlanLayer(name, frames);
    return AudioClip::CreateSynthesized(name, p.frames, 2, synth::kRate,
                                        [p] { return recipes::RenderLoop(p); });
}

AudioClipPtr Lookup(const std::string& name, int64_t frames) {
    std::lock_guard lock(gMu);
    auto key = std::make_pair(name, frames);
    auto it = gCache.find(key);
    if (it != gCache.end()) return it->second;
    AudioClipPtr c = Make(name, frames);
    gCache.emplace(std::move(key), c);
    // In a window, songs and loops are made ahead on a worker so playing them never waits;
    // headless runs make them when played, in step with the frames.
    if (c->samples() > synth::kRate && Engine::Current() && !Engine::Get().options().headless)
        c->LoadAudioDataAsync();
    return c;
}

}  // namespace

int64_t AudioClips::FramesFor(double seconds) {
    return int64_t(std::llround(seconds * synth::kRate));
}

AudioClipPtr AudioClips::Get(const std::string& name) {
    return Lookup(name, -1);
}

AudioClipPtr AudioClips::Get(const std::string& name, double lengthSeconds) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds <= 0 || lengthSeconds > kMaxLoopSeconds ||
        FramesFor(lengthSeconds) < 1) {
        Log::Errorf("AudioClips: clip \"", name, "\" asked with length ", lengthSeconds,
                    " s; lengths run from 1 frame to ", kMaxLoopSeconds, " s");
        return AudioClip::CreateFailed(name);
    }
    return Lookup(name, FramesFor(lengthSeconds));
}

}  // namespace engine
