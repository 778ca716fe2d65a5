/*
 * Keeps each timeline as a state block shared with the mixing core and accessed under the core's
 * lock.
 */
#include "engine/audio/audio_timeline.h"

#include <algorithm>

#include "engine/audio/audio_mix_core.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

std::shared_ptr<AudioTimeline> AudioTimeline::Create() {
    // Uses new because make_shared cannot reach the private constructor.
    std::shared_ptr<AudioTimeline> t(new AudioTimeline());
    t->core_ = Engine::Get().Service<AudioSystem>().core();
    t->state_ = std::make_shared<AudioTimelineState>();
    std::lock_guard lock(t->core_->mu);
    t->core_->timelines.push_back(t->state_);
    return t;
}

AudioTimeline::~AudioTimeline() {
    std::lock_guard lock(core_->mu);
    // Sources still tied to it follow the audio clock from now on.
    state_->paused = false;
    std::erase(core_->timelines, state_);
}

int64_t AudioTimeline::frames() const {
    std::lock_guard lock(core_->mu);
    return state_->frames;
}

// With the timeline at 1000, the clock at 5000 and the play anchor at 5512, a start lands on 1512.
// While paused the timeline does not follow the clock, so the answer is 1000.
int64_t AudioTimeline::StartFrame() const {
    std::lock_guard lock(core_->mu);
    if (state_->paused) return state_->frames;
    return state_->frames + (core_->PlayAnchor() - core_->dspFrames);
}

bool AudioTimeline::paused() const {
    std::lock_guard lock(core_->mu);
    return state_->paused;
}

void AudioTimeline::SetPaused(bool on) {
    std::lock_guard lock(core_->mu);
    state_->paused = on;
}

}  // namespace engine
