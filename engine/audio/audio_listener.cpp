/*
 * Keeps one output volume and one pause flag for the whole program as atomics; relaxed order is
 * enough because neither value guards other data.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
// Read by the mixing thread.
std::atomic<float> gVolume{1.0f};
std::atomic<bool> gPause{false};
}  // namespace

float AudioListener::volume() {
    return gVolume.load(std::memory_order_relaxed);
}

void AudioListener::SetVolume(float v) {
    // A NaN would pass through std::clamp and reach every mixed sample.
    if (std::isnan(v)) return;
    gVolume.store(std::clamp(v, 0.0f, 1.0f), std::memory_order_relaxed);
}

bool AudioListener::pause() {
    return gPause.load(std::memory_order_relaxed);
}

void AudioListener::SetPause(bool paused) {
    gPause.store(paused, std::memory_order_relaxed);
}

}  // namespace engine
