/*
 * Gives game objects control of a voice in the shared mix core. Setters keep a copy in the
 * component and write the voice under the core's lock, where the mixer picks it up at its next
 * block. Play calls first pass CanPlay, which may load the clip, and only then lock the core and
 * set a playhead's start frame. The lock isn't recursive, so methods that take it must not be
 * called while it is held.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mix_core.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// One-shots a source keeps at once; a caller firing faster drops the oldest.
constexpr size_t kMaxOneShots = 32;
}  // namespace

AudioSource::AudioSource()
    : core_(Engine::Get().Service<AudioSystem>().core()), voice_(std::make_shared<AudioVoice>()) {
    std::lock_guard lock(core_->mu);
    core_->voices.push_back(voice_);
}

AudioSource::~AudioSource() {
    // The core outlives the audio service when sources die after it.
    std::lock_guard lock(core_->mu);
    std::erase(core_->voices, voice_);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing; another clip stops and rewinds the main
    // playhead, while one-shots carry on.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    std::lock_guard lock(core_->mu);
    AudioPlayhead& m = voice_->main;
    m.active = false;
    m.pos = 0;
    m.frac = 0.0;
    m.clip = clip_;
}

void AudioSource::SetVolume(float v) {
    if (std::isnan(v)) return;
    volume_ = std::clamp(v, 0.0f, 1.0f);
    std::lock_guard lock(core_->mu);
    voice_->volume = volume_;
}

void AudioSource::SetPitch(float p) {
    if (std::isnan(p)) return;
    // Pitch 0 holds the playhead in place, and reverse play isn't offered.
    pitch_ = std::clamp(p, 0.0f, 3.0f);
    std::lock_guard lock(core_->mu);
    voice_->pitch = pitch_;
}

void AudioSource::SetLoop(bool on) {
    loop_ = on;
    std::lock_guard lock(core_->mu);
    voice_->loop = on;
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    std::lock_guard lock(core_->mu);
    voice_->mute = on;
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroupPtr group) {
    group_ = std::move(group);
    std::lock_guard lock(core_->mu);
    voice_->group = group_;
}

void AudioSource::SetTimeline(AudioTimelinePtr timeline) {
    timeline_ = std::move(timeline);
    std::lock_guard lock(core_->mu);
    // The voice shares the timeline's state, so the mixer sees its pause without going through the
    // component.
    voice_->timeline = timeline_ ? timeline_->state() : nullptr;
}

bool AudioSource::CanPlay(const AudioClipPtr& c, const char* call) {
    if (!isActiveAndEnabled()) {
        // Said once per source: game code calls play on switched-off sources every bar.
        if (!warnedDisabled_) {
            warnedDisabled_ = true;
            Log::Warningf("AudioSource on ", gameObject() ? gameObject()->name : std::string("?"),
                          ": cannot ", call, " a disabled audio source");
        }
        return false;
    }
    if (!c) return false;
    // Must run before the core's lock is taken: making the data can take a while, and the mixer
    // would wait on that lock.
    c->LoadForPlaying();
    if (c->loadState() == AudioDataLoadState::Failed) {
        Log::Warningf("AudioSource on ", gameObject()->name, ": clip ", c->name(),
                      " failed to load; not played");
        return false;
    }
    return true;
}

void AudioSource::StartAt(int64_t frame, bool scheduled) {
    std::lock_guard lock(core_->mu);
    int64_t anchor = core_->PlayAnchor();
    AudioPlayhead& m = voice_->main;
    // Only a running clip is rewound. An idle one keeps its position, so SetTime followed by Play
    // starts from the chosen place.
    if (m.active) {  // restarting
        m.pos = 0;
        m.frac = 0.0;
    }
    m.clip = clip_;
    // A scheduled frame already gone by is moved up to the anchor, and the clip then plays late
    // but whole.
    m.start = scheduled ? std::max(frame, anchor) : anchor;
    m.started = false;
    m.active = true;
    voice_->paused = false;
}

void AudioSource::Play() {
    if (CanPlay(clip_, "play")) StartAt(0, false);
}

void AudioSource::PlayDelayed(float delaySeconds) {
    if (!CanPlay(clip_, "play")) return;
    double d = std::isfinite(delaySeconds) ? std::max(0.0, double(delaySeconds)) : 0.0;
    int64_t anchor;
    {
        // Locked just for the reading, since StartAt takes the same lock. A delay of 0.5 s starts
        // 24000 frames after this anchor.
        std::lock_guard lock(core_->mu);
        anchor = core_->PlayAnchor();
    }
    StartAt(anchor + std::llround(d * AudioSystem::kSampleRate), true);
}

void AudioSource::PlayScheduled(double dspTimeSeconds) {
    if (!std::isfinite(dspTimeSeconds)) dspTimeSeconds = 0.0;
    PlayScheduledFrames(std::llround(dspTimeSeconds * AudioSystem::kSampleRate));
}

void AudioSource::PlayScheduledFrames(int64_t dspFrame) {
    if (CanPlay(clip_, "play")) StartAt(dspFrame, true);
}

void AudioSource::PlayAtTimelineFrame(int64_t frame) {
    if (!timeline_) {
        Log::Warningf("AudioSource on ", gameObject() ? gameObject()->name : std::string("?"),
                      ": PlayAtTimelineFrame needs a timeline; not played");
        return;
    }
    if (!CanPlay(clip_, "play")) return;
    std::lock_guard lock(core_->mu);
    // Not null here: SetTimeline sets the component's timeline and the voice's state together.
    const AudioTimelineState& tl = *voice_->timeline;
    // A paused timeline's voices and their starts stand still together, so "now" is enough.
    const int64_t earliest = tl.paused ? core_->dspFrames : core_->PlayAnchor();
    const int64_t at = core_->dspFrames + (frame - tl.frames);  // the audio-clock frame of `frame`
    AudioPlayhead& m = voice_->main;
    m.clip = clip_;
    m.frac = 0.0;
    m.started = false;
    m.active = true;
    voice_->paused = false;
    if (at >= earliest) {
        m.start = at;
        m.pos = 0;
        return;
    }
    // Unlike StartAt, a late start skips what should have sounded already, keeping the clip in
    // step with the timeline. With the clock at 10000, the timeline at 5000 and frame 4800 asked,
    // the clip was due at 9800; if the earliest start is 10000, it begins 200 frames in.
    const int64_t into = earliest - at;
    const int64_t len = clip_->samples();
    m.start = earliest;
    // A clip that would have finished by now is left stopped; a looping one joins at the matching
    // place in its cycle.
    if (len <= 0 || (!loop_ && into >= len)) {
        m.active = false;
        m.pos = 0;
        return;
    }
    m.pos = loop_ ? into % len : into;
}

void AudioSource::Stop() {
    std::lock_guard lock(core_->mu);
    AudioPlayhead& m = voice_->main;
    m.active = false;
    m.pos = 0;
    m.frac = 0.0;
    voice_->shots.clear();
    voice_->paused = false;
}

void AudioSource::Pause() {
    std::lock_guard lock(core_->mu);
    // An idle source isn't marked paused. PlayOneShot doesn't clear the mark, so a later one-shot
    // would stay frozen.
    if (voice_->Sounding()) voice_->paused = true;
}

void AudioSource::UnPause() {
    std::lock_guard lock(core_->mu);
    voice_->paused = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::Warningf("AudioSource on ", gameObject() ? gameObject()->name : std::string("?"),
                      ": PlayOneShot was called with no clip");
        return;
    }
    if (!CanPlay(clip, "play a one-shot on")) return;
    // A NaN scale makes the shot silent, but it still runs its length and counts as playing.
    float scale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    std::lock_guard lock(core_->mu);
    AudioPlayhead s;
    s.clip = clip;
    s.start = core_->PlayAnchor();
    s.active = true;
    s.scale = scale;
    auto& shots = voice_->shots;
    // Shots are appended in order, so the first is the oldest. Erasing it cuts it off even if it
    // is still sounding.
    if (shots.size() >= kMaxOneShots) shots.erase(shots.begin());
    shots.push_back(std::move(s));
}

bool AudioSource::isPlaying() const {
    std::lock_guard lock(core_->mu);
    // True as well for a start still waiting for its frame, and while the listener or the timeline
    // is paused.
    return !voice_->paused && voice_->Sounding();
}

float AudioSource::time() const {
    if (!clip_) return 0.0f;
    std::lock_guard lock(core_->mu);
    const AudioPlayhead& m = voice_->main;
    // Measured in the clip's own seconds, so at pitch 2 it runs twice as fast as the audio clock.
    return float((double(m.pos) + m.frac) / clip_->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    SetTimeSamples(int64_t(std::floor(double(seconds) * clip_->frequency())));
}

int64_t AudioSource::timeSamples() const {
    std::lock_guard lock(core_->mu);
    return voice_->main.pos;
}

void AudioSource::SetTimeSamples(int64_t frames) {
    if (!clip_) return;
    // The last valid position is one short of the length; an empty clip allows only 0.
    int64_t last = std::max<int64_t>(clip_->samples() - 1, 0);
    if (frames < 0 || frames > last) {
        Log::Warningf("AudioSource on ", gameObject() ? gameObject()->name : std::string("?"),
                      ": position ", frames, " is outside clip ", clip_->name(), " (0..", last,
                      "); clamped");
        frames = std::clamp<int64_t>(frames, 0, last);
    }
    std::lock_guard lock(core_->mu);
    // Moves the playhead without starting or stopping it; one-shots are untouched.
    voice_->main.pos = frames;
    voice_->main.frac = 0.0;
}

void AudioSource::OnEnable() {
    // Allows one new warning each time the source is switched off again.
    warnedDisabled_ = false;
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    // Also rewinds and drops the one-shots, so nothing resumes by itself when the source is
    // enabled again.
    Stop();
}

}  // namespace engine
